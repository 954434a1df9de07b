// Menus as the program builds them: a tree of items with a name, a text with "&" before the mnemonic letter
// ("-" for a separator), a keyboard shortcut and automatic enabling. The tree is plain data; a window shows
// it through a Qt menu bar: the bar's children are its menus, and their children the menus' items. Items
// named EditUndo, EditCut, EditCopy, EditPaste, EditClear and EditSelectAll act on the focused text field by
// themselves, and a QuitMenuItem quits the application.
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QMenuBar;
class QWidget;

namespace platform {

class MenuItem {
 public:
  MenuItem();
  virtual ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  QString Name;
  bool AutoEnable = false;
  QString Text;
  // A text such as "Cmd+Q": the platform's command key (Ctrl here) with the letter. Never set for some items.
  std::optional<QString> KeyboardShortcut;

  bool IsSeparator() const { return Text == QStringLiteral("-"); }

  // Appends item as the last child of this menu (or of the bar).
  void Append(std::shared_ptr<MenuItem> item);
  // The child of that name, or nullptr.
  std::shared_ptr<MenuItem> Child(const QString& name) const;
  const std::vector<std::shared_ptr<MenuItem>>& Children() const { return children_; }
  // The item of that name anywhere below this one, or nullptr.
  std::shared_ptr<MenuItem> _Lookup(const QString& name) const;

  // What choosing the item does; false when the item has no action of its own.
  virtual bool Event_Action() { return false; }

 private:
  std::vector<std::shared_ptr<MenuItem>> children_;
};

class QuitMenuItem : public MenuItem {
 public:
  // The framework's quit: closes the windows (raising their close events) and quits with exit code 0.
  bool Event_Action() override;
};

class MenuBar : public MenuItem {};

// The Qt key sequence text for a shortcut text: "Cmd+X" becomes "Ctrl+X"; "" stays "".
QString ShortcutToKeySequence(const QString& shortcut);

// A Qt menu bar showing bar's menus; the widget takes no ownership of bar, which must outlive it.
QMenuBar* CreateMenuBarWidget(const MenuBar& bar, QWidget* parent);

}  // namespace platform
