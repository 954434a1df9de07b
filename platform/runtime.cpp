#include "platform/runtime.h"

#include <QCoreApplication>

#include <cstdio>
#include <utility>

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
  if (QCoreApplication::instance() != nullptr) QCoreApplication::exit(state.exitCode);
}

bool QuitRequested() { return QuitStatus().requested; }
int QuitExitCode() { return QuitStatus().exitCode; }
void ResetQuitRequest() { QuitStatus() = QuitState{}; }

QString ExecutableFile() {
  if (QCoreApplication::instance() == nullptr) return {};
  return QCoreApplication::applicationFilePath();
}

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
  MsgBox(QStringLiteral("The program met an error it could not handle:") + QStringLiteral("\n") + what);
}

}  // namespace platform
