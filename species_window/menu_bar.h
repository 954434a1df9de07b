// The program's menu bar: a File menu with Quit and an Edit menu with the standard editing items. One
// instance serves both the application and the main window.
#pragma once

#include "platform/menu.h"

#include <memory>

namespace MenuBar1 {

class MenuBar1 : public platform::MenuBar {
 public:
  MenuBar1();  // builds both menus

 private:
  void Untitled0();  // the File menu
  void Untitled1();  // the Edit menu
};

using MenuBarClass = class MenuBar1;

// The single instance, held from its first use until shut-down releases it.
extern std::shared_ptr<MenuBarClass> _implicitInstance;

// The single instance, made and built on first use.
// The accessor carries its class's name, which hides the class; the class is reached through the alias.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
std::shared_ptr<MenuBarClass> MenuBar1();
#pragma GCC diagnostic pop

// Releases the single instance at shut-down.
void ReleaseImplicitInstance();

}  // namespace MenuBar1
