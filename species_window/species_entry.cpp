#include "species_window/main_window.h"

#include "platform/text.h"
#include "species_window/commit_keys.h"

namespace Main {

bool Main::EF_SpeciesEnter_KeyDown(platform::EditField& Me, const QString& key) {
  if (!IsCommitKey(key)) return false;

  double mass = 0.0;
  const QString species = ParseString(Me.Text(), mass);
  // The list is fetched by its name at every use, and the new row found again as the one added last.
  const auto list = [this]() -> platform::Listbox& { return Control<platform::Listbox>(QStringLiteral("LBspecies")); };
  const auto newRow = [&list] { return list().LastIndex(); };
  if (!species.isEmpty()) {
    list().AddRow(QString());
    list().SetCell(newRow(), 1, species);
    list().SetCell(newRow(), 2, platform::Format(mass, QStringLiteral("#.000")));
    // The hidden sort key: five integer digits keep the key texts in mass order.
    list().SetCell(newRow(), 0, platform::Format(mass, QStringLiteral("00000.000")));
    list().SetCellTag(newRow(), 2, mass);
    list().SetCellAlignment(newRow(), 2, platform::Listbox::Alignment::DecimalPoint);
    list().SetCellAlignmentOffset(newRow(), 2, -35);
    list().SetCellTag(newRow(), 3, false);
    // The new row is still the last one while the differences are worked out.
    CalculateDifferences();
    Me.SetText(QString());
  }

  list().SetColumnSortDirection(0, platform::Listbox::SortOrder::Ascending);
  list().SetSortedColumn(0);
  list().Sort();
  return true;
}
void Main::EF_SpeciesEnter_Open(platform::EditField& Me) { Me.SetFocus(); }

}  // namespace Main
