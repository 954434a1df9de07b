#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace platform {

FolderItem::FolderItem(QString path) : path_(std::move(path)) {}

bool FolderItem::Exists() const { return QFileInfo::exists(path_); }

std::shared_ptr<FolderItem> FolderItem::Parent() const {
  if (path_.isEmpty()) return nullptr;
  // "/a/b/" and "/a/b" are one folder, whose parent is "/a".
  const QString path = QDir::cleanPath(QFileInfo(path_).absoluteFilePath());
  if (QDir(path).isRoot()) return nullptr;
  return std::make_shared<FolderItem>(QFileInfo(path).absolutePath());
}

std::shared_ptr<FolderItem> FolderItem::Child(const QString& name) const {
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
    return nullptr;
  const QString childPath = QDir(path_).filePath(name);
  if (!QFileInfo::exists(childPath)) return nullptr;
  return std::make_shared<FolderItem>(childPath);
}

std::optional<QString> FolderItem::ReadAllText() const {
  QFile file(path_);
  if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return QString::fromUtf8(bytes);
}

}  // namespace platform
