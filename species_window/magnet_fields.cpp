#include "species_window/main_window.h"

#include "species_window/commit_keys.h"

namespace Main {
namespace {

// A click selects the field's whole text, ready to be typed over; the click itself is consumed so that no
// caret is placed.
bool SelectWholeText(platform::EditField& field) {
  field.SetFocus();
  field.SelectAll();
  return true;
}

}  // namespace

bool Main::EF_Radius_MouseDown(platform::EditField& Me, std::int32_t, std::int32_t) { return SelectWholeText(Me); }

// Return, keypad Enter and Tab commit a magnet value while no solver run is under way; the key still goes on
// to the field afterwards.
bool Main::EF_Radius_KeyDown(platform::EditField&, const QString& key) {
  if (OKtoActOnEFchanges && IsCommitKey(key)) CalculateBField(QStringLiteral("Radius"));
  return false;
}

bool Main::EF_BField_KeyDown(platform::EditField&, const QString& key) {
  if (OKtoActOnEFchanges && IsCommitKey(key)) CalculateBField(QStringLiteral("BField"));
  return false;
}

bool Main::EF_BField_MouseDown(platform::EditField& Me, std::int32_t, std::int32_t) { return SelectWholeText(Me); }

bool Main::EF_Det5Mass_KeyDown(platform::EditField&, const QString& key) {
  if (OKtoActOnEFchanges && IsCommitKey(key)) CalculateBField(QStringLiteral("Det5Mass"));
  return false;
}

bool Main::EF_Det5Mass_MouseDown(platform::EditField& Me, std::int32_t, std::int32_t) {
  return SelectWholeText(Me);
}

void Main::PM_ExitSlits_Open(platform::PopupMenu& Me) {
  // The exit-slit widths; the choice is for the user's reference and enters no calculation.
  Me.AddRow(QStringLiteral("80\u00B5m"));
  Me.AddRow(QStringLiteral("50\u00B5m"));
  Me.AddRow(QStringLiteral("25\u00B5m"));
  Me.SetListIndex(1);
}

}  // namespace Main
