/*
 * Builds the program's menu bar: the constructor appends the File menu, then the Edit menu. Each
 * entry is made complete before it is appended under its menu, which is found in the bar by name;
 * a missing menu throws instead. The single instance lives in a shared pointer that is made on the
 * first request and kept until ReleaseImplicitInstance clears it, after which a later request
 * builds a fresh bar.
 */
#include "species_window/menu_bar.h"

#include "platform/runtime.h"

namespace MenuBar1 {
namespace {

// Makes one entry complete (name, automatic enabling, text and, where the entry has one, its shortcut)
// before it is appended to its parent.
template <class Item>
std::shared_ptr<platform::MenuItem> MakeItem(const char* name, const char* text, const char* shortcut) {
  auto item = std::make_shared<Item>();
  item->Name = QString::fromUtf8(name);
  item->AutoEnable = true;
  item->Text = QString::fromUtf8(text);
  // An empty shortcut is still written, as an empty string; only nullptr, used for the separators,
  // leaves the field as the item type sets it.
  if (shortcut != nullptr) item->KeyboardShortcut = QString::fromUtf8(shortcut);
  return item;
}

// Each entry finds its menu in the bar anew by the menu's name.
void AppendTo(platform::MenuBar& bar, const char* menuName, std::shared_ptr<platform::MenuItem> item) {
  const auto menu = bar.Child(QString::fromUtf8(menuName));
  if (!menu) throw platform::MissingObjectError("menu not found");
  menu->Append(std::move(item));
}

}  // namespace

std::shared_ptr<MenuBarClass> _implicitInstance;

MenuBar1::MenuBar1() {
  Untitled0();
  Untitled1();
}

void MenuBar1::Untitled0() {
  // A menu is appended to the bar before its items, since AppendTo looks it up there by name.
  Append(MakeItem<platform::MenuItem>("FileMenu", "&File", ""));
  AppendTo(*this, "FileMenu", MakeItem<platform::QuitMenuItem>("FileQuit", "&Quit", "Cmd+Q"));
}

void MenuBar1::Untitled1() {
  Append(MakeItem<platform::MenuItem>("EditMenu", "&Edit", ""));
  AppendTo(*this, "EditMenu", MakeItem<platform::MenuItem>("EditUndo", "&Undo", "Cmd+Z"));
  AppendTo(*this, "EditMenu", MakeItem<platform::MenuItem>("UntitledMenu1", "-", nullptr));
  AppendTo(*this, "EditMenu", MakeItem<platform::MenuItem>("EditCut", "Cu&t", "Cmd+X"));
  AppendTo(*this, "EditMenu", MakeItem<platform::MenuItem>("EditCopy", "&Copy", "Cmd+C"));
  AppendTo(*this, "EditMenu", MakeItem<platform::MenuItem>("EditPaste", "&Paste", "Cmd+V"));
  AppendTo(*this, "EditMenu", MakeItem<platform::MenuItem>("EditClear", "&Delete", ""));
  AppendTo(*this, "EditMenu", MakeItem<platform::MenuItem>("UntitledMenu0", "-", nullptr));
  AppendTo(*this, "EditMenu", MakeItem<platform::MenuItem>("EditSelectAll", "Select &All", "Cmd+A"));
}

std::shared_ptr<MenuBarClass> MenuBar1() {
  if (!_implicitInstance) {
    auto bar = std::make_shared<MenuBarClass>();
    _implicitInstance = std::move(bar);
  }
  return _implicitInstance;
}

void ReleaseImplicitInstance() { _implicitInstance.reset(); }

}  // namespace MenuBar1
