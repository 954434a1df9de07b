#include "platform/application.h"

#include "platform/runtime.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>

#include <cstdio>
#include <optional>
#include <utility>

namespace platform {
namespace {

struct RuntimeState {
  std::unique_ptr<QApplication> ownApplication;
  std::shared_ptr<Application> application;
  bool openPending = false;
  bool openWaits = false;  // the Open event waits for a report to be dismissed
  bool installedSink = false;
  std::optional<MessageSink> previousSink;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

void RaiseOpenIfPending();

void QueueOpen() {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { RaiseOpenIfPending(); }, Qt::QueuedConnection);
}

void RaiseOpenIfPending() {
  RuntimeState& state = State();
  if (!state.openPending || !state.application) return;
  if (ReportShowing()) {
    // The report's message box delivers events behind it; nothing of the program runs until the user has
    // dismissed it, so the Open event is raised again afterwards.
    if (!state.openWaits) {
      state.openWaits = true;
      AfterReports([] {
        State().openWaits = false;
        QueueOpen();
      });
    }
    return;
  }
  state.openPending = false;
  try {
    state.application->Event_Open();
  } catch (...) {
    try {
      ReportUnhandledException(std::current_exception());
    } catch (...) {
      // Not even the report could be shown (for want of memory, say); no exception may leave the event loop.
      std::fputs("The program met an error it could not handle while it opened.\n", stderr);
    }
    // What the Open event prepares (the isotope table) is missing or incomplete: the program must not run on
    // as if it had started, and its exit status says it failed.
    Quit(1);
  }
}

// Makes sure the Open event has been raised before the first key press or click reaches any widget.
class OpenBeforeInput : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        RaiseOpenIfPending();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

void ShowMessageDialog(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
  // The text can be selected and copied with the mouse or the keyboard (Ctrl+A, Ctrl+C), so that a user can
  // paste a message, such as the path of a missing file, into a report. The text takes part in the Tab
  // order; Return still presses OK.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    label->setFocusPolicy(Qt::StrongFocus);
  box.exec();
}

}  // namespace

Application::Application() = default;
Application::~Application() = default;

void RegisterApplication(std::shared_ptr<Application> application) {
  RuntimeState& state = State();
  state.application = std::move(application);
  state.openPending = true;
  if (QCoreApplication* app = QCoreApplication::instance()) {
    static OpenBeforeInput* filter = nullptr;
    if (filter == nullptr) {
      filter = new OpenBeforeInput;
      filter->setParent(app);
      app->installEventFilter(filter);
    }
    QueueOpen();
  }
}

std::shared_ptr<Application> RegisteredApplication() { return State().application; }

void StartRuntime(int& argc, char** argv) {
  RuntimeState& state = State();
  if (QApplication::instance() == nullptr) {
    state.ownApplication = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Vellorin"));
  }
  QApplication::setQuitOnLastWindowClosed(false);
  ResetQuitRequest();
  state.installedSink = false;
  MessageSink previous = SetMessageSink(ShowMessageDialog);
  if (previous) {
    SetMessageSink(std::move(previous));  // a test records the messages itself
  } else {
    state.installedSink = true;
  }
}

void RunEventLoop() {
  if (QuitRequested()) return;
  QApplication::exec();
}

int ShutdownRuntime() {
  RuntimeState& state = State();
  state.application.reset();
  state.openPending = false;
  state.openWaits = false;
  if (state.installedSink) SetMessageSink(nullptr);
  state.installedSink = false;
  const int status = QuitExitCode();
  state.ownApplication.reset();
  return status;
}

}  // namespace platform
