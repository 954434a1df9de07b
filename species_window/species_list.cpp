// The species list's set-up and its heading and cell clicks. The list holds one row per species: column 0 the
// hidden sort key (the mass as "00000.000"), 1 the species, 2 the mass (its text and, whole, its tag), 3 the
// reference tick with the milli-u difference, 4 the deflection-voltage difference.
#include "species_window/main_window.h"

namespace Main {

void Main::LBspecies_Open(platform::Listbox& Me) {
  using platform::Listbox;
  Me.SetColumnType(1, Listbox::CellType::PlainText);
  Me.SetColumnType(2, Listbox::CellType::PlainText);
  Me.SetColumnType(3, Listbox::CellType::CheckBox);
  Me.SetColumnType(4, Listbox::CellType::PlainText);

  // Species and masses centred (each mass cell is set to decimal alignment as its row is added); the two
  // differences right-aligned a little in from the cell's right edge. Column 0 keeps the list's defaults.
  Me.SetColumnAlignment(1, Listbox::Alignment::Centred);
  Me.SetColumnAlignment(2, Listbox::Alignment::Centred);
  Me.SetColumnAlignment(3, Listbox::Alignment::Right);
  Me.SetColumnAlignmentOffset(3, -8);
  Me.SetColumnAlignment(4, Listbox::Alignment::Right);
  Me.SetColumnAlignmentOffset(4, -8);
}

bool Main::LBspecies_HeaderPressed(platform::Listbox& Me, std::int32_t column) {
  // A press on any visible heading is answered with a press on the hidden sort-key heading, which keeps the
  // rows in mass order; the press reported for column 0 itself does nothing, so no press is answered twice.
  if (column > 0) Me.PressHeader(0);
  return false;
}

bool Main::LBspecies_CellClick(platform::Listbox&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  // Every click gets the list's own handling: selecting the row, ticking or unticking a check box.
  return false;
}

}  // namespace Main
