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

// The species list, looked up through the window by its name at every use, also in the list's own handlers.
platform::Listbox& SpeciesList(const MainWindow& window) {
  return window.Control<platform::Listbox>(QStringLiteral("LBspecies"));
}

QString Signed(double value) { return platform::Format(value, QStringLiteral("+###,###")); }

}  // namespace

bool Main::LBspecies_KeyDown(platform::Listbox&, const QString& key) {
  if (SpeciesList(*this).SelCount() == 1 && key == platform::Chr(8)) {
    SpeciesList(*this).RemoveRow(SpeciesList(*this).ListIndex());
    CalculateDifferences();
  }
  return false;
}

void Main::LBspecies_CellAction(platform::Listbox&, std::int32_t row, std::int32_t column) {
  // The list has just toggled the box the user clicked; its tag still holds the tick as the program left it.
  if (column != kReferenceColumn ||
      SpeciesList(*this).CellCheck(row, column) == TickedTagOf(SpeciesList(*this), row))
    return;
  if (SpeciesList(*this).CellCheck(row, column)) {
    // A new reference: the ticks act as radio buttons. Each box is written before its tag.
    for (std::int32_t i = 0; i <= SpeciesList(*this).ListCount() - 1; ++i) {
      SpeciesList(*this).SetCellCheck(i, kReferenceColumn, false);
      SpeciesList(*this).SetCellTag(i, kReferenceColumn, false);
    }
    SpeciesList(*this).SetCellCheck(row, kReferenceColumn, true);
    SpeciesList(*this).SetCellTag(row, kReferenceColumn, true);
    CalculateDifferences();
  } else {
    // The reference cannot be unticked: it stays until another row is ticked or it is deleted.
    SpeciesList(*this).SetCellCheck(row, kReferenceColumn, true);
  }
}

void Main::CalculateDifferences() {
  std::int32_t count = 0;
  double referenceMass = 0.0;
  for (std::int32_t i = 0; i <= SpeciesList(*this).ListCount() - 1; ++i) {
    platform::Listbox& list = SpeciesList(*this);
    if (list.CellCheck(i, kReferenceColumn)) {
      ++count;
      referenceMass = MassOf(list, i);
    }
  }

  if (count == 0) {
    for (std::int32_t i = 0; i <= SpeciesList(*this).ListCount() - 1; ++i) {
      platform::Listbox& list = SpeciesList(*this);
      list.SetCell(i, kReferenceColumn, QString());
      list.SetCell(i, kVoltColumn, QString());
    }
    MassSelected = 0.0;
    if (OKtoActOnEFchanges) CalculateBField(QStringLiteral("NoMassSelected"));
  } else if (count == 1) {
    for (std::int32_t i = 0; i <= SpeciesList(*this).ListCount() - 1; ++i) {
      platform::Listbox& list = SpeciesList(*this);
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
      for (std::int32_t i = 0; i <= SpeciesList(*this).ListCount() - 1; ++i) {
        platform::Listbox& list = SpeciesList(*this);
        if (list.CellCheck(i, kReferenceColumn)) {
          list.SetCell(i, kVoltColumn, kOnReference);
        } else {
          const double radius = MassSpec::ns_GaussMass2Radius(BField, MassOf(list, i));
          list.SetCell(i, kVoltColumn, Signed(MassSpec::ns_mm2DeflVolt(radius - Radius)));
        }
      }
    } else {
      // Without a field and a radius no voltage can be worked out: an old one would no longer be true.
      EmptyVoltageColumn();
    }
  } else {
    platform::MsgBox(QStringLiteral("error in calculate differences"));
  }
}

void Main::EmptyVoltageColumn() {
  for (std::int32_t i = 0; i <= SpeciesList(*this).ListCount() - 1; ++i)
    SpeciesList(*this).SetCell(i, kVoltColumn, QString());
}

}  // namespace Main
