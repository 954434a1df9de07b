// The main window at work, driven as a user drives it: keys typed into the real fields, clicks on the real
// list and fields, on the offscreen platform, with a small isotope table loaded.
//
// The window is the program's own class with its two calculations watched. Every call of the difference
// calculation and of the magnet-setting solver is logged with how deep in the chain of calls it sits and
// whether the solver's gate was open as it began; every solver run notes whether it left the keyboard focus
// in the species field. The watching only records and then calls the window's own method.
#pragma once

#include "check_box_geometry.h"
#include "program_state.h"

#include "isotope_table/isotope.h"
#include "platform/edit_field.h"
#include "platform/graphics.h"
#include "platform/listbox.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "species_window/main_window.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <variant>
#include <vector>

namespace calculator_test {

using Base = ::Main::MainWindow;
using platform::EditField;
using platform::Listbox;

// Masses of the small table, in u. 56Fe weighs exactly 56 u here, so that the worked magnet settings of a
// 56 u reference can be checked against numbers worked out by hand.
inline constexpr double kC12 = 12.0;
inline constexpr double kC13 = 13.0033548;
inline constexpr double kN14 = 14.003074;
inline constexpr double kN15 = 15.0001089;
inline constexpr double kO16 = 15.9949146;
inline constexpr double kFe54 = 53.9396105;
inline constexpr double kFe56 = 56.0;

// C, N, O and Fe as the isotope file writes them: symbol, Z, A, mass, abundance; records end with CR.
inline QString FixtureTable() {
  const char* const records[] = {
      "C\t6\t12\t12.0000000\t98.93",  "C\t6\t13\t13.0033548\t1.07",   "N\t7\t14\t14.0030740\t99.632",
      "N\t7\t15\t15.0001089\t0.368",  "O\t8\t16\t15.9949146\t99.757", "Fe\t26\t54\t53.9396105\t5.845",
      "Fe\t26\t56\t56.0000000\t91.754",
  };
  QString text;
  for (const char* record : records) text += QString::fromLatin1(record) + platform::Chr(13);
  return text;
}

using gui_test::ClickCheckBox;

// One call of a calculation.
struct Call {
  QString name;   // "Differences", or the keyword the solver was called with
  int depth;      // 0 when an event handler made the call, 1 when the other calculation made it
  bool gateOpen;  // OKtoActOnEFchanges as the call began
  bool operator==(const Call&) const = default;
};
inline void PrintTo(const Call& call, std::ostream* os) {
  *os << "{" << call.name.toStdString() << ", depth " << call.depth << ", gate "
      << (call.gateOpen ? "open" : "closed") << "}";
}
inline Call Differences(int depth, bool gateOpen) { return {QStringLiteral("Differences"), depth, gateOpen}; }
inline Call Solver(const char* keyword, int depth = 0) { return {QString::fromLatin1(keyword), depth, true}; }

// What the difference calculation found as it began: the species of the last row, and the species field.
struct SeenByDifferences {
  QString lastRowSpecies;
  QString speciesField;
  bool operator==(const SeenByDifferences&) const = default;
};
inline void PrintTo(const SeenByDifferences& seen, std::ostream* os) {
  *os << "{last row \"" << seen.lastRowSpecies.toStdString() << "\", field \"" << seen.speciesField.toStdString()
      << "\"}";
}

// Where the list was asked to draw a cell's text.
struct TextPaint {
  int row, column, x, width;
};

class WatchedMain : public Base {
 public:
  void CalculateDifferences() override {
    calls.push_back(Differences(depth_, OKtoActOnEFchanges));
    const Listbox& list = Control<Listbox>(QStringLiteral("LBspecies"));
    seen.push_back({list.LastIndex() >= 0 ? list.Cell(list.LastIndex(), 1) : QString(),
                    Control<EditField>(QStringLiteral("EF_SpeciesEnter")).Text()});
    const Deeper deeper(depth_);
    if (beforeDifferences) beforeDifferences();
    Base::CalculateDifferences();
  }

  void CalculateBField(const QString& keyword) override {
    calls.push_back({keyword, depth_, OKtoActOnEFchanges});
    {
      const Deeper deeper(depth_);
      Base::CalculateBField(keyword);
    }
    runsEnded.push_back({keyword, Control<EditField>(QStringLiteral("EF_SpeciesEnter")).HasFocus()});
  }

  bool LBspecies_CellTextPaint(Listbox& me, platform::Graphics& g, std::int32_t row, std::int32_t column,
                               std::int32_t x, std::int32_t y) override {
    painted.push_back({row, column, x, g.Width()});
    return Base::LBspecies_CellTextPaint(me, g, row, column, x, y);
  }

  std::vector<Call> calls;
  std::vector<SeenByDifferences> seen;
  // Each solver run's keyword, and whether the species field had the focus when the run had ended.
  std::vector<std::pair<QString, bool>> runsEnded;
  std::vector<TextPaint> painted;
  std::function<void()> beforeDifferences;  // runs inside each difference calculation, before the window's own

 private:
  // Counts one level deeper for as long as it lives, also when an exception leaves the call.
  struct Deeper {
    explicit Deeper(int& depth) : depth_(depth) { ++depth_; }
    ~Deeper() { --depth_; }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;
    int& depth_;
  };
  int depth_ = 0;
};

class Calculator : public ProgramState {
 protected:
  void SetUp() override {
    ProgramState::SetUp();
    Global_here::CreateIsotopeTable();
    ASSERT_TRUE(LoadIsotopeText(FixtureTable(), *Global_here::Isotope));
    Global_here::IsotopeIndex = std::make_shared<const IsotopeNameIndex>(*Global_here::Isotope);

    window_ = std::make_shared<WatchedMain>();
    window_->Constructor(window_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_->Widget()));
    window_->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_->Widget()));
    ASSERT_TRUE(Line("EF_SpeciesEnter")->hasFocus());
  }

  void TearDown() override {
    if (window_) {
      // Every run of the solver, whatever started it, ended with the focus in the species field.
      for (const auto& [keyword, focusInSpecies] : window_->runsEnded)
        EXPECT_TRUE(focusInSpecies) << "a run with \"" << keyword.toStdString() << "\" left the focus elsewhere";
      EXPECT_TRUE(window_->OKtoActOnEFchanges);
    }
    // A test that expects a message takes it out of the list.
    for (const QString& message : messages) ADD_FAILURE() << "unexpected message: " << message.toStdString();
    window_.reset();
    ProgramState::TearDown();
  }

  WatchedMain& Window() const { return *window_; }
  Listbox& List() const { return window_->Control<Listbox>(QStringLiteral("LBspecies")); }
  QTableView* View() const { return qobject_cast<QTableView*>(List().Widget()); }
  EditField& Field(const char* name) const { return window_->Control<EditField>(QString::fromLatin1(name)); }
  QLineEdit* Line(const char* name) const { return qobject_cast<QLineEdit*>(Field(name).Widget()); }
  QString Shown(const char* name) const { return Line(name)->text(); }

  // The user types text into the species field and presses key. A user whose focus is elsewhere clicks the
  // field first; the caret then goes to the end of what is there.
  void EnterSpecies(const QString& text, Qt::Key key = Qt::Key_Return, Qt::KeyboardModifiers modifiers = {}) {
    QLineEdit* line = Line("EF_SpeciesEnter");
    if (!line->hasFocus()) QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, text);
    QTest::keyClick(line, key, modifiers);
  }

  // The user clicks a magnet-value field, which selects its whole text, types text over it (an empty text:
  // Backspace erases the selection) and presses key.
  void CommitField(const char* name, const QString& text, Qt::Key key = Qt::Key_Return,
                   Qt::KeyboardModifiers modifiers = {}) {
    TypeInField(name, text);
    QTest::keyClick(Line(name), key, modifiers);
  }
  void TypeInField(const char* name, const QString& text) {
    QLineEdit* line = Line(name);
    QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
    if (text.isEmpty()) QTest::keyClick(line, Qt::Key_Backspace);
    else QTest::keyClicks(line, text);
  }

  QRect CellRect(int row, int column) const { return View()->visualRect(View()->model()->index(row, column)); }

  // The user clicks the check box of a row's reference column.
  void ClickCheckBox(int row) const { calculator_test::ClickCheckBox(*View(), row); }

  // The user clicks a row's species cell, which selects the row.
  void ClickRow(int row) const { QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellRect(row, 1).center()); }

  QStringList ColumnTexts(int column) const {
    QStringList texts;
    for (int row = 0; row < List().ListCount(); ++row) texts << List().Cell(row, column);
    return texts;
  }
  bool Ticked(int row) const { return List().CellCheck(row, 3); }
  // The column-3 tag, the program's copy of the tick; fails the test when it is no Boolean.
  bool TickTag(int row) const {
    const platform::CellTagValue tag = List().CellTag(row, 3);
    EXPECT_TRUE(std::holds_alternative<bool>(tag)) << "row " << row;
    return std::holds_alternative<bool>(tag) && std::get<bool>(tag);
  }

  // Takes the recorded messages out, so that the test can compare them and the tear-down finds none left.
  std::vector<QString> TakeMessages() { return std::exchange(messages, {}); }

  std::shared_ptr<WatchedMain> window_;
};

}  // namespace calculator_test
