#include "app/app.h"

#include "isotope_table/isotope.h"
#include "isotope_table/isotope_file.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/window.h"
#include "species_window/main_window.h"
#include "species_window/menu_bar.h"

#include <optional>
#include <utility>

void App::Event_Open() { ReadIsotopes(); }

void App::ReadIsotopes() {
  if (!Global_here::Isotope) throw platform::MissingObjectError("the isotope table does not exist");
  IsotopeTable& table = *Global_here::Isotope;
  if (!table.empty()) {
    // The table is filled once per launch; a second load must not add to it or replace what it holds.
    platform::MsgBox(QStringLiteral("Isotopes already initialized"));
    return;
  }
  // A file that could not be read has been named in a message already, and the program is ending.
  const std::optional<QString> text = Abundances();
  if (!text) return;
  if (LoadIsotopeText(*text, table))
    Global_here::IsotopeIndex = std::make_shared<const IsotopeNameIndex>(table);
}

std::shared_ptr<AppClass> App() {
  auto app = std::dynamic_pointer_cast<AppClass>(platform::RegisteredApplication());
  if (!app) throw platform::MissingObjectError("no application object");
  return app;
}

namespace startup {
namespace {

std::function<void(std::string_view)>& Trace() {
  static std::function<void(std::string_view)> trace;
  return trace;
}

std::function<void()>& MakeView() {
  static std::function<void()> makeView;
  return makeView;
}

void Released(std::string_view what) {
  if (Trace()) Trace()(what);
}

}  // namespace

void SetShutdownTrace(std::function<void(std::string_view)> trace) { Trace() = std::move(trace); }
void SetMakeDefaultView(std::function<void()> makeView) { MakeView() = std::move(makeView); }

void _NewAppInstance() {
  auto app = std::make_shared<AppClass>();
  app->SetMenuBar(MenuBar1::MenuBar1());
  platform::RegisterApplication(std::move(app));
}

void _MakeDefaultView() {
  if (MakeView()) {
    MakeView()();
    return;
  }
  Main::Main();
}

void _Main() {
  try {
    _NewAppInstance();
    _MakeDefaultView();
    platform::RunEventLoop();
  } catch (...) {
    platform::ReportUnhandledException(std::current_exception());
    // The program did not start; its exit status must not say it ran well.
    platform::Quit(1);
  }
}

int ProgramEntry(int& argc, char** argv) {
  platform::StartRuntime(argc, argv);
  isotope_file::Reset();
  Global_here::CreateIsotopeTable();

  _Main();

  isotope_file::ReleaseText();
  Released("isotope text");
  platform::ReleaseWindowLists();
  Released("window lists");
  MenuBar1::ReleaseImplicitInstance();
  Released("menu bar");
  Global_here::ReleaseIsotopeTable();
  Released("isotope table");

  return platform::ShutdownRuntime();
}

}  // namespace startup
