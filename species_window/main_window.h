// The main window: the species field, the three magnet-value fields, the exit-slit popup and the species list.
//
// How it fits together: every species the user enters becomes one row of the species list, which is the only
// store of species (the mass lives whole in the tag of the row's mass cell). One row can be ticked as the
// reference; CalculateDifferences then writes every row's mass difference and, once field and radius are
// known, its deflection-voltage difference. CalculateBField keeps the magnetic field, the reference radius
// and the detector-5 mass consistent. The two call each other, and the flag OKtoActOnEFchanges keeps the
// chain from returning to the solver. Controls are always fetched from the window by name.
#pragma once

#include "platform/edit_field.h"
#include "platform/graphics.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/window.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Main {

class Main : public platform::Window {
 public:
  Main();
  ~Main() override;

  QString ClassName() const override { return QStringLiteral("Main.Main"); }

  // The gate of the magnet-setting solver: while it is false neither the magnet-value fields' key handlers
  // nor CalculateDifferences start the solver.
  bool OKtoActOnEFchanges = true;
  double BField = 0.0;        // magnetic field, gauss; 0 when not set
  double Radius = 0.0;        // radius of the reference mass's path at BField, mm; 0 when not set
  double Det5Mass = 0.0;      // mass that BField brings onto detector 5 (radius 528 mm), u; 0 when not set
  double MassSelected = 0.0;  // mass of the reference row, u; 0 while no row is ticked

  // Construction events.
  void Layout() override;
  void CreateControls() override;
  virtual void _CreateControls0();

  // Species list.
  virtual void LBspecies_Open(platform::Listbox& Me);
  virtual bool LBspecies_HeaderPressed(platform::Listbox& Me, std::int32_t column);
  virtual bool LBspecies_CellTextPaint(platform::Listbox& Me, platform::Graphics& g, std::int32_t row,
                                       std::int32_t column, std::int32_t x, std::int32_t y);
  virtual bool LBspecies_CellBackgroundPaint(platform::Listbox& Me, platform::Graphics& g, std::int32_t row,
                                             std::int32_t column);
  virtual bool LBspecies_CellClick(platform::Listbox& Me, std::int32_t row, std::int32_t column, std::int32_t x,
                                   std::int32_t y);
  virtual bool LBspecies_KeyDown(platform::Listbox& Me, const QString& key);
  virtual void LBspecies_CellAction(platform::Listbox& Me, std::int32_t row, std::int32_t column);

  // Species field.
  virtual bool EF_SpeciesEnter_KeyDown(platform::EditField& Me, const QString& key);
  virtual void EF_SpeciesEnter_Open(platform::EditField& Me);

  // Magnet-value fields and the exit-slit popup.
  virtual bool EF_Radius_MouseDown(platform::EditField& Me, std::int32_t x, std::int32_t y);
  virtual bool EF_Radius_KeyDown(platform::EditField& Me, const QString& key);
  virtual bool EF_BField_KeyDown(platform::EditField& Me, const QString& key);
  virtual bool EF_BField_MouseDown(platform::EditField& Me, std::int32_t x, std::int32_t y);
  virtual bool EF_Det5Mass_KeyDown(platform::EditField& Me, const QString& key);
  virtual bool EF_Det5Mass_MouseDown(platform::EditField& Me, std::int32_t x, std::int32_t y);
  virtual void PM_ExitSlits_Open(platform::PopupMenu& Me);

  // Menu items of the window's menu bar, by name.
  std::shared_ptr<platform::MenuItem> EditMenu() const;
  std::shared_ptr<platform::MenuItem> EditSelectAll() const;
  std::shared_ptr<platform::MenuItem> UntitledMenu0() const;
  std::shared_ptr<platform::MenuItem> EditClear() const;
  std::shared_ptr<platform::MenuItem> EditPaste() const;
  std::shared_ptr<platform::MenuItem> EditCopy() const;
  std::shared_ptr<platform::MenuItem> EditCut() const;
  std::shared_ptr<platform::MenuItem> UntitledMenu1() const;
  std::shared_ptr<platform::MenuItem> EditUndo() const;
  std::shared_ptr<platform::MenuItem> FileMenu() const;
  std::shared_ptr<platform::QuitMenuItem> FileQuit() const;

  void Event_Close() override;

  // The species parser: the normalised species text of text, with its summed mass in mass.
  virtual QString ParseString(const QString& text, double& mass);
  // Differences against the reference row, and the magnet-setting solver.
  virtual void CalculateDifferences();
  virtual void CalculateBField(const QString& keyword);

 private:
  std::shared_ptr<platform::MenuItem> MenuItemNamed(const QString& name) const;
  // Empties the voltage column of every row, for when the field or the radius is no longer set.
  void EmptyVoltageColumn();
};

using MainWindow = class Main;

// The window's single instance: the one the framework holds, or a new one, made and constructed.
// The accessor carries its class's name, which hides the class; the class is reached through the alias.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
std::shared_ptr<MainWindow> Main();
#pragma GCC diagnostic pop

}  // namespace Main
