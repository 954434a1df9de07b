#include "species_window/main_window.h"

#include "platform/runtime.h"
#include "platform/text.h"
#include "sector_field/mass_spec.h"

#include <variant>

namespace Main {
namespace {

constexpr std::int32_t kMassColumn = 2;       // its tag holds the row's mass in u, whole
constexpr std::int32_t kReferenceColumn = 3;  // check box: the reference tick; tag: the tick as last set
constexpr std::int32_t kVoltColumn = 4;

const QString kOnReference = QStringLiteral("------");

double MassOf(const platform::Listbox& list, std::int32_t row) {
  const platform::CellTagValue tag = list.CellTag(row, kMassColumn);
  const double* mass = std::get_if<double>(&tag);
  return mass != nullptr ? *mass : 0.0;
}

bool TickedTagOf(const platform::Listbox& list, std::int32_t row) {
  const platform::CellTagValue tag = list.CellTag(row, kReferenceColumn);
  const bool* ticked = std::get_if<bool>(&tag);
  return ticked != nullptr && *ticked;
}

QString Signed(double value) { return platform::Format(value, QStringLiteral("+###,###")); }

}  // namespace

bool Main::LBspecies_KeyDown(platform::Listbox& Me, const QString& key) {
  if (Me.SelCount() == 1 && key == platform::Chr(8)) {
    Me.RemoveRow(Me.ListIndex());
    CalculateDifferences();
  }
  return false;
}

void Main::LBspecies_CellAction(platform::Listbox& Me, std::int32_t row, std::int32_t column) {
  // The list has just toggled the box the user clicked; its tag still holds the tick as the program left it.
  if (column != kReferenceColumn || Me.CellCheck(row, column) == TickedTagOf(Me, row)) return;
  if (Me.CellCheck(row, column)) {
    // A new reference: the ticks act as radio buttons. Each box is written before its tag.
    for (std::int32_t i = 0; i <= Me.ListCount() - 1; ++i) {
      Me.SetCellCheck(i, kReferenceColumn, false);
      Me.SetCellTag(i, kReferenceColumn, false);
    }
    Me.SetCellCheck(row, kReferenceColumn, true);
    Me.SetCellTag(row, kReferenceColumn, true);
    CalculateDifferences();
  } else {
    // The reference cannot be unticked: it stays until another row is ticked or it is deleted.
    Me.SetCellCheck(row, kReferenceColumn, true);
  }
}

void Main::CalculateDifferences() {
  const QString listName = QStringLiteral("LBspecies");

  std::int32_t count = 0;
  double referenceMass = 0.0;
  for (std::int32_t i = 0; i <= Control<platform::Listbox>(listName).ListCount() - 1; ++i) {
    platform::Listbox& list = Control<platform::Listbox>(listName);
    if (list.CellCheck(i, kReferenceColumn)) {
      ++count;
      referenceMass = MassOf(list, i);
    }
  }

  if (count == 0) {
    for (std::int32_t i = 0; i <= Control<platform::Listbox>(listName).ListCount() - 1; ++i) {
      platform::Listbox& list = Control<platform::Listbox>(listName);
      list.SetCell(i, kReferenceColumn, QString());
      list.SetCell(i, kVoltColumn, QString());
    }
    MassSelected = 0.0;
    if (OKtoActOnEFchanges) CalculateBField(QStringLiteral("NoMassSelected"));
  } else if (count == 1) {
    for (std::int32_t i = 0; i <= Control<platform::Listbox>(listName).ListCount() - 1; ++i) {
      platform::Listbox& list = Control<platform::Listbox>(listName);
      if (list.CellCheck(i, kReferenceColumn)) {
        list.SetCell(i, kReferenceColumn, kOnReference);
        MassSelected = MassOf(list, i);
      } else {
        const double milliU = (MassOf(list, i) - referenceMass) * 1000.0;
        list.SetCell(i, kReferenceColumn, Signed(milliU));
      }
    }
    // The solver runs first, so the voltages below use the field and radius it leaves.
    if (OKtoActOnEFchanges) CalculateBField(QStringLiteral("NewMassSelected"));
    if (BField > 0 && Radius > 0) {
      for (std::int32_t i = 0; i <= Control<platform::Listbox>(listName).ListCount() - 1; ++i) {
        platform::Listbox& list = Control<platform::Listbox>(listName);
        if (list.CellCheck(i, kReferenceColumn)) {
          list.SetCell(i, kVoltColumn, kOnReference);
        } else {
          const double radius = MassSpec::ns_GaussMass2Radius(BField, MassOf(list, i));
          list.SetCell(i, kVoltColumn, Signed(MassSpec::ns_mm2DeflVolt(radius - Radius)));
        }
      }
    }
  } else {
    platform::MsgBox(QStringLiteral("error in calculate differences"));
  }
}

}  // namespace Main
