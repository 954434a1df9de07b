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

QString FolderItem::PathText() const { return QFile::decodeName(QByteArray::fromStdString(path_.native())); }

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

namespace {

// UTF-16 that was saved without a byte-order mark, told by its bytes: an even count, every character's low
// byte not NUL and its high byte NUL, so a NUL at every odd place (little endian) or every even place (big
// endian). Text whose characters each fit in one byte shows this pattern in UTF-16 and never in UTF-8.
std::optional<QStringConverter::Encoding> Utf16ByItsNuls(const QByteArray& bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto nulAt = [&bytes](int parity) {
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
      if (bytes[i + parity] != '\0' || bytes[i + 1 - parity] == '\0') return false;
    }
    return true;
  };
  if (nulAt(1)) return QStringConverter::Utf16LE;
  if (nulAt(0)) return QStringConverter::Utf16BE;
  return std::nullopt;
}

// The text of a file's bytes, as ReadAllText reads it; nothing for bytes that are no text.
std::optional<QString> DecodeText(const QByteArray& bytes) {
  std::optional<QStringConverter::Encoding> encoding;
  if (bytes.startsWith("\xFF\xFE")) {
    encoding = QStringConverter::Utf16LE;
  } else if (bytes.startsWith("\xFE\xFF")) {
    encoding = QStringConverter::Utf16BE;
  } else if (!bytes.contains('\0')) {
    encoding = QStringConverter::Utf8;
  } else {
    // NUL is no character of a text file: the bytes are UTF-16 without its mark, or they are no text.
    encoding = Utf16ByItsNuls(bytes);
    if (!encoding) return std::nullopt;
  }
  // The decoder drops a byte-order mark at the start (of UTF-8 as well) and keeps every later one.
  QStringDecoder decoder(*encoding);
  return decoder.decode(bytes);
}

}  // namespace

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

}  // namespace platform
