#include "species_window/main_window.h"

namespace Main {

bool Main::LBspecies_CellTextPaint(platform::Listbox&, platform::Graphics&, std::int32_t, std::int32_t,
                                   std::int32_t, std::int32_t) {
  return false;
}
bool Main::LBspecies_CellBackgroundPaint(platform::Listbox&, platform::Graphics&, std::int32_t, std::int32_t) {
  return false;
}

}  // namespace Main
