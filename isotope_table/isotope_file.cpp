#include "isotope_table/isotope_file.h"

#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"

#include <QDir>
#include <QFileInfo>

namespace isotope_file {

bool loaded = false;
QString permaText;

QString ExpectedPath(const QString& executablePath) {
  const QDir programFolder = QFileInfo(executablePath).absoluteDir();
  return QDir::cleanPath(programFolder.absoluteFilePath(QStringLiteral("../Resources/Abundances.txt")));
}

void ReleaseText() { permaText = QString(); }

void Reset() {
  loaded = false;
  permaText = QString();
}

}  // namespace isotope_file

namespace {

QString CannotRead(const QString& path) {
  platform::MsgBox(QStringLiteral("The isotope file could not be read:") + platform::EndOfLine() + path);
  platform::Quit(1);
  return {};
}

std::shared_ptr<platform::FolderItem> Required(std::shared_ptr<platform::FolderItem> item) {
  if (!item) throw platform::MissingObjectError("the program's folder could not be found");
  return item;
}

}  // namespace

QString isotope_file::ReadFileBeside(const QString& executable) {
  const auto executableFile = std::make_shared<platform::FolderItem>(executable);
  const auto programFolder = Required(executableFile->Parent());
  const auto installFolder = Required(programFolder->Parent());
  const QString expected = ExpectedPath(executable);

  const auto resources = installFolder->Child(QStringLiteral("Resources"));
  if (!resources) return CannotRead(expected);
  const auto file = resources->Child(QStringLiteral("Abundances.txt"));
  if (!file) return CannotRead(expected);
  const std::optional<QString> text = file->ReadAllText();
  if (!text) return CannotRead(expected);
  return *text;
}

QString Abundances() {
  using isotope_file::permaText;
  if (isotope_file::loaded) return permaText;
  isotope_file::loaded = true;

  const QString executable = platform::ExecutableFile();
  if (executable.isEmpty()) throw platform::MissingObjectError("the application has no executable file");
  permaText = isotope_file::ReadFileBeside(executable);
  return permaText;
}
