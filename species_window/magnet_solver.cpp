#include "species_window/main_window.h"

namespace Main {

void Main::CalculateBField(const QString&) {}

}  // namespace Main
