#include "platform/files.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <array>
#include <fstream>
#include <limits>
#include <new>
#include <string>
#include <system_error>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

FolderItem::FolderItem(fs::path path) : path_(std::move(path)) {}

FolderItem::FolderItem(const QString& path) : path_(QFile::encodeName(path).toStdString()) {}

QString FolderItem::NativePath() const { return QFile::decodeName(QByteArray::fromStdString(path_.native())); }

bool FolderItem::Exists() const {
  std::error_code error;
  return fs::exists(path_, error);
}

std::shared_ptr<FolderItem> FolderItem::Parent() const {
  if (path_.empty()) return nullptr;
  std::error_code error;
  fs::path path = fs::absolute(path_, error);
  if (error) return nullptr;
  path = path.lexically_normal();
  // "/a/b/" and "/a/b" are one folder, whose parent is "/a".
  if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
  if (path == path.root_path()) return nullptr;
  return std::make_shared<FolderItem>(path.parent_path());
}

std::shared_ptr<FolderItem> FolderItem::Child(const QString& name) const {
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
    return nullptr;
  fs::path childPath = path_ / QFile::encodeName(name).toStdString();
  std::error_code error;
  if (!fs::exists(childPath, error)) return nullptr;
  return std::make_shared<FolderItem>(std::move(childPath));
}

std::optional<QString> FolderItem::ReadAllText() const {
  std::error_code error;
  if (!fs::is_regular_file(path_, error)) return std::nullopt;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;

  QByteArray bytes;
  // One allocation for the whole file where its size is known (files of the kernel's own, such as those in
  // /proc, give 0 and grow as they are read).
  const std::uintmax_t size = fs::file_size(path_, error);
  if (!error && size > 0) {
    if (size > static_cast<std::uintmax_t>(std::numeric_limits<qsizetype>::max())) throw std::bad_alloc();
    bytes.reserve(static_cast<qsizetype>(size));
  }
  std::array<char, 1 << 16> buffer;
  for (;;) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize got = in.gcount();
    if (got > 0) bytes.append(buffer.data(), static_cast<qsizetype>(got));
    if (!in) break;
  }
  // The end of the file sets only eofbit and failbit; a read that the system refused sets badbit.
  if (in.bad()) return std::nullopt;
  return DecodeText(bytes);
}

QString DecodeText(const QByteArray& bytes) {
  QStringConverter::Encoding encoding = QStringConverter::Utf8;
  if (bytes.startsWith("\xFF\xFE")) {
    encoding = QStringConverter::Utf16LE;
  } else if (bytes.startsWith("\xFE\xFF")) {
    encoding = QStringConverter::Utf16BE;
  }
  // The decoder drops a byte-order mark at the start (of UTF-8 as well) and keeps every later one.
  QStringDecoder decoder(encoding);
  return decoder.decode(bytes);
}

}  // namespace platform
