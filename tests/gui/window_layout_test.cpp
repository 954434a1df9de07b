// The main window as its construction builds it: the window record, the eleven controls with their records,
// the tab order, the locks when the window is resized, and the species list's set-up and heading presses.
#include "calculator_fixture.h"

#include "platform/edit_field.h"
#include "platform/listbox.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/window.h"
#include "species_window/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using platform::EditField;
using platform::Listbox;
using platform::PopupMenu;
using platform::StaticText;

// Fixture for the main-window tests: each test gets a freshly built window, waited on until it is
// exposed, with every platform message captured into messages_ instead of going to the sink that
// was in place before; TearDown puts that global state back so no test leaves anything behind for
// the next.
class WindowLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // The capturing sink goes in before the window is built, so messages raised during
    // construction are recorded too; the sink it replaces is kept for TearDown.
    previousSink_ = platform::SetMessageSink([this](const QString& text) { messages_.push_back(text); });
    // Built through the virtual MakeWindow so a subclass such as SpeciesListTest can substitute a
    // derived window while the rest of the set-up stays the same.
    window_ = MakeWindow();
    ASSERT_TRUE(window_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_->Widget()));
  }

  void TearDown() override {
    // The window is released before the sink is restored, so anything reported while it is
    // destroyed still lands in messages_ and fails the test below.
    window_.reset();
    platform::ReleaseWindowLists();
    platform::SetMessageSink(previousSink_);
    platform::ResetQuitRequest();
    // Fails the test if anything was captured, naming the first message; gtest streams the message
    // only when the expectation fails, so front() is never called on an empty vector.
    EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
  }

  virtual std::shared_ptr<Main::MainWindow> MakeWindow() { return Main::Main(); }

  // Looks a control up by its record name and yields nullptr rather than crashing when no such
  // control exists, so callers can assert on the result.
  QWidget* WidgetOf(const char* name) const {
    platform::RectControl* control = window_->RuntimeWindowControlByName(QString::fromLatin1(name));
    return control != nullptr ? control->Widget() : nullptr;
  }

  std::shared_ptr<Main::MainWindow> window_;
  // Every text passed to the platform message sink during one test, in arrival order; it must be
  // empty at TearDown.
  std::vector<QString> messages_;
  platform::MessageSink previousSink_;
};

// Each window property is checked both on the platform wrapper and on the underlying QMainWindow,
// so the record has to be applied to the widget and not only stored.
TEST_F(WindowLayout, WindowTakesItsRecord) {
  QMainWindow* frame = window_->Widget();
  EXPECT_EQ(window_->Title(), QStringLiteral("Vellorin"));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vellorin"));
  EXPECT_EQ(window_->ContentSize(), QSize(404, 515));
  EXPECT_EQ(window_->MinimumSize(), QSize(404, 300));
  EXPECT_EQ(window_->MaximumSize(), QSize(32000, 32000));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  ASSERT_NE(frame->menuBar(), nullptr);
  EXPECT_TRUE(frame->menuBar()->isVisible());

  QStringList created;
  // Controls() is compared as an ordered list, so the test fixes both the set of eleven names and
  // the order in which they were created.
  for (const platform::RectControl* control : window_->Controls()) created << control->Name;
  EXPECT_EQ(created, (QStringList{"LBspecies", "EF_SpeciesEnter", "StaticText1", "StaticText2", "EF_Radius",
                                  "EF_BField", "EF_Det5Mass", "StaticText3", "StaticText4", "StaticText5",
                                  "PM_ExitSlits"}));
}

// Which platform class a control must dynamic_cast to in StandsWhereItsRecordPutsIt.
enum class Kind { List, Field, Label, Popup };
// Lock flags are separate bits so a case can combine them: kLeft | kTop is 3, and kAll (15) sets
// all four.
enum Locks { kNone = 0, kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = 15 };

// One expected control: its record name, platform kind, bounds within the content area, lock bits
// and tab index.
struct ControlCase {
  const char* name;
  Kind kind;
  QRect bounds;
  int locks;
  int tabIndex;
};

// Lets gtest print a failing case by its control name rather than by the struct's raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

// Reuses WindowLayout's set-up and tear-down, with one ControlCase per instance.
class ControlOfTheWindow : public WindowLayout, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlOfTheWindow, StandsWhereItsRecordPutsIt) {
  const ControlCase& c = GetParam();
  platform::RectControl* control = window_->RuntimeWindowControlByName(QString::fromLatin1(c.name));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->Name, QString::fromLatin1(c.name));
  switch (c.kind) {
    case Kind::List: EXPECT_NE(dynamic_cast<Listbox*>(control), nullptr); break;
    case Kind::Field: EXPECT_NE(dynamic_cast<EditField*>(control), nullptr); break;
    case Kind::Label: EXPECT_NE(dynamic_cast<StaticText*>(control), nullptr); break;
    case Kind::Popup: EXPECT_NE(dynamic_cast<PopupMenu*>(control), nullptr); break;
  }
  // Checked both on the record and on the widget's geometry, so the widget must really have been
  // placed there.
  EXPECT_EQ(control->Bounds(), c.bounds);
  EXPECT_EQ(control->Widget()->geometry(), c.bounds);
  // Parented to the content area, so the expected bounds are relative to that area below the menu
  // bar, not to the frame.
  EXPECT_EQ(control->Widget()->parentWidget(), window_->ContentArea());
  EXPECT_TRUE(control->Widget()->isVisible());
  EXPECT_TRUE(control->Widget()->isEnabled());
  EXPECT_EQ(control->TabIndex, c.tabIndex);
  // Each lock is tested against its own bit: a case with kLeft | kTop (3) expects LockLeft and
  // LockTop true and LockRight and LockBottom false.
  EXPECT_EQ(control->LockLeft, (c.locks & kLeft) != 0);
  EXPECT_EQ(control->LockTop, (c.locks & kTop) != 0);
  EXPECT_EQ(control->LockRight, (c.locks & kRight) != 0);
  EXPECT_EQ(control->LockBottom, (c.locks & kBottom) != 0);
}

// The name generator turns each case's control name into its test name, e.g.
// Controls/ControlOfTheWindow.StandsWhereItsRecordPutsIt/EF_BField; the tab indices run from 1 to
// 11 in the same order as the creation list above.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlOfTheWindow,
    ::testing::Values(ControlCase{"LBspecies", Kind::List, {20, 122, 364, 373}, kAll, 1},
                      ControlCase{"EF_SpeciesEnter", Kind::Field, {120, 14, 264, 22}, kLeft | kTop, 2},
                      ControlCase{"StaticText1", Kind::Label, {20, 16, 100, 20}, kNone, 3},
                      ControlCase{"StaticText2", Kind::Label, {120, 42, 264, 14}, kLeft | kTop, 4},
                      ControlCase{"EF_Radius", Kind::Field, {112, 88, 80, 22}, kNone, 5},
                      ControlCase{"EF_BField", Kind::Field, {20, 88, 80, 22}, kNone, 6},
                      ControlCase{"EF_Det5Mass", Kind::Field, {204, 88, 80, 22}, kNone, 7},
                      ControlCase{"StaticText3", Kind::Label, {20, 68, 80, 14}, kLeft | kTop, 8},
                      ControlCase{"StaticText4", Kind::Label, {112, 68, 80, 14}, kLeft | kTop, 9},
                      ControlCase{"StaticText5", Kind::Label, {204, 68, 80, 14}, kLeft | kTop, 10},
                      ControlCase{"PM_ExitSlits", Kind::Popup, {296, 88, 88, 20}, kNone, 11}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(WindowLayout, LabelsAndFieldsShowTheirTextsFontsAndAlignments) {
  const auto label = [&](const char* name) { return qobject_cast<QLabel*>(WidgetOf(name)); };
  const auto line = [&](const char* name) { return qobject_cast<QLineEdit*>(WidgetOf(name)); };
  // All five labels must be QLabels before any of them is dereferenced below.
  ASSERT_TRUE(label("StaticText1") && label("StaticText2") && label("StaticText3") && label("StaticText4") &&
              label("StaticText5"));
  EXPECT_EQ(label("StaticText1")->text(), QStringLiteral("Enter Species:"));
  EXPECT_EQ(label("StaticText2")->text(),
            QStringLiteral("( for example:   fe,   54fe,   c 15n,   c2,   c o )"));
  EXPECT_EQ(label("StaticText3")->text(), QStringLiteral("BField [G]"));
  EXPECT_EQ(label("StaticText4")->text(), QStringLiteral("Radius [mm]"));
  EXPECT_EQ(label("StaticText5")->text(), QStringLiteral("Mass at Det5"));
  EXPECT_TRUE(label("StaticText1")->alignment() & Qt::AlignLeft);
  EXPECT_EQ(label("StaticText1")->font(), QApplication::font());
  // The hint and the captions: centred over their fields, in a smaller font whose lines fit 14 pixels.
  for (const char* name : {"StaticText2", "StaticText3", "StaticText4", "StaticText5"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(label(name)->alignment() & Qt::AlignHCenter);
    // The font's line height must fit inside the 14-pixel height these labels have in their
    // records.
    EXPECT_LE(QFontMetrics(label(name)->font()).height(), 14);
    EXPECT_LT(label(name)->font().pointSizeF(), QApplication::font().pointSizeF());
  }
  // The species field in "Lucida Sans Unicode" or, where that is missing, another sans-serif face; the three
  // magnet-value fields right-aligned in the system font.
  QLineEdit* species = line("EF_SpeciesEnter");
  ASSERT_NE(species, nullptr);
  // families().value(0) gives an empty string when no family is set, so the comparison fails
  // cleanly instead of reading past the list.
  EXPECT_EQ(species->font().families().value(0), QStringLiteral("Lucida Sans Unicode"));
  EXPECT_EQ(species->font().styleHint(), QFont::SansSerif);
  // QFontInfo reports the face actually resolved, so a non-empty family means the font mapped to
  // an installed face, whichever it is.
  EXPECT_FALSE(QFontInfo(species->font()).family().isEmpty());
  EXPECT_TRUE(species->alignment() & Qt::AlignLeft);
  for (const char* name : {"EF_Radius", "EF_BField", "EF_Det5Mass"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(line(name), nullptr);
    EXPECT_TRUE(line(name)->alignment() & Qt::AlignRight);
    EXPECT_EQ(line(name)->font(), QApplication::font());
    // The three magnet-value fields open with no text.
    EXPECT_TRUE(line(name)->text().isEmpty());
  }
}

// Positions and tab order differ here: EF_Radius, at x 112, must come before EF_BField, at x 20,
// because their tab indices are 5 and 6.
TEST_F(WindowLayout, TabOrderFollowsTheTabIndicesNotThePositions) {
  // Walk the focus chain from the list and note every control that Tab stops at.
  QWidget* start = WidgetOf("LBspecies");
  ASSERT_NE(start, nullptr);
  const std::vector<QWidget*> expected{start, WidgetOf("EF_SpeciesEnter"), WidgetOf("EF_Radius"),
                                       WidgetOf("EF_BField"), WidgetOf("EF_Det5Mass"), WidgetOf("PM_ExitSlits")};
  std::vector<QWidget*> stops{start};
  // The 20-stop cap ends the walk if the chain never returns to the list; the filter keeps only
  // visible widgets of this window that take Tab focus, which leaves out the labels.
  for (QWidget* next = start->nextInFocusChain(); next != start && stops.size() < 20; next = next->nextInFocusChain())
    if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->window() == window_->Widget())
      stops.push_back(next);
  EXPECT_EQ(stops, expected);

  // And with the keyboard: from the exit-slit popup, whose Tab no handler of the window sees, Shift+Tab goes
  // back to the detector-5 field.
  WidgetOf("PM_ExitSlits")->setFocus();
  // Key_Backtab with Shift is what Qt delivers for Shift+Tab, so this exercises the popup's own
  // focus handling.
  QTest::keyClick(WidgetOf("PM_ExitSlits"), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(WidgetOf("EF_Det5Mass")->hasFocus());
}

TEST_F(WindowLayout, OnlyTheListFollowsTheWindowsSize) {
  QMainWindow* frame = window_->Widget();
  std::map<QString, QRect> before;
  // Geometry of every control before any resize, keyed by name, for the comparison after
  // enlarging.
  for (const platform::RectControl* control : window_->Controls()) before[control->Name] = control->Widget()->geometry();

  // Action: try to make the window smaller than its minimum. Expected: it stops at 404 x 300.
  frame->resize(100, 100);
  // qWait(0) runs the pending events so that the resize and the relayout it triggers have taken
  // effect before anything is measured.
  QTest::qWait(0);
  EXPECT_EQ(window_->ContentSize(), QSize(404, 300));
  // 364 = 404 − 40 for the side margins, and 158 = 300 − 122 − 20 for the top offset and the
  // bottom margin.
  EXPECT_EQ(WidgetOf("LBspecies")->geometry(), QRect(20, 122, 364, 158));

  // Action: enlarge it. Expected: the list keeps its 20-pixel margins on every side.
  frame->resize(frame->width() + 196, frame->height() + 400);
  QTest::qWait(0);
  // 600 × 700 follows from 404 + 196 and 300 + 400, so it holds only if the previous resize did
  // stop at the minimum.
  ASSERT_EQ(window_->ContentSize(), QSize(600, 700));
  // 560 = 600 − 40 and 558 = 700 − 122 − 20: the same margins as at the minimum size.
  EXPECT_EQ(WidgetOf("LBspecies")->geometry(), QRect(20, 122, 560, 558));
  // Every control other than the list must keep the geometry recorded before the resizes.
  for (const platform::RectControl* control : window_->Controls()) {
    if (control->Name == QStringLiteral("LBspecies")) continue;
    EXPECT_EQ(control->Widget()->geometry(), before[control->Name]) << control->Name.toStdString();
  }
}

TEST_F(WindowLayout, WindowItselfStopsAtItsLargestSize) {
  QMainWindow* frame = window_->Widget();
  // Menu height is the frame height minus the content height; it is positive only because the menu
  // bar is visible above the content area.
  const int menuHeight = frame->height() - window_->ContentSize().height();
  ASSERT_GT(menuHeight, 0);
  // The top-level widget carries the limit, and with it the size hints that the window manager reads: the
  // largest content area plus the menu bar above it.
  EXPECT_EQ(frame->maximumSize(), QSize(32000, 32000 + menuHeight));
  ASSERT_NE(frame->windowHandle(), nullptr);
  EXPECT_EQ(frame->windowHandle()->maximumSize(), QSize(32000, 32000 + menuHeight));

  // Action: make the window wider than its largest width. Expected: it stops at 32000, and the content area
  // and the list fill it, with no empty band beside them.
  frame->resize(32700, frame->height());
  QTest::qWait(0);
  EXPECT_EQ(frame->width(), 32000);
  EXPECT_EQ(window_->ContentSize().width(), 32000);
  // The list's height is the content height less 142, its 122-pixel top offset plus its 20-pixel
  // bottom margin.
  EXPECT_EQ(WidgetOf("LBspecies")->geometry(), QRect(20, 122, 32000 - 40, window_->ContentSize().height() - 142));

  // Action: the same for the height.
  frame->resize(500, 32700);
  QTest::qWait(0);
  // The frame stops at 32000 plus the menu bar, while the content area itself stops at exactly
  // 32000.
  EXPECT_EQ(frame->size(), QSize(500, 32000 + menuHeight));
  EXPECT_EQ(window_->ContentSize(), QSize(500, 32000));
  EXPECT_EQ(WidgetOf("LBspecies")->geometry(), QRect(20, 122, 460, 32000 - 142));
}

// A window of no class of the program's, with no property applied yet.
class BareWindow : public platform::Window {
 public:
  // Supplies only a class name, so any size limit the test sees comes from platform::Window's own
  // construction.
  QString ClassName() const override { return QStringLiteral("BareWindow"); }
};

TEST(WindowLimits, WindowIsBoundedBeforeAnySizeIsSet) {
  const BareWindow window;
  EXPECT_EQ(window.MaximumSize(), QSize(32000, 32000));
  EXPECT_EQ(window.Widget()->maximumSize(), QSize(32000, 32000));
  EXPECT_EQ(window.ContentArea()->maximumSize(), QSize(32000, 32000));
}

TEST_F(WindowLayout, ListOpensWithItsColumns) {
  auto& list = window_->Control<Listbox>(QStringLiteral("LBspecies"));
  auto* view = qobject_cast<QTableView*>(list.Widget());
  ASSERT_NE(view, nullptr);
  // Five columns: the hidden column 0 holds the sort key, and columns 1 to 4 are the visible ones.
  ASSERT_EQ(list.ColumnCount(), 5);
  const QStringList headings{"x", "Species", "Mass [u]", "Diff. [mu]", "Diff. [V]"};
  for (int column = 0; column < 5; ++column) EXPECT_EQ(list.ColumnHeading(column), headings[column]);
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_TRUE(view->isColumnHidden(0));
  EXPECT_EQ(list.ColumnType(0), Listbox::CellType::Unset);
  EXPECT_EQ(list.ColumnType(1), Listbox::CellType::PlainText);
  EXPECT_EQ(list.ColumnType(2), Listbox::CellType::PlainText);
  EXPECT_EQ(list.ColumnType(3), Listbox::CellType::CheckBox);
  EXPECT_EQ(list.ColumnType(4), Listbox::CellType::PlainText);
  // The four visible columns together fill the viewport exactly, matching the horizontal scroll
  // bar being always off.
  EXPECT_EQ(list.ColumnWidth(1) + list.ColumnWidth(2) + list.ColumnWidth(3) + list.ColumnWidth(4),
            view->viewport()->width());
  EXPECT_EQ(list.DefaultRowHeight(), 30);
  EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_FALSE(view->showGrid());
}

// The window with its heading handler watched.
class WatchedMain : public Main::MainWindow {
 public:
  // Records the column and then defers to the base handler, passing its result back, so the window
  // behaves as it would unwatched.
  bool LBspecies_HeaderPressed(Listbox& me, std::int32_t column) override {
    presses.push_back(column);
    return ::Main::MainWindow::LBspecies_HeaderPressed(me, column);
  }
  // Columns handed to the heading handler, in the order of its calls.
  std::vector<int> presses;
};

class SpeciesListTest : public WindowLayout {
 protected:
  // Builds the derived window and calls its Constructor with the owning pointer; watched_ is a
  // non-owning alias that stays valid while window_ holds the window.
  std::shared_ptr<Main::MainWindow> MakeWindow() override {
    auto window = std::make_shared<WatchedMain>();
    window->Constructor(window);
    watched_ = window.get();
    return window;
  }

  // A row as the species entry writes it.
  void AddSpecies(Listbox& list, const QString& species, double mass) {
    // Each following call addresses the new row through LastIndex, so the row must be added first.
    list.AddRow(QString());
    list.SetCell(list.LastIndex(), 1, species);
    list.SetCell(list.LastIndex(), 2, platform::Format(mass, QStringLiteral("#.000")));
    // The hidden key is the mass zero-padded: 12.0 gives "00012.000" and 55.9349363 gives
    // "00055.935"; the test's 100000.5 row checks that the order still holds past five integer
    // digits.
    list.SetCell(list.LastIndex(), 0, platform::Format(mass, QStringLiteral("00000.000")));
    // The unrounded mass is kept as the tag on the mass column; the check at the end reads it
    // back.
    list.SetCellTag(list.LastIndex(), 2, mass);
    list.SetCellAlignment(list.LastIndex(), 2, Listbox::Alignment::DecimalPoint);
    list.SetCellAlignmentOffset(list.LastIndex(), 2, -35);
    // The tag on the check-box column starts false, so the row opens unchecked.
    list.SetCellTag(list.LastIndex(), 3, false);
  }

  WatchedMain* watched_ = nullptr;
};

TEST_F(SpeciesListTest, HeadingPressesKeepTheRowsInMassOrder) {
  auto& list = window_->Control<Listbox>(QStringLiteral("LBspecies"));
  auto* view = qobject_cast<QTableView*>(list.Widget());
  ASSERT_NE(view, nullptr);
  // State: rows standing out of mass order, one of them beyond 100000 u; the key column is the sorted column.
  AddSpecies(list, QStringLiteral("Xx"), 100000.5);
  AddSpecies(list, QStringLiteral("56Fe"), 55.9349363);
  AddSpecies(list, QStringLiteral("Aa"), 99999.999);
  AddSpecies(list, QStringLiteral("12C"), 12.0);
  // The direction is set before column 0 is made the sorted column, so it is already in effect
  // when the column is chosen.
  list.SetColumnSortDirection(0, Listbox::SortOrder::Ascending);
  list.SetSortedColumn(0);

  const QStringList massOrder{"12C", "56Fe", "Aa", "Xx"};
  const auto speciesColumn = [&] {
    QStringList texts;
    for (int row = 0; row < list.ListCount(); ++row) texts << list.Cell(row, 1);
    return texts;
  };
  QHeaderView* header = view->horizontalHeader();
  for (int column : {1, 2, 3, 4}) {
    SCOPED_TRACE(column);
    // Cleared for each column, so every iteration sees only the presses caused by its own click.
    watched_->presses.clear();
    // Action: the user clicks a visible heading.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    // Expected: the handler answers with a press on the key heading, once, and the rows stand in mass order.
    EXPECT_EQ(watched_->presses, (std::vector<int>{column, 0}));
    EXPECT_EQ(speciesColumn(), massOrder);
  }
  // After sorting, row 3 is Xx; its exact tag of 100000.5 shows that the tags moved together with
  // their rows.
  EXPECT_EQ(std::get<double>(list.CellTag(3, 2)), 100000.5);
}

TEST_F(SpeciesListTest, ClicksOnCellsGetTheListsOwnHandling) {
  auto& list = window_->Control<Listbox>(QStringLiteral("LBspecies"));
  auto* view = qobject_cast<QTableView*>(list.Widget());
  ASSERT_NE(view, nullptr);
  AddSpecies(list, QStringLiteral("12C"), 12.0);
  AddSpecies(list, QStringLiteral("56Fe"), 55.9349363);

  // Clicking the centre of row 1's species cell must select row 1.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 1)).center());
  EXPECT_EQ(list.ListIndex(), 1);

  calculator_test::ClickCheckBox(*view, 0);
  // Ticking row 0's box sets the check in column 3, the check-box column.
  EXPECT_TRUE(list.CellCheck(0, 3));
}

}  // namespace
