// Process-wide services of the platform layer that need no display: the message box entry point, the quit
// request, the executable's location and the report of unhandled exceptions.
#pragma once

#include <QString>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace platform {

// Shows one text in a message box and returns when the user has dismissed it. Every message of the program
// goes through here, so a test can record the texts instead of blocking on a dialog.
void MsgBox(const QString& text);

using MessageSink = std::function<void(const QString&)>;
// Replaces where MsgBox sends its text; returns the previous sink. The widget layer installs the real dialog;
// with no sink installed a message goes to standard error.
MessageSink SetMessageSink(MessageSink sink);

// Asks the application to quit with the given exit code. Takes effect when the event loop runs (or at once,
// when it is already running); the first request's code is the one the process exits with.
void Quit(int exitCode);
bool QuitRequested();
int QuitExitCode();
// Forgets an earlier quit request; used between test cases that run several applications in one process.
void ResetQuitRequest();

class FolderItem;

// The program's executable file, as the operating system knows it: its real path, in the file system's own
// bytes, not argv[0]. nullptr before the application object exists, or when the system cannot say.
std::shared_ptr<FolderItem> ExecutableFile();
// Makes ExecutableFile() give path instead, as if the program had been started from there (std::nullopt gives
// the system's answer again). Lets tests run the whole program from an install tree of their own.
void SetExecutableFile(std::optional<std::filesystem::path> path);

// Raised when the program reaches through an object that is not there, like a lookup that found nothing.
class MissingObjectError : public std::runtime_error {
 public:
  explicit MissingObjectError(const char* what) : std::runtime_error(what) {}
};

// The report of an exception that escaped an event handler or the start-up: shows a message naming it, and
// returns when the user has dismissed it.
void ReportUnhandledException(const std::exception_ptr& error);
// True while such a report is showing. Its message box runs an event loop of its own, which must not deliver
// the program's pending work (the application's Open event) behind the report.
bool ReportShowing();
// Runs work now, or, while a report is showing, as soon as the last report has been dismissed.
void AfterReports(std::function<void()> work);

}  // namespace platform
