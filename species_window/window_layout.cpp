// The window's two construction handlers: Layout gives the window its menu bar and its properties,
// CreateControls makes the eleven controls, gives each its packed property string and installs the sixteen
// event handlers. Every step reaches a control through the window by its name; no step keeps a control
// reference into the next.
#include "species_window/main_window.h"
#include "species_window/menu_bar.h"
#include "species_window/packed_properties.h"

#include "platform/properties.h"

#include <functional>

namespace Main {
namespace {

// Makes a control of class T for the window, constructs it, and registers it under name; the window holds it.
template <class T>
void NewControl(platform::Window& window, const QString& name) {
  auto control = std::make_shared<T>();
  control->Constructor(window);
  window._AddControl(name, std::move(control));
}

// Applies a packed property string to the control registered under name.
template <class T>
void SetProperties(const platform::Window& window, const QString& name, std::span<const std::uint8_t> record) {
  platform::_SetProperties(window.Control<T>(name), record);
}

// Installs the window's handler method for one event of the control registered under name: the method runs
// bound to the window, with the control that raised the event first.
template <class T, class R, class... Args>
void InstallHandler(MainWindow& window, const QString& name, const QString& event, const QString& signature,
                    R (MainWindow::*method)(T&, Args...)) {
  T& control = window.Control<T>(name);
  std::function<R(T&, Args...)> handler = [&window, method](T& me, Args... args) -> R {
    return (window.*method)(me, std::forward<Args>(args)...);
  };
  control.Events().Install(event, signature, std::move(handler));
}

}  // namespace

void Main::Layout() {
  SetMenuBar(MenuBar1::MenuBar1());
  platform::_SetProperties(*this, packed::Window);
}

void Main::CreateControls() { _CreateControls0(); }

void Main::_CreateControls0() {
  using platform::EditField;
  using platform::Listbox;
  using platform::PopupMenu;
  using platform::StaticText;
  const QString open = QStringLiteral("Open");
  const QString keyDown = QStringLiteral("KeyDown");
  const QString mouseDown = QStringLiteral("MouseDown");
  const QString noArguments = QStringLiteral("(  )");
  const QString keySignature = QStringLiteral("( String ) as Boolean");
  const QString mouseSignature = QStringLiteral("( Int32, Int32 ) as Boolean");

  const QString list = QStringLiteral("LBspecies");
  NewControl<Listbox>(*this, list);
  SetProperties<Listbox>(*this, list, packed::LBspecies);
  InstallHandler(*this, list, open, noArguments, &Main::LBspecies_Open);
  InstallHandler(*this, list, QStringLiteral("HeaderPressed"), QStringLiteral("( Int32 ) as Boolean"),
                 &Main::LBspecies_HeaderPressed);
  InstallHandler(*this, list, QStringLiteral("CellTextPaint"),
                 QStringLiteral("( Graphics, Int32, Int32, Int32, Int32 ) as Boolean"),
                 &Main::LBspecies_CellTextPaint);
  InstallHandler(*this, list, QStringLiteral("CellBackgroundPaint"),
                 QStringLiteral("( Graphics, Int32, Int32 ) as Boolean"), &Main::LBspecies_CellBackgroundPaint);
  InstallHandler(*this, list, QStringLiteral("CellClick"),
                 QStringLiteral("( Int32, Int32, Int32, Int32 ) as Boolean"), &Main::LBspecies_CellClick);
  InstallHandler(*this, list, keyDown, keySignature, &Main::LBspecies_KeyDown);
  InstallHandler(*this, list, QStringLiteral("CellAction"), QStringLiteral("( Int32, Int32 )"),
                 &Main::LBspecies_CellAction);

  const QString species = QStringLiteral("EF_SpeciesEnter");
  NewControl<EditField>(*this, species);
  SetProperties<EditField>(*this, species, packed::EF_SpeciesEnter);
  InstallHandler(*this, species, keyDown, keySignature, &Main::EF_SpeciesEnter_KeyDown);
  InstallHandler(*this, species, open, noArguments, &Main::EF_SpeciesEnter_Open);

  NewControl<StaticText>(*this, QStringLiteral("StaticText1"));
  SetProperties<StaticText>(*this, QStringLiteral("StaticText1"), packed::StaticText1);

  NewControl<StaticText>(*this, QStringLiteral("StaticText2"));
  SetProperties<StaticText>(*this, QStringLiteral("StaticText2"), packed::StaticText2);

  const QString radius = QStringLiteral("EF_Radius");
  NewControl<EditField>(*this, radius);
  SetProperties<EditField>(*this, radius, packed::EF_Radius);
  InstallHandler(*this, radius, mouseDown, mouseSignature, &Main::EF_Radius_MouseDown);
  InstallHandler(*this, radius, keyDown, keySignature, &Main::EF_Radius_KeyDown);

  const QString field = QStringLiteral("EF_BField");
  NewControl<EditField>(*this, field);
  SetProperties<EditField>(*this, field, packed::EF_BField);
  InstallHandler(*this, field, keyDown, keySignature, &Main::EF_BField_KeyDown);
  InstallHandler(*this, field, mouseDown, mouseSignature, &Main::EF_BField_MouseDown);

  const QString det5 = QStringLiteral("EF_Det5Mass");
  NewControl<EditField>(*this, det5);
  SetProperties<EditField>(*this, det5, packed::EF_Det5Mass);
  InstallHandler(*this, det5, keyDown, keySignature, &Main::EF_Det5Mass_KeyDown);
  InstallHandler(*this, det5, mouseDown, mouseSignature, &Main::EF_Det5Mass_MouseDown);

  NewControl<StaticText>(*this, QStringLiteral("StaticText3"));
  SetProperties<StaticText>(*this, QStringLiteral("StaticText3"), packed::StaticText3);

  NewControl<StaticText>(*this, QStringLiteral("StaticText4"));
  SetProperties<StaticText>(*this, QStringLiteral("StaticText4"), packed::StaticText4);

  NewControl<StaticText>(*this, QStringLiteral("StaticText5"));
  SetProperties<StaticText>(*this, QStringLiteral("StaticText5"), packed::StaticText5);

  const QString slits = QStringLiteral("PM_ExitSlits");
  NewControl<PopupMenu>(*this, slits);
  SetProperties<PopupMenu>(*this, slits, packed::PM_ExitSlits);
  InstallHandler(*this, slits, open, noArguments, &Main::PM_ExitSlits_Open);
}

}  // namespace Main
