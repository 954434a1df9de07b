// The reference row and the differences: ticking a row's check box makes it the one reference, every other
// row shows its mass difference in milli-u and, with a field and a radius, its deflection-voltage
// difference; Backspace in the list deletes the selected row.
#include "calculator_fixture.h"

#include <ostream>
#include <string>

namespace calculator_test {
namespace {

using ReferenceRow = Calculator;

TEST_F(ReferenceRow, TicksActAsRadioButtons) {
  for (const char* species : {"c", "13c", "fe"}) EnterSpecies(QString::fromLatin1(species));
  Window().calls.clear();

  // Action: tick 56Fe. Expected: it is the reference; the others show their distance from it, lighter ones
  // with a minus sign; no field is set, so no voltages.
  ClickCheckBox(2);
  EXPECT_TRUE(Ticked(2));
  EXPECT_TRUE(TickTag(2));
  EXPECT_FALSE(Ticked(0) || Ticked(1) || TickTag(0) || TickTag(1));
  EXPECT_EQ(Window().MassSelected, kFe56);
  EXPECT_EQ(ColumnTexts(3), (QStringList{"-44,000", "-42,997", "------"}));
  EXPECT_EQ(ColumnTexts(4), (QStringList{"", "", ""}));
  EXPECT_EQ(Window().calls, (std::vector<Call>{Differences(0, true), Solver("NewMassSelected", 1)}));
  EXPECT_TRUE(Line("EF_SpeciesEnter")->hasFocus());

  // Action: tick 12C. Expected: 56Fe's tick and tag are gone, 12C is the reference.
  Window().calls.clear();
  ClickCheckBox(0);
  EXPECT_TRUE(Ticked(0));
  EXPECT_TRUE(TickTag(0));
  EXPECT_FALSE(Ticked(1) || Ticked(2) || TickTag(1) || TickTag(2));
  EXPECT_EQ(Window().MassSelected, kC12);
  EXPECT_EQ(ColumnTexts(3), (QStringList{"------", "+1,003", "+44,000"}));
  EXPECT_EQ(Window().calls, (std::vector<Call>{Differences(0, true), Solver("NewMassSelected", 1)}));
}

TEST_F(ReferenceRow, UntickingTheReferenceIsUndone) {
  for (const char* species : {"c", "fe"}) EnterSpecies(QString::fromLatin1(species));
  CommitField("EF_BField", QStringLiteral("3000"));
  ClickCheckBox(1);
  const QStringList differences = ColumnTexts(3);
  const QStringList voltages = ColumnTexts(4);
  Window().calls.clear();

  // Action: click the reference's ticked box.
  ClickCheckBox(1);
  // Expected: ticked again at once; nothing recalculated, no text, value or focus changed.
  EXPECT_TRUE(Ticked(1));
  EXPECT_TRUE(TickTag(1));
  EXPECT_FALSE(Ticked(0));
  EXPECT_TRUE(Window().calls.empty());
  EXPECT_EQ(ColumnTexts(3), differences);
  EXPECT_EQ(ColumnTexts(4), voltages);
  EXPECT_EQ(Window().MassSelected, kFe56);
  EXPECT_TRUE(View()->hasFocus());
}

TEST_F(ReferenceRow, EqualMassShowsZeroAndNewRowsGetTheirDifferenceAtOnce) {
  for (const char* species : {"c", "13c"}) EnterSpecies(QString::fromLatin1(species));
  ClickCheckBox(1);
  Window().calls.clear();

  // Action: enter the reference's species again, and a lighter and a heavier one.
  for (const char* species : {"13c", "n", "c"}) EnterSpecies(QString::fromLatin1(species));

  // Expected: each new row arrives unticked with its difference; an equal mass shows exactly "0".
  EXPECT_EQ(ColumnTexts(1), (QStringList{"12C", "12C", "13C", "13C", "14N"}));
  EXPECT_EQ(ColumnTexts(3), (QStringList{"-1,003", "-1,003", "------", "0", "+1,000"}));
  EXPECT_EQ(List().ListCount(), 5);
  int ticked = 0;
  for (int row = 0; row < List().ListCount(); ++row) ticked += Ticked(row) ? 1 : 0;
  EXPECT_EQ(ticked, 1);
  EXPECT_TRUE(Ticked(2));
  EXPECT_EQ(Window().MassSelected, kC13);
  EXPECT_EQ(Window().calls.size(), 6u);  // per row: the differences, then the solver inside them
}

TEST_F(ReferenceRow, VoltagesNeedAFieldAndARadius) {
  for (const char* species : {"c", "fe"}) EnterSpecies(QString::fromLatin1(species));
  ClickCheckBox(1);
  // No field: the voltage column stays empty.
  EXPECT_EQ(ColumnTexts(4), (QStringList{"", ""}));

  // A field of 3000 G: the radius follows, and every row gets its voltage, the reference "------".
  CommitField("EF_BField", QStringLiteral("3000"));
  EXPECT_EQ(Shown("EF_Radius"), QStringLiteral("321.2"));
  EXPECT_EQ(ColumnTexts(4), (QStringList{"-16,914", "------"}));
}

// Once the field or the radius is no longer set, no voltage can be worked out: the voltage column is empty
// in every row, at once and after every later calculation, until both are set again. Each case clears the
// one value and then the other, so that no later calculation can work the first out again.
struct UnsetCase {
  const char* name;
  const char* firstField;
  const char* firstEntry;
  const char* secondField;
  const char* secondEntry;
};
void PrintTo(const UnsetCase& c, std::ostream* os) { *os << c.name; }

class UnsetMagnet : public Calculator, public ::testing::WithParamInterface<UnsetCase> {};

TEST_P(UnsetMagnet, LeavesNoVoltageStanding) {
  const UnsetCase& c = GetParam();
  for (const char* species : {"c", "n", "fe"}) EnterSpecies(QString::fromLatin1(species));
  ClickCheckBox(2);
  CommitField("EF_BField", QStringLiteral("3000"));
  ASSERT_EQ(ColumnTexts(4), (QStringList{"-16,914", "-15,744", "------"}));
  const QStringList none{"", "", ""};

  CommitField(c.firstField, QString::fromLatin1(c.firstEntry));
  EXPECT_EQ(ColumnTexts(4), none) << "after the first entry";
  CommitField(c.secondField, QString::fromLatin1(c.secondEntry));
  ASSERT_EQ(Window().BField, 0.0);
  ASSERT_EQ(Window().Radius, 0.0);
  EXPECT_EQ(ColumnTexts(4), none) << "after the second entry";

  ClickCheckBox(0);  // 12C becomes the reference
  EXPECT_EQ(ColumnTexts(3), (QStringList{"------", "+2,003", "+44,000"}));
  EXPECT_EQ(ColumnTexts(4), none) << "after a new reference";

  EnterSpecies(QStringLiteral("13c"));
  EXPECT_EQ(ColumnTexts(1), (QStringList{"12C", "13C", "14N", "56Fe"}));
  EXPECT_EQ(ColumnTexts(4), (QStringList{"", "", "", ""})) << "after an added species";

  ClickRow(3);
  QTest::keyClick(View(), Qt::Key_Backspace);
  EXPECT_EQ(ColumnTexts(1), (QStringList{"12C", "13C", "14N"}));
  EXPECT_EQ(ColumnTexts(4), none) << "after a deleted row";

  // The field set again: voltages against the current reference.
  CommitField("EF_BField", QStringLiteral("3000"));
  EXPECT_EQ(ColumnTexts(4), (QStringList{"------", "+597", "+1,170"}));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UnsetMagnet,
    ::testing::Values(UnsetCase{"RadiusZeroThenFieldZero", "EF_Radius", "0", "EF_BField", "0"},
                      UnsetCase{"FieldZeroThenRadiusZero", "EF_BField", "0", "EF_Radius", "0"},
                      UnsetCase{"Det5MassZeroThenRadiusZero", "EF_Det5Mass", "0", "EF_Radius", "0"},
                      UnsetCase{"EmptyFieldThenEmptyRadius", "EF_BField", "", "EF_Radius", ""}),
    RowName<UnsetCase>);

TEST_F(ReferenceRow, TwoTickedRowsAreReportedAndChangeNothing) {
  for (const char* species : {"c", "fe"}) EnterSpecies(QString::fromLatin1(species));
  ClickCheckBox(1);
  CommitField("EF_BField", QStringLiteral("3000"));
  // State: a second tick, set by the program itself, which no user's click can make.
  List().SetCellCheck(0, 3, true);
  const QStringList differences = ColumnTexts(3);
  const QStringList voltages = ColumnTexts(4);
  Window().calls.clear();

  // Action: enter another species.
  EnterSpecies(QStringLiteral("n"));

  // Expected: the message, once; no cell, value or magnet setting changed, no solver run; the entry still
  // went in and the list is sorted.
  EXPECT_EQ(TakeMessages(), (std::vector<QString>{QStringLiteral("error in calculate differences")}));
  EXPECT_EQ(Window().calls, (std::vector<Call>{Differences(0, true)}));
  EXPECT_EQ(ColumnTexts(1), (QStringList{"12C", "14N", "56Fe"}));
  EXPECT_EQ(ColumnTexts(3), (QStringList{differences[0], "", differences[1]}));
  EXPECT_EQ(ColumnTexts(4), (QStringList{voltages[0], "", voltages[1]}));
  EXPECT_EQ(Window().MassSelected, kFe56);
  EXPECT_EQ(Shown("EF_BField"), QStringLiteral("3000.0"));
  EXPECT_EQ(Shown("EF_SpeciesEnter"), QString());
}

TEST_F(ReferenceRow, BackspaceDeletesTheSelectedRowAndRecalculates) {
  for (const char* species : {"c", "13c", "fe"}) EnterSpecies(QString::fromLatin1(species));
  ClickCheckBox(2);
  Window().calls.clear();

  // Action: select 12C and press Backspace.
  ClickRow(0);
  ASSERT_TRUE(View()->hasFocus());
  QTest::keyClick(View(), Qt::Key_Backspace);

  // Expected: 12C is gone, the others are recalculated against 56Fe, and the focus is back in the species field.
  EXPECT_EQ(ColumnTexts(1), (QStringList{"13C", "56Fe"}));
  EXPECT_EQ(ColumnTexts(3), (QStringList{"-42,997", "------"}));
  EXPECT_EQ(Window().calls, (std::vector<Call>{Differences(0, true), Solver("NewMassSelected", 1)}));
  EXPECT_TRUE(Line("EF_SpeciesEnter")->hasFocus());
}

TEST_F(ReferenceRow, DeletingTheReferenceEmptiesTheDifferencesAndKeepsTheMagnetSetting) {
  for (const char* species : {"c", "fe"}) EnterSpecies(QString::fromLatin1(species));
  ClickCheckBox(1);
  CommitField("EF_BField", QStringLiteral("3000"));
  Window().calls.clear();

  ClickRow(1);
  QTest::keyClick(View(), Qt::Key_Backspace);

  EXPECT_EQ(ColumnTexts(1), (QStringList{"12C"}));
  EXPECT_EQ(ColumnTexts(3), (QStringList{""}));
  EXPECT_EQ(ColumnTexts(4), (QStringList{""}));
  EXPECT_EQ(Window().MassSelected, 0.0);
  EXPECT_EQ(Window().calls, (std::vector<Call>{Differences(0, true), Solver("NoMassSelected", 1)}));
  EXPECT_EQ(Shown("EF_BField"), QStringLiteral("3000.0"));
  EXPECT_EQ(Shown("EF_Det5Mass"), QStringLiteral("151.3"));
  EXPECT_EQ(Shown("EF_Radius"), QStringLiteral("321.2"));

  // The last row goes too: the list is empty.
  ClickRow(0);
  QTest::keyClick(View(), Qt::Key_Backspace);
  EXPECT_EQ(List().ListCount(), 0);
}

struct ListKeyCase {
  const char* name;
  bool selectRow;
  Qt::Key key;
};
void PrintTo(const ListKeyCase& c, std::ostream* os) { *os << c.name; }

class ListKey : public Calculator, public ::testing::WithParamInterface<ListKeyCase> {};

TEST_P(ListKey, DeletesNothing) {
  for (const char* species : {"c", "fe"}) EnterSpecies(QString::fromLatin1(species));
  Window().calls.clear();
  if (GetParam().selectRow) ClickRow(1);
  else View()->setFocus();
  ASSERT_EQ(List().SelCount(), GetParam().selectRow ? 1 : 0);

  QTest::keyClick(View(), GetParam().key);

  EXPECT_EQ(ColumnTexts(1), (QStringList{"12C", "56Fe"}));
  EXPECT_TRUE(Window().calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, ListKey,
                         ::testing::Values(ListKeyCase{"BackspaceWithNoRowSelected", false, Qt::Key_Backspace},
                                           ListKeyCase{"Delete", true, Qt::Key_Delete},
                                           ListKeyCase{"Escape", true, Qt::Key_Escape}),
                         RowName<ListKeyCase>);

}  // namespace
}  // namespace calculator_test
