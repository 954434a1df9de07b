#include "species_window/main_window.h"

namespace Main {

bool Main::EF_Radius_MouseDown(platform::EditField&, std::int32_t, std::int32_t) { return false; }
bool Main::EF_Radius_KeyDown(platform::EditField&, const QString&) { return false; }
bool Main::EF_BField_KeyDown(platform::EditField&, const QString&) { return false; }
bool Main::EF_BField_MouseDown(platform::EditField&, std::int32_t, std::int32_t) { return false; }
bool Main::EF_Det5Mass_KeyDown(platform::EditField&, const QString&) { return false; }
bool Main::EF_Det5Mass_MouseDown(platform::EditField&, std::int32_t, std::int32_t) { return false; }
void Main::PM_ExitSlits_Open(platform::PopupMenu&) {}

}  // namespace Main
