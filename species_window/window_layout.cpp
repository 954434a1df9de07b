#include "species_window/main_window.h"
#include "species_window/menu_bar.h"

// Placeholder layout until the packed property strings and the controls land.
namespace Main {

void Main::Layout() {
  SetMenuBar(MenuBar1::MenuBar1());
  SetTitle(QStringLiteral("Vellorin"));
  SetContentSize({404, 515});
  SetMinimumSize({404, 300});
  SetMaximumSize({32000, 32000});
}

void Main::CreateControls() { _CreateControls0(); }

void Main::_CreateControls0() {}

}  // namespace Main
