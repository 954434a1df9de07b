// File access as the program needs it: a file's parent folder, a child of a folder by name, and reading a
// whole text file.
//
// An item keeps its path as the file system's own bytes, so that a folder whose name is not valid UTF-8 is
// found and read like any other; the path is turned into text only to be shown.
#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

class FolderItem {
 public:
  explicit FolderItem(std::filesystem::path path);
  // A path given as text, in the file system's encoding of names (UTF-8).
  explicit FolderItem(const QString& path);

  // The path as the file system knows it.
  const std::filesystem::path& Path() const { return path_; }
  // The path as text, for messages: bytes that are not valid UTF-8 show as replacement characters.
  QString PathText() const;
  // The folder that holds this item; nullptr at the root of the file system.
  std::shared_ptr<FolderItem> Parent() const;
  // The existing item of that name inside this folder; nullptr when there is none. The name is one path
  // component: a name with a separator, "." or ".." finds nothing.
  std::shared_ptr<FolderItem> Child(const QString& name) const;
  // The whole text of the file, decoded in the encoding that its byte-order mark names (UTF-8, UTF-16 little
  // or big endian; the mark is not part of the text). Without a mark the bytes are UTF-8, unless they hold
  // NUL bytes: characters that each fit in one byte with a NUL at every odd or every even place are UTF-16
  // (little or big endian), and NULs in any other pattern are no text. Nothing when the item is not a file,
  // cannot be opened or read, or holds no text. Throws std::bad_alloc when there is not enough memory for the
  // text.
  std::optional<QString> ReadAllText() const;

 private:
  std::filesystem::path path_;
};

}  // namespace platform
