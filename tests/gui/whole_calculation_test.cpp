// One session at the window the program makes for itself (Main::Main()), with the program's own isotope file:
// two species, a reference, a field; what a user then reads off the window.
#include "calculator_fixture.h"
#include "program_state.h"

#include "isotope_table/isotope.h"
#include "platform/edit_field.h"
#include "platform/listbox.h"
#include "platform/text.h"
#include "species_window/main_window.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <QTest>

#include <variant>

namespace {

using WholeCalculation = ProgramState;

TEST_F(WholeCalculation, SpeciesReferenceAndFieldWithTheProgramsIsotopeFile) {
  QFile file(QStringLiteral(VELLORIN_SOURCE_DIR "/resources/Abundances.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  Global_here::CreateIsotopeTable();
  ASSERT_TRUE(LoadIsotopeText(QString::fromUtf8(file.readAll()), *Global_here::Isotope));

  const auto window = Main::Main();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
  window->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window->Widget()));
  const auto line = [&](const char* name) {
    return qobject_cast<QLineEdit*>(window->Control<platform::EditField>(QString::fromLatin1(name)).Widget());
  };
  auto& list = window->Control<platform::Listbox>(QStringLiteral("LBspecies"));
  auto* view = qobject_cast<QTableView*>(list.Widget());
  ASSERT_NE(view, nullptr);

  // The user types two species, each followed by Return, into the field that has the focus.
  ASSERT_TRUE(line("EF_SpeciesEnter")->hasFocus());
  QTest::keyClicks(line("EF_SpeciesEnter"), QStringLiteral("fe"));
  QTest::keyClick(line("EF_SpeciesEnter"), Qt::Key_Return);
  QTest::keyClicks(line("EF_SpeciesEnter"), QStringLiteral("c 15n"));
  QTest::keyClick(line("EF_SpeciesEnter"), Qt::Key_Return);

  // Ticks 56Fe's check box.
  calculator_test::ClickCheckBox(*view, 1);

  // Clicks the field and commits 3000 G.
  QTest::mouseClick(line("EF_BField"), Qt::LeftButton, {}, line("EF_BField")->rect().center());
  QTest::keyClicks(line("EF_BField"), QStringLiteral("3000"));
  QTest::keyClick(line("EF_BField"), Qt::Key_Return);

  EXPECT_EQ(list.Cell(0, 1), QStringLiteral("12C 15N"));
  EXPECT_EQ(list.Cell(0, 2), QStringLiteral("27.000"));
  EXPECT_EQ(list.Cell(0, 3), QStringLiteral("-28,935"));
  EXPECT_EQ(list.Cell(0, 4), QStringLiteral("-9,606"));
  EXPECT_EQ(list.Cell(1, 1), QStringLiteral("56Fe"));
  EXPECT_EQ(list.Cell(1, 2), QStringLiteral("55.935"));
  EXPECT_EQ(list.Cell(1, 3), QStringLiteral("------"));
  EXPECT_EQ(list.Cell(1, 4), QStringLiteral("------"));
  EXPECT_EQ(line("EF_BField")->text(), QStringLiteral("3000.0"));
  EXPECT_EQ(line("EF_Det5Mass")->text(), QStringLiteral("151.3"));
  EXPECT_EQ(line("EF_Radius")->text(), QStringLiteral("321.0"));
  EXPECT_TRUE(line("EF_SpeciesEnter")->hasFocus());
  EXPECT_TRUE(messages.empty());
}

using LongSpecies = calculator_test::Calculator;

TEST_F(LongSpecies, PastedAndTypedBeyondThirtyTwoThousandCharactersIsSummedWhole) {
  // State: 20000 carbon atoms, "c c ... c " (40000 characters), on the clipboard.
  QString atoms;
  atoms.reserve(40000);
  for (int i = 0; i < 20000; ++i) atoms += QStringLiteral("c ");
  QGuiApplication::clipboard()->setText(atoms);

  // Action: the user pastes them into the species field, types one more c, 40001 characters in all, and
  // presses Return.
  QLineEdit* line = Line("EF_SpeciesEnter");
  QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(line->text().size(), 40000);
  QTest::keyClick(line, Qt::Key_C);
  QTest::keyClick(line, Qt::Key_Return);

  // Expected: one row of all 20001 atoms, none cut off.
  ASSERT_EQ(List().ListCount(), 1);
  EXPECT_EQ(List().Cell(0, 1).count(QStringLiteral("12C")), 20001);
  EXPECT_EQ(List().Cell(0, 2).toStdString(), "240012.000");
  EXPECT_EQ(std::get<double>(List().CellTag(0, 2)), 20001 * calculator_test::kC12);
  EXPECT_TRUE(Shown("EF_SpeciesEnter").isEmpty());
}

}  // namespace
