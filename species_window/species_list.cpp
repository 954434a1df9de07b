#include "species_window/main_window.h"

namespace Main {

void Main::LBspecies_Open(platform::Listbox&) {}
bool Main::LBspecies_HeaderPressed(platform::Listbox&, std::int32_t) { return false; }
bool Main::LBspecies_CellClick(platform::Listbox&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  return false;
}

}  // namespace Main
