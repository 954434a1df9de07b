#include "species_window/main_window.h"

namespace Main {

bool Main::EF_SpeciesEnter_KeyDown(platform::EditField&, const QString&) { return false; }
void Main::EF_SpeciesEnter_Open(platform::EditField&) {}

}  // namespace Main
