/*
 * Turns the plain MenuItem tree into Qt menus, and gives the tree its lookups, the quit item and
 * the shortcut conversion. CreateMenuBarWidget makes one QMenu per child of the bar, and AddItems
 * fills it with one action per child of that menu, one level deep. Items whose name is in the
 * editing table act on whichever text field has focus when they are chosen; all other items call
 * their own Event_Action. The connected lambdas keep raw pointers into the tree and into the
 * static table, so the tree must outlive the widgets.
 */
#include "platform/menu.h"

#include "platform/runtime.h"
#include "platform/window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <utility>

namespace platform {
namespace {

// nullptr when nothing has focus or the focused widget is not a QLineEdit; then the editing items
// do nothing and show disabled.
QLineEdit* FocusedTextField() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// The standard editing items: what each does to the focused text field, and when it is possible.
struct EditItem {
  const char* name;
  std::function<void(QLineEdit&)> act;
  std::function<bool(const QLineEdit&)> possible;
};

const std::vector<EditItem>& EditItems() {
  // Built once, on first use. FindEditItem hands out pointers into it that the action lambdas
  // keep, and these stay valid because the table lives until the program ends.
  static const std::vector<EditItem> items{
      {"EditUndo", [](QLineEdit& f) { f.undo(); }, [](const QLineEdit& f) { return f.isUndoAvailable(); }},
      {"EditCut", [](QLineEdit& f) { f.cut(); },
       [](const QLineEdit& f) { return f.hasSelectedText() && !f.isReadOnly(); }},
      {"EditCopy", [](QLineEdit& f) { f.copy(); }, [](const QLineEdit& f) { return f.hasSelectedText(); }},
      {"EditPaste", [](QLineEdit& f) { f.paste(); },
       [](const QLineEdit& f) {
         return !f.isReadOnly() && !QApplication::clipboard()->text().isEmpty();
       }},
      {"EditClear", [](QLineEdit& f) { f.del(); },
       [](const QLineEdit& f) { return f.hasSelectedText() && !f.isReadOnly(); }},
      {"EditSelectAll", [](QLineEdit& f) { f.selectAll(); }, [](const QLineEdit& f) { return !f.text().isEmpty(); }},
  };
  return items;
}

const EditItem* FindEditItem(const QString& name) {
  // The match is exact and case-sensitive. A name that is not in the table gives nullptr, and the
  // item falls back to its Event_Action.
  for (const EditItem& item : EditItems())
    if (name == QLatin1String(item.name)) return &item;
  return nullptr;
}

void AddItems(QMenu& menu, const MenuItem& parent) {
  for (const std::shared_ptr<MenuItem>& child : parent.Children()) {
    if (child->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(child->Text);
    action->setObjectName(child->Name);
    if (child->KeyboardShortcut) action->setShortcut(QKeySequence(ShortcutToKeySequence(*child->KeyboardShortcut)));
    MenuItem* item = child.get();
    if (const EditItem* edit = FindEditItem(child->Name)) {
      QObject::connect(action, &QAction::triggered, [edit] {
        if (QLineEdit* field = FocusedTextField()) edit->act(*field);
      });
      if (child->AutoEnable) {
        // Checked again each time the menu opens, since focus, selection and clipboard change
        // between openings. Passing action as the context object ends the connection when the
        // action is destroyed.
        QObject::connect(&menu, &QMenu::aboutToShow, action, [action, edit] {
          const QLineEdit* field = FocusedTextField();
          action->setEnabled(field != nullptr && edit->possible(*field));
        });
      }
    } else {
      QObject::connect(action, &QAction::triggered, [item] { item->Event_Action(); });
    }
  }
}

}  // namespace

MenuItem::MenuItem() = default;
MenuItem::~MenuItem() = default;

void MenuItem::Append(std::shared_ptr<MenuItem> item) { children_.push_back(std::move(item)); }

std::shared_ptr<MenuItem> MenuItem::Child(const QString& name) const {
  for (const auto& child : children_)
    if (child->Name == name) return child;
  return nullptr;
}

// Depth-first: each child's subtree is searched before its next sibling. With children A (which
// holds an X) and X, the X inside A is returned.
std::shared_ptr<MenuItem> MenuItem::_Lookup(const QString& name) const {
  for (const auto& child : children_) {
    if (child->Name == name) return child;
    if (auto found = child->_Lookup(name)) return found;
  }
  return nullptr;
}

bool QuitMenuItem::Event_Action() {
  for (const std::shared_ptr<Window>& window : Windows())
    if (window->Visible()) window->Close();
  Quit(0);
  return true;
}

QString ShortcutToKeySequence(const QString& shortcut) {
  QString sequence = shortcut;
  // Replacing the first three characters keeps the plus, so "Cmd+Q" becomes "Ctrl+Q". Only a
  // leading "Cmd+", spelled exactly so, is changed.
  if (sequence.startsWith(QStringLiteral("Cmd+"))) sequence.replace(0, 3, QStringLiteral("Ctrl"));
  return sequence;
}

QMenuBar* CreateMenuBarWidget(const MenuBar& bar, QWidget* parent) {
  auto* widget = new QMenuBar(parent);
  for (const std::shared_ptr<MenuItem>& top : bar.Children()) {
    QMenu* menu = widget->addMenu(top->Text);
    menu->setObjectName(top->Name);
    AddItems(*menu, *top);
  }
  return widget;
}

}  // namespace platform
