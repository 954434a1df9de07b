// The application object and the program's start-up and shut-down.
#pragma once

#include "platform/application.h"

#include <functional>
#include <memory>
#include <string_view>

class App : public platform::Application {
 public:
  // Loads the isotope table when the application opens.
  void Event_Open() override;
  // Fills the isotope table from the isotope file and marks each element's main isotope.
  virtual void ReadIsotopes();
};

using AppClass = class App;

// The registered application object.
// The accessor carries its class's name, which hides the class; the class is reached through the alias.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
std::shared_ptr<AppClass> App();
#pragma GCC diagnostic pop

namespace startup {

// The whole life of the program: start-up, the event loop, shut-down. Returns the exit status.
int ProgramEntry(int& argc, char** argv);

// The start-up proper, inside the catch-all: the application object with its menu bar, the main window, the
// event loop. An exception that escapes is reported and ends _Main early.
void _Main();
void _NewAppInstance();
void _MakeDefaultView();

// Hooks for tests: each names a release step of the shut-down ("isotope text", "window lists", "menu bar",
// "isotope table") as it happens, and the window step may be replaced to make the window's creation fail.
void SetShutdownTrace(std::function<void(std::string_view)> trace);
void SetMakeDefaultView(std::function<void()> makeView);

}  // namespace startup
