#include "species_window/main_window.h"

namespace Main {

bool Main::LBspecies_KeyDown(platform::Listbox&, const QString&) { return false; }
void Main::LBspecies_CellAction(platform::Listbox&, std::int32_t, std::int32_t) {}
void Main::CalculateDifferences() {}

}  // namespace Main
