// Species entry: a species typed into the species field and committed with Return, keypad Enter or Tab
// becomes a row of the list, in mass order; other keys only edit the text.
#include "calculator_fixture.h"

#include <QFontMetricsF>
#include <QSignalSpy>

#include <ostream>
#include <string>

namespace calculator_test {
namespace {

using SpeciesEntry = Calculator;

struct CommitKeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
void PrintTo(const CommitKeyCase& c, std::ostream* os) { *os << c.name; }

class CommitKey : public Calculator, public ::testing::WithParamInterface<CommitKeyCase> {};

TEST_P(CommitKey, AddsTheRowRefreshesTheDifferencesAndClearsTheField) {
  const QSignalSpy returns(Line("EF_SpeciesEnter"), &QLineEdit::returnPressed);
  // Action: type "c 15n" and commit.
  EnterSpecies(QStringLiteral("c 15n"), GetParam().key, GetParam().modifiers);

  // Expected: one row with the species, its mass as text, key and tag, the tick's tag false, no tick.
  ASSERT_EQ(List().ListCount(), 1);
  EXPECT_EQ(List().Cell(0, 1), QStringLiteral("12C 15N"));
  EXPECT_EQ(List().Cell(0, 2), QStringLiteral("27.000"));
  EXPECT_EQ(List().Cell(0, 0), QStringLiteral("00027.000"));
  const platform::CellTagValue mass = List().CellTag(0, 2);
  ASSERT_TRUE(std::holds_alternative<double>(mass));
  EXPECT_DOUBLE_EQ(std::get<double>(mass), kC12 + kN15);
  EXPECT_FALSE(TickTag(0));
  EXPECT_FALSE(Ticked(0));
  EXPECT_EQ(List().Cell(0, 3), QString());
  EXPECT_EQ(List().Cell(0, 4), QString());
  // The differences were worked out once, while the new row was still the last one and the field still held
  // the entry; with no reference they only refreshed the magnet-value fields. Then the field was cleared.
  EXPECT_EQ(Window().calls, (std::vector<Call>{Differences(0, true), Solver("NoMassSelected", 1)}));
  EXPECT_EQ(Window().seen, (std::vector<SeenByDifferences>{{QStringLiteral("12C 15N"), QStringLiteral("c 15n")}}));
  EXPECT_EQ(Shown("EF_SpeciesEnter"), QString());
  // The key was the handler's: the field did not act on it, and Tab did not move the focus on.
  EXPECT_EQ(returns.count(), 0);
  EXPECT_TRUE(Line("EF_SpeciesEnter")->hasFocus());
  EXPECT_EQ(Window().MassSelected, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Keys, CommitKey,
                         ::testing::Values(CommitKeyCase{"Return", Qt::Key_Return, Qt::NoModifier},
                                           CommitKeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
                                           CommitKeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier}),
                         RowName<CommitKeyCase>);

struct EditKeyCase {
  const char* name;
  const char* typed;
  Qt::Key key;
  const char* expected;  // the field's text afterwards
};
void PrintTo(const EditKeyCase& c, std::ostream* os) { *os << c.name; }

class EditingKey : public Calculator, public ::testing::WithParamInterface<EditKeyCase> {};

TEST_P(EditingKey, OnlyEditsTheText) {
  const EditKeyCase& c = GetParam();
  EnterSpecies(QString::fromLatin1(c.typed), c.key);
  EXPECT_EQ(Shown("EF_SpeciesEnter"), QString::fromLatin1(c.expected));
  EXPECT_EQ(List().ListCount(), 0);
  EXPECT_TRUE(Window().calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, EditingKey,
                         ::testing::Values(EditKeyCase{"Letter", "c 15", Qt::Key_N, "c 15n"},
                                           EditKeyCase{"Digit", "c 1", Qt::Key_5, "c 15"},
                                           EditKeyCase{"Backspace", "c 15n", Qt::Key_Backspace, "c 15"},
                                           EditKeyCase{"Left", "c 15n", Qt::Key_Left, "c 15n"},
                                           EditKeyCase{"Escape", "c 15n", Qt::Key_Escape, "c 15n"}),
                         RowName<EditKeyCase>);

TEST_F(SpeciesEntry, NewRowsStandInMassOrderAndMayRepeat) {
  for (const char* species : {"fe", "c", "n", "fe", "13c"}) EnterSpecies(QString::fromLatin1(species));
  EXPECT_EQ(ColumnTexts(1), (QStringList{"12C", "13C", "14N", "56Fe", "56Fe"}));
  EXPECT_EQ(ColumnTexts(2), (QStringList{"12.000", "13.003", "14.003", "56.000", "56.000"}));
  EXPECT_EQ(ColumnTexts(0), (QStringList{"00012.000", "00013.003", "00014.003", "00056.000", "00056.000"}));
  for (int row = 0; row < List().ListCount(); ++row) EXPECT_FALSE(Ticked(row)) << "row " << row;
  EXPECT_EQ(Window().calls.size(), 10u);  // a difference calculation and its solver run per row
}

TEST_F(SpeciesEntry, UnrecognisedTokensAreDroppedAndTheFieldStillCleared) {
  EnterSpecies(QStringLiteral("c xx o"));
  EXPECT_EQ(ColumnTexts(1), (QStringList{"12C 16O"}));
  EXPECT_DOUBLE_EQ(std::get<double>(List().CellTag(0, 2)), kC12 + kO16);
  EXPECT_EQ(Shown("EF_SpeciesEnter"), QString());
}

TEST_F(SpeciesEntry, MassesStandOnOneDecimalPoint) {
  EnterSpecies(QStringLiteral("c"));
  EnterSpecies(QStringLiteral("54fe"));
  EnterSpecies(QStringLiteral("c 15n"));
  Window().painted.clear();
  View()->viewport()->grab();

  // Each mass cell puts its point 35 pixels in from the cell's right edge, whatever the number's width.
  const QFontMetricsF metrics(View()->font());
  int checked = 0;
  for (const TextPaint& paint : Window().painted) {
    if (paint.column != 2) continue;
    const QString text = List().Cell(paint.row, 2);
    const double point = paint.x + metrics.horizontalAdvance(text.left(text.indexOf(QLatin1Char('.'))));
    EXPECT_NEAR(point, paint.width - 35, 1.0) << text.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

// Entries in which nothing is recognised.
struct NothingCase {
  const char* name;
  const char* typed;
};
void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class NothingRecognised : public Calculator, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(NothingRecognised, AddsNoRowKeepsTheTextAndStillSorts) {
  // State: rows that stand out of mass order (the list alone put them there, as no entry would).
  for (const auto& [species, mass] : {std::pair{"56Fe", kFe56}, std::pair{"12C", kC12}, std::pair{"14N", kN14}}) {
    List().AddRow(QString());
    List().SetCell(List().LastIndex(), 0, platform::Format(mass, QStringLiteral("00000.000")));
    List().SetCell(List().LastIndex(), 1, QString::fromLatin1(species));
    List().SetCellTag(List().LastIndex(), 2, mass);
    List().SetCellTag(List().LastIndex(), 3, false);
  }
  // Action: commit an entry that names nothing in the table.
  EnterSpecies(QString::fromLatin1(GetParam().typed));
  // Expected: no row and no calculation, the text stays; the rows are sorted all the same.
  EXPECT_EQ(ColumnTexts(1), (QStringList{"12C", "14N", "56Fe"}));
  EXPECT_EQ(Shown("EF_SpeciesEnter"), QString::fromLatin1(GetParam().typed));
  EXPECT_TRUE(Window().calls.empty());
  EXPECT_TRUE(Line("EF_SpeciesEnter")->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Entries, NothingRecognised,
                         ::testing::Values(NothingCase{"Empty", ""}, NothingCase{"Spaces", "   "},
                                           NothingCase{"UnknownElement", "xx"},
                                           NothingCase{"UnknownMassNumber", "15c"}),
                         RowName<NothingCase>);

}  // namespace
}  // namespace calculator_test
