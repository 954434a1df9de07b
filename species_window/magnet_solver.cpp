#include "species_window/main_window.h"

#include "platform/runtime.h"
#include "platform/text.h"
#include "sector_field/mass_spec.h"

#include <cmath>

namespace Main {
namespace {

// Detector 5 sits on this path radius, in mm.
constexpr double kDet5Radius = 528.0;

// A computed magnet value that is not a finite number (a field so small that the radius overflows, say)
// cannot be used or shown; it counts as not set.
double Usable(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

void Main::CalculateBField(const QString& keyword) {
  // The gate stays closed for the whole run, so that the difference calculation started from here does not
  // come back; it opens again at the end, also when a run is cut short by an error.
  struct Gate {
    bool& open;
    explicit Gate(bool& flag) : open(flag) { open = false; }
    ~Gate() { open = true; }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
  } gate(OKtoActOnEFchanges);

  const auto entered = [this](const char* field) {
    return platform::Val(Control<platform::EditField>(QString::fromLatin1(field)).Text());
  };

  if (keyword == QStringLiteral("Det5Mass")) {
    Det5Mass = entered("EF_Det5Mass");
    if (!(Det5Mass > 0)) {
      // A value cleared here leaves no voltage that can be worked out, so none may stay on show.
      Det5Mass = 0;
      BField = 0;
      EmptyVoltageColumn();
    } else {
      BField = Usable(MassSpec::ns_MassRadius2Gauss(Det5Mass, kDet5Radius));
      if (MassSelected > 0) {
        Radius = Usable(MassSpec::ns_GaussMass2Radius(BField, MassSelected));
        CalculateDifferences();
      }
    }
  } else if (keyword == QStringLiteral("BField")) {
    BField = entered("EF_BField");
    if (!(BField > 0)) {
      BField = 0;
      Det5Mass = 0;
      EmptyVoltageColumn();
    } else {
      Det5Mass = Usable(MassSpec::ns_GaussRadius2Mass(BField, kDet5Radius));
      if (MassSelected > 0) {
        Radius = Usable(MassSpec::ns_GaussMass2Radius(BField, MassSelected));
        CalculateDifferences();
      }
    }
  } else if (keyword == QStringLiteral("Radius")) {
    Radius = entered("EF_Radius");
    if (!(Radius > 0)) {
      Radius = 0;
      EmptyVoltageColumn();
    } else if (MassSelected > 0) {
      BField = Usable(MassSpec::ns_MassRadius2Gauss(MassSelected, Radius));
      Det5Mass = Usable(MassSpec::ns_GaussRadius2Mass(BField, kDet5Radius));
      CalculateDifferences();
    }
    // With no reference mass a radius is only stored.
  } else if (keyword == QStringLiteral("NoMassSelected")) {
    // Nothing to solve: the fields are only shown again.
  } else if (keyword == QStringLiteral("NewMassSelected")) {
    // The field takes precedence over a radius stored earlier.
    if (BField > 0) {
      Radius = Usable(MassSpec::ns_GaussMass2Radius(BField, MassSelected));
    } else if (Radius > 0) {
      BField = Usable(MassSpec::ns_MassRadius2Gauss(MassSelected, Radius));
      Det5Mass = Usable(MassSpec::ns_GaussRadius2Mass(BField, kDet5Radius));
    }
  } else {
    platform::MsgBox(QStringLiteral("calculateBfield: Error"));
  }

  // The fields show the stored values, one decimal, and are empty for a value that is not set.
  Control<platform::EditField>(QStringLiteral("EF_BField"))
      .SetText(BField > 0 ? platform::Format(BField, QStringLiteral("#.0")) : QString());
  Control<platform::EditField>(QStringLiteral("EF_Det5Mass"))
      .SetText(Det5Mass > 0 ? platform::Format(Det5Mass, QStringLiteral("###.0")) : QString());
  Control<platform::EditField>(QStringLiteral("EF_Radius"))
      .SetText(Radius > 0 ? platform::Format(Radius, QStringLiteral("###.0")) : QString());

  Control<platform::EditField>(QStringLiteral("EF_SpeciesEnter")).SetFocus();
}

}  // namespace Main
