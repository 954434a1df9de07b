// The main window as a whole: its single instance, its state before any event, closing it, and its
// menu-item accessors.
#include "program_state.h"

#include "species_window/main_window.h"
#include "species_window/menu_bar.h"

#include <QMainWindow>

#include <memory>
#include <ostream>
#include <string>

namespace {

using Main::MainWindow;

using MainWindowInstance = ProgramState;

TEST_F(MainWindowInstance, StartsWithItsDefaults) {
  const auto window = Main::Main();
  EXPECT_TRUE(window->OKtoActOnEFchanges);
  EXPECT_EQ(window->BField, 0.0);
  EXPECT_EQ(window->Radius, 0.0);
  EXPECT_EQ(window->Det5Mass, 0.0);
  EXPECT_EQ(window->MassSelected, 0.0);
  EXPECT_TRUE(window->Widget()->isVisible());
  EXPECT_EQ(window->Title(), QStringLiteral("Vellorin"));
  EXPECT_EQ(window->GetMenuBar(), MenuBar1::_implicitInstance);
}

TEST_F(MainWindowInstance, ASecondCallGivesTheSameWindowAndMakesNothing) {
  // State: the window exists and its state has moved on.
  const auto first = Main::Main();
  first->BField = 4000.0;
  first->OKtoActOnEFchanges = false;
  const auto widgets = QApplication::topLevelWidgets().size();
  // Action: ask for it again.
  const auto second = Main::Main();
  // Expected: the same object, not re-made or reset, and no new window anywhere.
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->BField, 4000.0);
  EXPECT_FALSE(second->OKtoActOnEFchanges);
  EXPECT_EQ(platform::Windows().size(), 1u);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), widgets);
}

// A window of another class that claims the main window's class name.
class Impostor : public platform::Window {
 public:
  QString ClassName() const override { return QStringLiteral("Main.Main"); }
};

TEST_F(MainWindowInstance, AnotherClassHeldUnderItsNameIsAnError) {
  auto impostor = std::make_shared<Impostor>();
  impostor->SetVisible(false);
  impostor->Constructor(impostor);
  EXPECT_THROW(Main::Main(), platform::MissingObjectError);
}

TEST_F(MainWindowInstance, ClosingTheWindowAsksToQuitWithZero) {
  const auto window = Main::Main();
  // The user's close reaches the frame as a close event.
  EXPECT_TRUE(window->Widget()->close());
  EXPECT_FALSE(window->Widget()->isVisible());
  EXPECT_TRUE(platform::QuitRequested());
  EXPECT_EQ(platform::QuitExitCode(), 0);
}

// ---- Menu-item accessors ------------------------------------------------------------------------------------

struct AccessorCase {
  const char* name;
  std::shared_ptr<platform::MenuItem> (*get)(const MainWindow&);
};
void PrintTo(const AccessorCase& c, std::ostream* os) { *os << c.name; }

class MenuItemAccessor : public ProgramState, public ::testing::WithParamInterface<AccessorCase> {};

TEST_P(MenuItemAccessor, GivesTheItemOfItsNameFromTheWindowsMenuBar) {
  const auto window = Main::Main();
  const auto item = GetParam().get(*window);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Name, QString::fromLatin1(GetParam().name));
  EXPECT_EQ(item, window->GetMenuBar()->_Lookup(item->Name));
}

TEST_P(MenuItemAccessor, FailsOnAWindowWithoutMenuBar) {
  const auto window = Main::Main();
  window->SetMenuBar(nullptr);
  EXPECT_THROW(GetParam().get(*window), platform::MissingObjectError);
}

#define ACCESSOR(item) \
  AccessorCase { #item, [](const MainWindow& w) -> std::shared_ptr<platform::MenuItem> { return w.item(); } }

INSTANTIATE_TEST_SUITE_P(Items, MenuItemAccessor, ::testing::Values(
    ACCESSOR(EditMenu), ACCESSOR(EditSelectAll), ACCESSOR(UntitledMenu0), ACCESSOR(EditClear),
    ACCESSOR(EditPaste), ACCESSOR(EditCopy), ACCESSOR(EditCut), ACCESSOR(UntitledMenu1), ACCESSOR(EditUndo),
    ACCESSOR(FileMenu), ACCESSOR(FileQuit)),
    RowName<AccessorCase>);

#undef ACCESSOR

TEST_F(MainWindowInstance, FileQuitAccessorGivesTheQuitItem) {
  const auto window = Main::Main();
  const std::shared_ptr<platform::QuitMenuItem> quit = window->FileQuit();
  EXPECT_EQ(quit->Text, QStringLiteral("&Quit"));
}

}  // namespace
