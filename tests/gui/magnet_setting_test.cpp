// The magnet setting: field, radius and detector-5 mass committed in their fields with Return, keypad Enter
// or Tab, kept consistent with each other and with the reference mass; the gate that keeps the solver and
// the difference calculation from calling each other more than once; clicks in the fields; the exit-slit
// popup.
#include "calculator_fixture.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

namespace calculator_test {
namespace {

// The three fields as a user sees them: field, detector-5 mass, radius.
struct Shows {
  QString field, det5, radius;
  bool operator==(const Shows&) const = default;
};
void PrintTo(const Shows& s, std::ostream* os) {
  *os << "{field \"" << s.field.toStdString() << "\", det5 \"" << s.det5.toStdString() << "\", radius \""
      << s.radius.toStdString() << "\"}";
}

class MagnetFields : public Calculator {
 protected:
  Shows Showing() const { return {Shown("EF_BField"), Shown("EF_Det5Mass"), Shown("EF_Radius")}; }
  // Enters 12C and 56Fe and ticks 56Fe as the reference.
  void TickIronReference() {
    EnterSpecies(QStringLiteral("c"));
    EnterSpecies(QStringLiteral("fe"));
    ClickCheckBox(1);
    ASSERT_EQ(Window().MassSelected, kFe56);
  }
};

TEST_F(MagnetFields, FieldWithoutReferenceGivesTheDetector5MassOnly) {
  CommitField("EF_BField", QStringLiteral("3000"));
  EXPECT_EQ(Showing(), (Shows{"3000.0", "151.3", ""}));
  EXPECT_EQ(Window().BField, 3000.0);
  EXPECT_NEAR(Window().Det5Mass, 151.313, 0.001);
  EXPECT_EQ(Window().Radius, 0.0);
  EXPECT_EQ(Window().calls, (std::vector<Call>{Solver("BField")}));
}

// A commit with a 56 u reference ticked: the branch's values, one difference calculation inside the run
// (with the gate closed, so it runs no solver of its own), and voltages from the values just stored.
struct WorkedCase {
  const char* name;
  const char* field;
  const char* entry;
  Shows expected;
  QStringList voltages;  // 12C, then the reference 56Fe
};
void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.name; }

class WorkedSetting : public MagnetFields, public ::testing::WithParamInterface<WorkedCase> {};

TEST_P(WorkedSetting, WithAReferenceFollowsTheEntry) {
  const WorkedCase& c = GetParam();
  TickIronReference();
  Window().calls.clear();

  CommitField(c.field, QString::fromLatin1(c.entry));

  EXPECT_EQ(Showing(), c.expected);
  const char* keyword = c.field + 3;  // the field's name without "EF_"
  EXPECT_EQ(Window().calls, (std::vector<Call>{Solver(keyword), Differences(1, false)}));
  EXPECT_EQ(ColumnTexts(4), c.voltages);
  EXPECT_EQ(ColumnTexts(3), (QStringList{"-44,000", "------"}));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WorkedSetting,
    ::testing::Values(
        WorkedCase{"Radius500", "EF_Radius", "500", {"1927.3", "62.4", "500.0"}, {"-26,328", "------"}},
        WorkedCase{"Field3000", "EF_BField", "3000", {"3000.0", "151.3", "321.2"}, {"-16,914", "------"}},
        WorkedCase{"Det5Mass100", "EF_Det5Mass", "100", {"2438.8", "100.0", "395.1"}, {"-20,805", "------"}}),
    RowName<WorkedCase>);

// Entries that are no usable value clear what they name: the field and the detector-5 mass together, or the
// radius alone. Such a clearing works out no differences, but the voltages of the old setting go at once.
struct ClearingCase {
  const char* name;
  const char* entry;
};
void PrintTo(const ClearingCase& c, std::ostream* os) { *os << c.name; }

struct FieldCase {
  const char* name;
  const char* field;
  Shows expected;  // from a field of 3000 G with a 56 u reference
  double bField, det5Mass, radius;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ClearingEntry : public MagnetFields,
                      public ::testing::WithParamInterface<std::tuple<FieldCase, ClearingCase>> {};

TEST_P(ClearingEntry, EmptiesWhatItNames) {
  const auto& [field, entry] = GetParam();
  TickIronReference();
  CommitField("EF_BField", QStringLiteral("3000"));
  ASSERT_EQ(Showing(), (Shows{"3000.0", "151.3", "321.2"}));
  const double radius = Window().Radius;
  Window().calls.clear();

  CommitField(field.field, QString::fromLatin1(entry.entry));

  EXPECT_EQ(Showing(), field.expected);
  EXPECT_EQ(Window().BField, field.bField);
  EXPECT_NEAR(Window().Det5Mass, field.det5Mass, 0.001);
  EXPECT_EQ(Window().Radius, field.radius < 0 ? radius : field.radius);
  EXPECT_EQ(Window().calls, (std::vector<Call>{Solver(field.field + 3)}));
  EXPECT_EQ(ColumnTexts(3), (QStringList{"-44,000", "------"}));
  EXPECT_EQ(ColumnTexts(4), (QStringList{"", ""}));
  EXPECT_EQ(Window().MassSelected, kFe56);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ClearingEntry,
    ::testing::Combine(
        // A radius of -1 here stands for "the radius as it was".
        ::testing::Values(FieldCase{"Field", "EF_BField", {"", "", "321.2"}, 0.0, 0.0, -1},
                          FieldCase{"Det5Mass", "EF_Det5Mass", {"", "", "321.2"}, 0.0, 0.0, -1},
                          FieldCase{"Radius", "EF_Radius", {"3000.0", "151.3", ""}, 3000.0, 151.313, 0.0}),
        ::testing::Values(ClearingCase{"Empty", ""}, ClearingCase{"Zero", "0"}, ClearingCase{"Negative", "-5"},
                          ClearingCase{"NoNumber", "abc"}, ClearingCase{"NotFinite", "1e999"})),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name; });

// A radius entered with no reference is only stored; a reference ticked later takes the field if there is
// one, else the stored radius gives the field.
struct LaterReferenceCase {
  const char* name;
  const char* field;
  const char* radius;
  Shows beforeTick, afterTick;
};
void PrintTo(const LaterReferenceCase& c, std::ostream* os) { *os << c.name; }

class LaterReference : public MagnetFields, public ::testing::WithParamInterface<LaterReferenceCase> {};

TEST_P(LaterReference, SolvesForTheNewReference) {
  const LaterReferenceCase& c = GetParam();
  EnterSpecies(QStringLiteral("c"));
  EnterSpecies(QStringLiteral("fe"));
  if (*c.field != '\0') CommitField("EF_BField", QString::fromLatin1(c.field));
  Window().calls.clear();

  CommitField("EF_Radius", QString::fromLatin1(c.radius));
  EXPECT_EQ(Showing(), c.beforeTick);
  EXPECT_EQ(Window().calls, (std::vector<Call>{Solver("Radius")}));

  ClickCheckBox(1);
  EXPECT_EQ(Showing(), c.afterTick);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LaterReference,
    ::testing::Values(LaterReferenceCase{"FieldTakesPrecedence", "3000", "400", {"3000.0", "151.3", "400.0"},
                                         {"3000.0", "151.3", "321.2"}},
                      LaterReferenceCase{"StoredRadiusGivesTheField", "", "500", {"", "", "500.0"},
                                         {"1927.3", "62.4", "500.0"}}),
    RowName<LaterReferenceCase>);

struct CommitKeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int returnPressed;        // how often the field itself acted on Return or Enter
  const char* focusAfter;   // where the focus is once the field has handled the key too
};
void PrintTo(const CommitKeyCase& c, std::ostream* os) { *os << c.name; }

class MagnetCommitKey : public MagnetFields, public ::testing::WithParamInterface<CommitKeyCase> {};

TEST_P(MagnetCommitKey, RunsTheSolverAndPassesTheKeyOn) {
  const CommitKeyCase& c = GetParam();
  TypeInField("EF_BField", QStringLiteral("3000"));
  const QSignalSpy returns(Line("EF_BField"), &QLineEdit::returnPressed);

  QTest::keyClick(Line("EF_BField"), c.key, c.modifiers);

  EXPECT_EQ(Window().calls, (std::vector<Call>{Solver("BField")}));
  EXPECT_EQ(Showing(), (Shows{"3000.0", "151.3", ""}));
  // The solver moved the focus to the species field; then the field got the key as well: Return and Enter
  // it takes as a return press, Tab moves the focus on from where it now is.
  EXPECT_EQ(returns.count(), c.returnPressed);
  EXPECT_TRUE(Line(c.focusAfter)->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MagnetCommitKey,
    ::testing::Values(CommitKeyCase{"Return", Qt::Key_Return, Qt::NoModifier, 1, "EF_SpeciesEnter"},
                      CommitKeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 1, "EF_SpeciesEnter"},
                      CommitKeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, 0, "EF_Radius"}),
    RowName<CommitKeyCase>);

TEST_F(MagnetFields, OtherKeysOnlyEdit) {
  CommitField("EF_BField", QStringLiteral("3000"));
  Window().calls.clear();

  // Typing, Backspace and Escape in a field change no value and no other field.
  TypeInField("EF_BField", QStringLiteral("4500"));
  QTest::keyClick(Line("EF_BField"), Qt::Key_Backspace);
  QTest::keyClick(Line("EF_BField"), Qt::Key_Escape);
  EXPECT_EQ(Shown("EF_BField"), QStringLiteral("450"));
  EXPECT_EQ(Shown("EF_Det5Mass"), QStringLiteral("151.3"));
  EXPECT_EQ(Window().BField, 3000.0);
  EXPECT_TRUE(Window().calls.empty());
  EXPECT_TRUE(Line("EF_BField")->hasFocus());
}

TEST_F(MagnetFields, ARunRewritesTextThatWasNotCommitted) {
  CommitField("EF_BField", QStringLiteral("3000"));
  TypeInField("EF_Radius", QStringLiteral("77"));
  // A species entry runs the solver through the differences: the radius typed and not committed goes.
  EnterSpecies(QStringLiteral("c"));
  EXPECT_EQ(Showing(), (Shows{"3000.0", "151.3", ""}));
  EXPECT_EQ(Window().Radius, 0.0);
}

TEST_F(MagnetFields, CommittingAnUneditedFieldReadsBackItsOneDecimalText) {
  TickIronReference();
  CommitField("EF_Radius", QStringLiteral("500"));
  ASSERT_NEAR(Window().BField, 1927.263, 0.001);

  // Action: click the field, which selects "1927.3", and press Return without typing.
  QTest::mouseClick(Line("EF_BField"), Qt::LeftButton, {}, Line("EF_BField")->rect().center());
  QTest::keyClick(Line("EF_BField"), Qt::Key_Return);

  // Expected: the field is now the rounded 1927.3 G, and the radius and the detector-5 mass follow from it.
  EXPECT_EQ(Window().BField, 1927.3);
  EXPECT_NEAR(Window().Radius, 499.990, 0.001);
  EXPECT_EQ(Showing(), (Shows{"1927.3", "62.5", "500.0"}));
}

TEST_F(MagnetFields, ClickSelectsTheWholeTextWithNoCaretPlaced) {
  TickIronReference();
  CommitField("EF_BField", QStringLiteral("3000"));
  for (const char* name : {"EF_BField", "EF_Det5Mass", "EF_Radius"}) {
    SCOPED_TRACE(name);
    QLineEdit* line = Line(name);
    ASSERT_FALSE(line->hasFocus());
    // A press and a release in the middle of the text.
    QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
    EXPECT_TRUE(line->hasFocus());
    EXPECT_EQ(Field(name).SelectionStart(), 0);
    EXPECT_EQ(Field(name).SelectionLength(), line->text().size());
    EXPECT_EQ(line->selectedText(), line->text());
    EXPECT_FALSE(line->text().isEmpty());
    EnterSpecies(QString());  // back to the species field, as a user's next entry would be
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(MagnetFields, KeysComputeNothingWhileTheGateIsClosed) {
  // State: a run is under way (as the solver has it while it works).
  Window().OKtoActOnEFchanges = false;
  // Action: commit an entry. Expected: nothing computed; the key still reached the field, which kept the text.
  TypeInField("EF_BField", QStringLiteral("3000"));
  const QSignalSpy returns(Line("EF_BField"), &QLineEdit::returnPressed);
  QTest::keyClick(Line("EF_BField"), Qt::Key_Return);
  EXPECT_EQ(returns.count(), 1);
  EXPECT_TRUE(Window().calls.empty());
  EXPECT_EQ(Window().BField, 0.0);
  EXPECT_EQ(Shown("EF_BField"), QStringLiteral("3000"));
  EXPECT_TRUE(Line("EF_BField")->hasFocus());
  Window().OKtoActOnEFchanges = true;
}

TEST_F(MagnetFields, EachCalculationCallsTheOtherAtMostOnce) {
  // From the species entry with a reference: differences, then one solver run that starts none.
  TickIronReference();
  CommitField("EF_BField", QStringLiteral("3000"));
  Window().calls.clear();
  EnterSpecies(QStringLiteral("n"));
  EXPECT_EQ(Window().calls, (std::vector<Call>{Differences(0, true), Solver("NewMassSelected", 1)}));

  // From a field with a reference: one solver run and, inside it with the gate closed, one difference
  // calculation that runs no solver.
  Window().calls.clear();
  CommitField("EF_Det5Mass", QStringLiteral("100"));
  EXPECT_EQ(Window().calls, (std::vector<Call>{Solver("Det5Mass"), Differences(1, false)}));
  EXPECT_TRUE(Window().OKtoActOnEFchanges);
}

TEST_F(MagnetFields, GateOpensAgainWhenAnErrorLeavesARun) {
  TickIronReference();
  Window().beforeDifferences = [] { throw std::runtime_error("a failing control"); };
  Line("EF_BField")->setText(QStringLiteral("3000"));
  EXPECT_THROW(Window().CalculateBField(QStringLiteral("BField")), std::runtime_error);
  EXPECT_TRUE(Window().OKtoActOnEFchanges);
  Window().beforeDifferences = nullptr;
  Window().runsEnded.clear();  // the run that failed never reached the focus change
}

TEST_F(MagnetFields, UnknownKeywordIsReportedThenTheFieldsAreRewritten) {
  CommitField("EF_BField", QStringLiteral("3000"));
  TypeInField("EF_BField", QStringLiteral("42"));
  Window().calls.clear();

  // No caller passes another keyword; the window's own method is called with one.
  Window().CalculateBField(QStringLiteral("Bfield"));

  EXPECT_EQ(TakeMessages(), (std::vector<QString>{QStringLiteral("calculateBfield: Error")}));
  EXPECT_EQ(Showing(), (Shows{"3000.0", "151.3", ""}));
  EXPECT_EQ(Window().BField, 3000.0);
  EXPECT_TRUE(Line("EF_SpeciesEnter")->hasFocus());
  EXPECT_TRUE(Window().OKtoActOnEFchanges);
}

// Entries at the ends of the double range give values that cannot all be worked out; none of them may show
// as "inf", "nan" or anything but a number.
struct ExtremeCase {
  const char* name;
  const char* field;
  const char* entry;
  bool noVoltages;  // the radius cannot be worked out, so no voltage can either
};
void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

class ExtremeEntry : public MagnetFields, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(ExtremeEntry, ShowsOnlyNumbers) {
  TickIronReference();
  CommitField("EF_BField", QStringLiteral("3000"));
  CommitField(GetParam().field, QString::fromLatin1(GetParam().entry));
  if (GetParam().noVoltages) {
    EXPECT_EQ(ColumnTexts(4), (QStringList{"", ""}));
  }

  const QRegularExpression fieldText(QStringLiteral("^(\\d*\\.\\d)?$"));
  for (const char* name : {"EF_BField", "EF_Det5Mass", "EF_Radius"})
    EXPECT_TRUE(fieldText.match(Shown(name)).hasMatch()) << name << " shows " << Shown(name).toStdString();
  const QRegularExpression cellText(QStringLiteral("^([+-]\\d{1,3}(,\\d{3})*|0|------)?$"));
  for (int column : {3, 4})
    for (const QString& text : ColumnTexts(column))
      EXPECT_TRUE(cellText.match(text).hasMatch()) << "column " << column << " shows " << text.toStdString();
  for (double value : {Window().BField, Window().Det5Mass, Window().Radius}) EXPECT_TRUE(std::isfinite(value));
}

INSTANTIATE_TEST_SUITE_P(Entries, ExtremeEntry,
                         ::testing::Values(ExtremeCase{"HugeField", "EF_BField", "1e300", false},
                                           ExtremeCase{"TinyField", "EF_BField", "1e-305", true},
                                           ExtremeCase{"HugeRadius", "EF_Radius", "1e300", false},
                                           ExtremeCase{"TinyRadius", "EF_Radius", "1e-300", false},
                                           ExtremeCase{"HugeDet5Mass", "EF_Det5Mass", "1e300", false},
                                           ExtremeCase{"TinyDet5Mass", "EF_Det5Mass", "1e-300", false}),
                         RowName<ExtremeCase>);

// A value written into a magnet-value field is shown from its beginning. One too long for the field shows
// its first digits rather than its last, which would read as another number; one that fits looks as it would
// with the caret at either end.
struct FieldTextCase {
  const char* name;
  const char* field;
  const char* entry;
  const char* shown;
  bool tooLong;
};
void PrintTo(const FieldTextCase& c, std::ostream* os) { *os << c.name; }

class FieldText : public MagnetFields, public ::testing::WithParamInterface<FieldTextCase> {};

TEST_P(FieldText, ShowsItsBeginning) {
  const FieldTextCase& c = GetParam();
  CommitField(c.field, QString::fromLatin1(c.entry));
  QLineEdit* line = Line(c.field);
  ASSERT_EQ(line->text(), QString::fromLatin1(c.shown));
  ASSERT_FALSE(line->hasFocus());
  const int room = line->contentsRect().width();
  ASSERT_EQ(line->fontMetrics().horizontalAdvance(line->text()) > room, c.tooLong);

  const QImage shown = line->grab().toImage();  // painting brings the text's scroll up to date
  EXPECT_EQ(line->cursorPosition(), 0);
  if (c.tooLong) {
    // The caret before the first digit stands at the field's left end: nothing of the text is scrolled away.
    EXPECT_LT(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), room / 4);
  }

  line->setCursorPosition(static_cast<int>(line->text().size()));
  const QImage withCaretAtTheEnd = line->grab().toImage();
  EXPECT_EQ(shown == withCaretAtTheEnd, !c.tooLong);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FieldText,
    ::testing::Values(FieldTextCase{"LongField", "EF_BField", "1e12", "1000000000000.0", true},
                      FieldTextCase{"FittingField", "EF_BField", "3000", "3000.0", false},
                      FieldTextCase{"LongDet5Mass", "EF_Det5Mass", "1e12", "1000000000000.0", true},
                      FieldTextCase{"FittingDet5Mass", "EF_Det5Mass", "100", "100.0", false},
                      FieldTextCase{"LongRadius", "EF_Radius", "1e12", "1000000000000.0", true},
                      FieldTextCase{"FittingRadius", "EF_Radius", "500", "500.0", false}),
    RowName<FieldTextCase>);

TEST_F(MagnetFields, ExitSlitPopupOffersThreeWidthsAndTheChoiceEntersNothing) {
  auto& popup = Window().Control<platform::PopupMenu>(QStringLiteral("PM_ExitSlits"));
  ASSERT_EQ(popup.ListCount(), 3);
  // The micro sign is U+00B5, C2 B5 in UTF-8, with no space.
  EXPECT_EQ(popup.ItemText(0), QString::fromUtf8("80\xC2\xB5m"));
  EXPECT_EQ(popup.ItemText(1), QString::fromUtf8("50\xC2\xB5m"));
  EXPECT_EQ(popup.ItemText(2), QString::fromUtf8("25\xC2\xB5m"));
  EXPECT_EQ(popup.ListIndex(), 1);
  auto* combo = qobject_cast<QComboBox*>(popup.Widget());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("50\xC2\xB5m"));

  // Action: with a setting in place, the user picks 25 µm.
  TickIronReference();
  CommitField("EF_BField", QStringLiteral("3000"));
  const Shows before = Showing();
  const QStringList voltages = ColumnTexts(4);
  Window().calls.clear();
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  // Expected: chosen, and nothing else moved.
  EXPECT_EQ(popup.ListIndex(), 2);
  EXPECT_EQ(Showing(), before);
  EXPECT_EQ(ColumnTexts(4), voltages);
  EXPECT_TRUE(Window().calls.empty());
}

}  // namespace
}  // namespace calculator_test
