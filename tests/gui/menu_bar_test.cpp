// The menu bar: its single instance, the File and Edit menus it builds, how the window shows them, and the
// Edit and Quit items acting without code of the program's own.
#include "program_state.h"

#include "species_window/main_window.h"
#include "species_window/menu_bar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Main::MainWindow;

// One entry of the menu tree, flattened: its menu, name, class, text, shortcut and automatic enabling.
std::string Describe(const QString& parent, const platform::MenuItem& item) {
  // Builds one row such as bar > FileMenu MenuItem "&File" shortcut "" auto; an empty shortcut
  // that is set prints shortcut "", unlike an unset one, which prints no shortcut, so the expected
  // rows can tell the menus apart from the separators.
  std::string row = parent.toStdString() + " > " + item.Name.toStdString();
  row += dynamic_cast<const platform::QuitMenuItem*>(&item) != nullptr ? " QuitMenuItem" : " MenuItem";
  row += " \"" + item.Text.toStdString() + "\"";
  row += item.KeyboardShortcut ? " shortcut \"" + item.KeyboardShortcut->toStdString() + "\"" : " no shortcut";
  row += item.AutoEnable ? " auto" : " manual";
  return row;
}

// Walks the tree depth first and writes each child before its own children, passing the child's
// name down as the next parent, so File's items come before the Edit menu's row; an item without
// children adds nothing.
void Flatten(const QString& parent, const platform::MenuItem& menu, std::vector<std::string>& rows) {
  for (const auto& child : menu.Children()) {
    rows.push_back(Describe(parent, *child));
    Flatten(child->Name, *child, rows);
  }
}

using MenuBarInstance = ProgramState;

TEST_F(MenuBarInstance, BuildsTheMenuTreeExactly) {
  std::vector<std::string> rows;
  Flatten(QStringLiteral("bar"), *MenuBar1::MenuBar1(), rows);

  // The stored shortcuts read Cmd+, while ShowFileAndEditWithCtrlShortcuts expects the window's
  // actions to show the same keys as Ctrl+ in portable text.
  const std::vector<std::string> expected{
      R"(bar > FileMenu MenuItem "&File" shortcut "" auto)",
      R"(FileMenu > FileQuit QuitMenuItem "&Quit" shortcut "Cmd+Q" auto)",
      R"(bar > EditMenu MenuItem "&Edit" shortcut "" auto)",
      R"(EditMenu > EditUndo MenuItem "&Undo" shortcut "Cmd+Z" auto)",
      R"(EditMenu > UntitledMenu1 MenuItem "-" no shortcut auto)",
      R"(EditMenu > EditCut MenuItem "Cu&t" shortcut "Cmd+X" auto)",
      R"(EditMenu > EditCopy MenuItem "&Copy" shortcut "Cmd+C" auto)",
      R"(EditMenu > EditPaste MenuItem "&Paste" shortcut "Cmd+V" auto)",
      R"(EditMenu > EditClear MenuItem "&Delete" shortcut "" auto)",
      R"(EditMenu > UntitledMenu0 MenuItem "-" no shortcut auto)",
      R"(EditMenu > EditSelectAll MenuItem "Select &All" shortcut "Cmd+A" auto)",
  };
  EXPECT_EQ(rows, expected);
}

TEST_F(MenuBarInstance, IsMadeOnceAndHeldUntilReleased) {
  // The fixture must start without a menu bar; the first call below makes one and keeps it in
  // _implicitInstance.
  EXPECT_EQ(MenuBar1::_implicitInstance, nullptr);
  const auto first = MenuBar1::MenuBar1();
  const auto second = MenuBar1::MenuBar1();
  EXPECT_EQ(first, second);
  EXPECT_EQ(MenuBar1::_implicitInstance, first);
  EXPECT_EQ(first->Children().size(), 2u);  // the second call built nothing more
  // first still holds the old bar, so the one made after the release cannot share its address and
  // the inequality shows that a new bar was made.
  MenuBar1::ReleaseImplicitInstance();
  EXPECT_EQ(MenuBar1::_implicitInstance, nullptr);
  EXPECT_NE(MenuBar1::MenuBar1(), first);
}

// ---- The window's Qt menu bar ----------------------------------------------------------------------------

class WindowMenus : public ProgramState {
 protected:
  void SetUp() override {
    ProgramState::SetUp();
    window = Main::Main();
    // qobject_cast gives null if the window's menu widget is not a QMenuBar, and the ASSERT then
    // stops the test before anything uses bar.
    bar = qobject_cast<QMenuBar*>(window->Widget()->menuWidget());
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    // Steps run in reverse of SetUp: the raw pointer is cleared and the window hidden and released
    // before the base resets the program state, so no visible window is carried into the next
    // test.
    bar = nullptr;
    if (window) window->Widget()->hide();
    window.reset();
    ProgramState::TearDown();
  }

  // Searches every descendant of the bar, including the actions inside its menus, by object name;
  // it gives null when no action has that name, and callers use the result without checking.
  QAction* Action(const char* name) const { return bar->findChild<QAction*>(QString::fromLatin1(name)); }

  // A text field in the window with the keyboard focus.
  QLineEdit* FocusedField(const QString& text) {
    // The field's parent is the window's content area, and the window is made active before
    // setFocus, because focus only moves within the active window; each wait gives up after 2000
    // ms.
    auto* field = new QLineEdit(text, window->ContentArea());
    field->show();
    window->Widget()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window->Widget()));
    field->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000));
    return field;
  }

  std::shared_ptr<MainWindow> window;
  QMenuBar* bar = nullptr;
};

// Separators become "separator"; other actions give their text plus their portable shortcut, e.g.
// "&Quit Ctrl+Q", or only the text when there is no shortcut, as for "&Delete".
std::vector<std::string> Rows(const QList<QAction*>& actions) {
  std::vector<std::string> rows;
  for (const QAction* action : actions) {
    if (action->isSeparator()) {
      rows.push_back("separator");
      continue;
    }
    std::string row = action->text().toStdString();
    const QString keys = action->shortcut().toString(QKeySequence::PortableText);
    if (!keys.isEmpty()) row += " " + keys.toStdString();
    rows.push_back(row);
  }
  return rows;
}

TEST_F(WindowMenus, ShowFileAndEditWithCtrlShortcuts) {
  const QList<QAction*> menus = bar->actions();
  // ASSERT rather than EXPECT, because menus[0] and menus[1] are read below.
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(Rows(menus), (std::vector<std::string>{"&File", "&Edit"}));
  ASSERT_NE(menus[0]->menu(), nullptr);
  ASSERT_NE(menus[1]->menu(), nullptr);
  EXPECT_EQ(Rows(menus[0]->menu()->actions()), (std::vector<std::string>{"&Quit Ctrl+Q"}));
  EXPECT_EQ(Rows(menus[1]->menu()->actions()),
            (std::vector<std::string>{"&Undo Ctrl+Z", "separator", "Cu&t Ctrl+X", "&Copy Ctrl+C", "&Paste Ctrl+V",
                                      "&Delete", "separator", "Select &All Ctrl+A"}));
}

using StartUp = ProgramState;

TEST_F(StartUp, GivesTheApplicationAndTheWindowTheOneMenuBar) {
  // Action: the start-up's own steps, the application object first and then the window.
  startup::_NewAppInstance();
  // Runs the two start-up steps in their real order, the application before the window, and then
  // checks that both hold the same bar.
  startup::_MakeDefaultView();

  // Expected: one menu bar, made on the way, held by both.
  const auto window = std::dynamic_pointer_cast<MainWindow>(platform::_GetImplicitWindow(QStringLiteral("Main.Main")));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(MenuBar1::_implicitInstance, nullptr);
  EXPECT_EQ(App()->GetMenuBar(), MenuBar1::_implicitInstance);
  EXPECT_EQ(window->GetMenuBar(), MenuBar1::_implicitInstance);
  window->Widget()->hide();
}

TEST_F(WindowMenus, EditItemsActOnTheFocusedTextField) {
  // State: a field holding "56fe" has the focus.
  QLineEdit* source = FocusedField(QStringLiteral("56fe"));
  // Emptying the clipboard first means the Copy check can pass only if Copy wrote the text.
  QGuiApplication::clipboard()->clear();

  // Action: Select All, then Copy.
  Action("EditSelectAll")->trigger();
  EXPECT_EQ(source->selectedText(), QStringLiteral("56fe"));
  Action("EditCopy")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("56fe"));

  // Action: Paste into a second field; Undo takes it back; Delete removes the selection; Cut moves it.
  QLineEdit* target = FocusedField(QStringLiteral("c "));
  // The cursor moves to the end without selecting, so Paste appends: "c " + "56fe" gives "c 56fe".
  target->end(false);
  Action("EditPaste")->trigger();
  EXPECT_EQ(target->text(), QStringLiteral("c 56fe"));
  Action("EditUndo")->trigger();
  EXPECT_EQ(target->text(), QStringLiteral("c "));
  // Selecting 0..1 of "c " takes the "c", so Delete leaves " ".
  target->setSelection(0, 1);
  Action("EditClear")->trigger();
  EXPECT_EQ(target->text(), QStringLiteral(" "));
  target->setText(QStringLiteral("15n"));
  // Selecting 0..2 of "15n" takes "15": Cut leaves "n" and puts "15" on the clipboard.
  target->setSelection(0, 2);
  Action("EditCut")->trigger();
  EXPECT_EQ(target->text(), QStringLiteral("n"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("15"));
}

TEST_F(WindowMenus, EditItemsAreEnabledOnlyWhenTheyCanAct) {
  QLineEdit* field = FocusedField(QStringLiteral("fe"));
  QMenu* edit = bar->findChild<QMenu*>(QStringLiteral("EditMenu"));
  ASSERT_NE(edit, nullptr);
  // With text on the clipboard, Paste is expected to stay enabled whatever the selection is.
  QGuiApplication::clipboard()->setText(QStringLiteral("c"));

  field->deselect();
  // Emitting aboutToShow runs the update that showing the menu would run, without opening the
  // menu.
  emit edit->aboutToShow();
  EXPECT_FALSE(Action("EditCopy")->isEnabled());
  EXPECT_FALSE(Action("EditCut")->isEnabled());
  EXPECT_FALSE(Action("EditClear")->isEnabled());
  EXPECT_TRUE(Action("EditPaste")->isEnabled());
  EXPECT_TRUE(Action("EditSelectAll")->isEnabled());

  field->selectAll();
  emit edit->aboutToShow();
  EXPECT_TRUE(Action("EditCopy")->isEnabled());
  EXPECT_TRUE(Action("EditCut")->isEnabled());
  EXPECT_TRUE(Action("EditClear")->isEnabled());

  // With no text field focused nothing of Edit can act.
  field->clearFocus();
  // The focus goes to the content area, which is not a text field.
  window->ContentArea()->setFocus();
  emit edit->aboutToShow();
  for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
    EXPECT_FALSE(Action(name)->isEnabled()) << name;
}

TEST_F(WindowMenus, FileQuitClosesTheWindowAndQuitsWithZero) {
  ASSERT_TRUE(window->Widget()->isVisible());
  Action("FileQuit")->trigger();
  // Quit hides the widget and clears the window's own visible state, then asks the platform to
  // quit with exit code 0.
  EXPECT_FALSE(window->Widget()->isVisible());
  EXPECT_FALSE(window->Visible());
  EXPECT_TRUE(platform::QuitRequested());
  EXPECT_EQ(platform::QuitExitCode(), 0);
}

}  // namespace
