// The application object and the runtime around it: start-up of Qt, registration of the program's
// application object (whose Open event follows once per launch), the event loop and shut-down.
#pragma once

#include <QString>

#include <memory>

namespace platform {

class FolderItem;
class MenuBar;

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void SetMenuBar(std::shared_ptr<platform::MenuBar> menuBar) { menuBar_ = std::move(menuBar); }
  std::shared_ptr<platform::MenuBar> GetMenuBar() const { return menuBar_; }

  // Raised once per launch, after registration and before the user's first key or click reaches a window.
  virtual void Event_Open() {}

 private:
  std::shared_ptr<platform::MenuBar> menuBar_;
};

// Registers the application object; the framework holds it from here on and raises its Open event once: when
// the event loop first runs, or earlier, at the user's first key press or click, whichever comes first, but
// never while a report of an unhandled exception is showing (it then comes once the report is dismissed). An
// exception that escapes the Open event is reported, and the application quits with exit code 1.
void RegisterApplication(std::shared_ptr<Application> application);
// The registered application object, or nullptr.
std::shared_ptr<Application> RegisteredApplication();

// Starts the runtime: a QApplication (unless one exists already, as in tests) and the message box that shows
// MsgBox texts in a dialog (unless a test has installed its own sink).
void StartRuntime(int& argc, char** argv);
// Runs the event loop until the application quits; returns at once when a quit was asked for already.
void RunEventLoop();
// Shuts the runtime down: releases the application object and the QApplication this runtime made. Returns
// the exit status, the code of the quit request (0 when there was none).
int ShutdownRuntime();

}  // namespace platform
