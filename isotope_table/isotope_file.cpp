#include "isotope_table/isotope_file.h"

#include "platform/runtime.h"
#include "platform/text.h"

#include <memory>
#include <new>
#include <system_error>
#include <utility>

namespace isotope_file {

bool loaded = false;
QString permaText;
bool unreadable = false;

std::filesystem::path ExpectedPath(const std::filesystem::path& executablePath) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(executablePath, error);
  if (error) absolute = executablePath;
  return (absolute.lexically_normal().parent_path() / ".." / "Resources" / "Abundances.txt").lexically_normal();
}

void ReleaseText() { permaText = QString(); }

void Reset() {
  loaded = false;
  permaText = QString();
  unreadable = false;
}

}  // namespace isotope_file

namespace {

// Shows that the file at expected could not be read, with the reason when there is more to say than that it
// is missing or no readable file, and asks the application to quit.
std::optional<QString> CannotRead(const std::filesystem::path& expected, const QString& reason = QString()) {
  QString text = QStringLiteral("The isotope file could not be read:") + platform::EndOfLine() +
                 platform::FolderItem(expected).PathText();
  if (!reason.isEmpty()) text += platform::EndOfLine() + reason;
  platform::MsgBox(text);
  platform::Quit(1);
  return std::nullopt;
}

std::shared_ptr<platform::FolderItem> Required(std::shared_ptr<platform::FolderItem> item) {
  if (!item) throw platform::MissingObjectError("the program's folder could not be found");
  return item;
}

}  // namespace

std::optional<QString> isotope_file::ReadFileBeside(const platform::FolderItem& executable) {
  const auto programFolder = Required(executable.Parent());
  const auto installFolder = Required(programFolder->Parent());
  const std::filesystem::path expected = ExpectedPath(executable.Path());

  const auto resources = installFolder->Child(QStringLiteral("Resources"));
  if (!resources) return CannotRead(expected);
  const auto file = resources->Child(QStringLiteral("Abundances.txt"));
  if (!file) return CannotRead(expected);
  std::optional<QString> text;
  try {
    text = file->ReadAllText();
  } catch (const std::bad_alloc&) {
    // The bytes and the text read so far are released by now, which leaves room for the message.
    return CannotRead(expected, QStringLiteral("There is not enough memory to read it."));
  }
  if (!text) return CannotRead(expected);
  return text;
}

std::optional<QString> Abundances() {
  using isotope_file::permaText;
  if (isotope_file::loaded) {
    if (isotope_file::unreadable) return std::nullopt;
    return permaText;
  }
  isotope_file::loaded = true;
  isotope_file::unreadable = true;

  const auto executable = platform::ExecutableFile();
  if (!executable) throw platform::MissingObjectError("the application has no executable file");
  std::optional<QString> text = isotope_file::ReadFileBeside(*executable);
  if (!text) return std::nullopt;
  permaText = std::move(*text);
  isotope_file::unreadable = false;
  return permaText;
}
