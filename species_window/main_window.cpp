/*
 * Supplies the window's single-instance accessor, its close handler, the lookups of its menu items
 * by name, and the bridge from the species parser to the global isotope table. The accessor reuses
 * the window the framework holds under the class name, or makes and constructs a new one. Every
 * menu lookup goes through the window's menu bar and throws when the window has none.
 */
#include "species_window/main_window.h"

#include "isotope_table/isotope.h"
#include "platform/runtime.h"
#include "species_window/species_parser.h"

namespace Main {

Main::Main() = default;
Main::~Main() = default;

// A new window is handed its own shared pointer through Constructor; a held window of another
// class throws rather than yielding null.
std::shared_ptr<MainWindow> Main() {
  std::shared_ptr<platform::Window> held = platform::_GetImplicitWindow(QStringLiteral("Main.Main"));
  if (!held) {
    auto window = std::make_shared<MainWindow>();
    window->Constructor(window);
    held = window;
  }
  auto window = std::dynamic_pointer_cast<MainWindow>(held);
  if (!window) throw platform::MissingObjectError("the window held as Main.Main is no Main.Main");
  return window;
}

// Closing this window quits the whole program, passing 0 to platform::Quit.
void Main::Event_Close() { platform::Quit(0); }

std::shared_ptr<platform::MenuItem> Main::MenuItemNamed(const QString& name) const {
  const auto bar = GetMenuBar();
  if (!bar) throw platform::MissingObjectError("the window has no menu bar");
  return bar->_Lookup(name);
}

std::shared_ptr<platform::MenuItem> Main::EditMenu() const { return MenuItemNamed(QStringLiteral("EditMenu")); }
std::shared_ptr<platform::MenuItem> Main::EditSelectAll() const { return MenuItemNamed(QStringLiteral("EditSelectAll")); }
std::shared_ptr<platform::MenuItem> Main::UntitledMenu0() const { return MenuItemNamed(QStringLiteral("UntitledMenu0")); }
std::shared_ptr<platform::MenuItem> Main::EditClear() const { return MenuItemNamed(QStringLiteral("EditClear")); }
std::shared_ptr<platform::MenuItem> Main::EditPaste() const { return MenuItemNamed(QStringLiteral("EditPaste")); }
std::shared_ptr<platform::MenuItem> Main::EditCopy() const { return MenuItemNamed(QStringLiteral("EditCopy")); }
std::shared_ptr<platform::MenuItem> Main::EditCut() const { return MenuItemNamed(QStringLiteral("EditCut")); }
std::shared_ptr<platform::MenuItem> Main::UntitledMenu1() const { return MenuItemNamed(QStringLiteral("UntitledMenu1")); }
std::shared_ptr<platform::MenuItem> Main::EditUndo() const { return MenuItemNamed(QStringLiteral("EditUndo")); }
std::shared_ptr<platform::MenuItem> Main::FileMenu() const { return MenuItemNamed(QStringLiteral("FileMenu")); }
// The quit item must match by type as well as by name: a plain item named FileQuit throws.
std::shared_ptr<platform::QuitMenuItem> Main::FileQuit() const {
  auto item = std::dynamic_pointer_cast<platform::QuitMenuItem>(MenuItemNamed(QStringLiteral("FileQuit")));
  if (!item) throw platform::MissingObjectError("FileQuit is no quit item");
  return item;
}

QString Main::ParseString(const QString& text, double& mass) {
  // With no isotope table loaded, the parser gets this empty one, built once and shared by all
  // calls; the index goes as a raw pointer, null when none is held.
  static const IsotopeTable empty;
  return ParseSpecies(text, mass, Global_here::Isotope ? *Global_here::Isotope : empty,
                      Global_here::IsotopeIndex.get());
}

}  // namespace Main
