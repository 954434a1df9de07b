// File access as the program needs it: a file's parent folder, a child of a folder by name, and reading a
// whole text file.
#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace platform {

class FolderItem {
 public:
  explicit FolderItem(QString path);

  const QString& NativePath() const { return path_; }
  bool Exists() const;
  // The folder that holds this item; nullptr at the root of the file system.
  std::shared_ptr<FolderItem> Parent() const;
  // The existing item of that name inside this folder; nullptr when there is none. The name is one path
  // component: a name with a separator, "." or ".." finds nothing.
  std::shared_ptr<FolderItem> Child(const QString& name) const;
  // The whole text of the file, decoded as UTF-8; nothing when the file cannot be opened or read.
  std::optional<QString> ReadAllText() const;

 private:
  QString path_;
};

}  // namespace platform
