#include "platform/runtime.h"

#include "platform/files.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}

struct QuitState {
  bool requested = false;
  int exitCode = 0;
};

QuitState& QuitStatus() {
  static QuitState state;
  return state;
}

std::optional<std::filesystem::path>& ExecutableOverride() {
  static std::optional<std::filesystem::path> path;
  return path;
}

struct ReportState {
  int showing = 0;  // reports on screen; one can come up inside another's event loop
  std::vector<std::function<void()>> waiting;
};

ReportState& Reports() {
  static ReportState state;
  return state;
}

// Counts a report as showing for as long as it lives, also when the message box throws.
class ReportOnScreen {
 public:
  ReportOnScreen() { ++Reports().showing; }
  ~ReportOnScreen() { --Reports().showing; }
  ReportOnScreen(const ReportOnScreen&) = delete;
  ReportOnScreen& operator=(const ReportOnScreen&) = delete;
};

}  // namespace

void MsgBox(const QString& text) {
  if (Sink()) {
    Sink()(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

MessageSink SetMessageSink(MessageSink sink) { return std::exchange(Sink(), std::move(sink)); }

void Quit(int exitCode) {
  QuitState& state = QuitStatus();
  if (!state.requested) {
    state.requested = true;
    state.exitCode = exitCode;
  }
  // Only a running loop is told to end. Told with none running, Qt would end every loop started later at once,
  // among them the one of a message box that is still to be shown; RunEventLoop does not start one at all.
  if (QCoreApplication::instance() != nullptr && QThread::currentThread()->loopLevel() > 0)
    QCoreApplication::exit(state.exitCode);
}

bool QuitRequested() { return QuitStatus().requested; }
int QuitExitCode() { return QuitStatus().exitCode; }
void ResetQuitRequest() { QuitStatus() = QuitState{}; }

std::shared_ptr<FolderItem> ExecutableFile() {
  if (QCoreApplication::instance() == nullptr) return nullptr;
  if (ExecutableOverride()) return std::make_shared<FolderItem>(*ExecutableOverride());
#ifdef __linux__
  // The kernel's own link gives the path's bytes as they are; Qt's path is text, which cannot hold a folder
  // name that is not valid UTF-8.
  std::error_code error;
  std::filesystem::path linked = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !linked.empty()) return std::make_shared<FolderItem>(std::move(linked));
#endif
  const QString path = QCoreApplication::applicationFilePath();
  if (path.isEmpty()) return nullptr;
  return std::make_shared<FolderItem>(path);
}

void SetExecutableFile(std::optional<std::filesystem::path> path) { ExecutableOverride() = std::move(path); }

void ReportUnhandledException(const std::exception_ptr& error) {
  QString what = QStringLiteral("no description of the error is available");
  try {
    if (error) std::rethrow_exception(error);
  } catch (const MissingObjectError& e) {
    what = QStringLiteral("Something the program needs is missing: ") + QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    what = QString::fromUtf8(e.what());
  } catch (...) {
  }
  const QString text =
      QStringLiteral("The program met an error it could not handle:") + QStringLiteral("\n") + what;

  {
    const ReportOnScreen showing;
    MsgBox(text);
  }
  ReportState& reports = Reports();
  if (reports.showing > 0) return;
  // What waited for the reports runs now, in the order it came; what it adds to the list runs too.
  while (!reports.waiting.empty()) {
    std::vector<std::function<void()>> waiting = std::exchange(reports.waiting, {});
    for (auto& work : waiting) work();
  }
}

bool ReportShowing() { return Reports().showing > 0; }

void AfterReports(std::function<void()> work) {
  if (ReportShowing()) {
    Reports().waiting.push_back(std::move(work));
    return;
  }
  work();
}

}  // namespace platform
