// The isotope reader on texts of the isotope file's format: records separated by CR, five TAB-separated
// fields, the first bad record stopping the load at its index. Then the main-isotope pass, and the real
// isotope file of the program with the parser on top of it.
#include "isotope_table/isotope.h"

#include "species_window/species_parser.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Z and A saturate at this value when a field holds a number beyond the int32 range, as the
// "BeyondInt32Saturates" row expects for "1e20".
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Records are split at CR only; an LF stays in the text of the record that follows it.
const QString kCR = QStringLiteral("\r");

// Joins five fields with TABs, e.g. Line("C", "6", "12", "12.0000000", "0.9893") gives
// "C\t6\t12\t12.0000000\t0.9893"; any field may be empty or not a number, so a row can vary one
// field at a time.
QString Line(const char* symbol, const char* z, const char* a, const char* mass, const char* abundance) {
  return QStringList{QString::fromUtf8(symbol), QString::fromUtf8(z), QString::fromUtf8(a),
                     QString::fromUtf8(mass), QString::fromUtf8(abundance)}
      .join(QLatin1Char('\t'));
}

// These three lines, in this order, read as kThreeRecords; "12.0000000" reads as 12.0.
const QString kC12 = Line("C", "6", "12", "12.0000000", "0.9893");
const QString kC13 = Line("C", "6", "13", "13.00335483534", "0.0107");
const QString kN14 = Line("N", "7", "14", "14.00307400425", "0.99636");

// Mass and abundance are compared exactly, so each expected double must equal the value the reader
// gets from the field's text.
struct Expected {
  const char* name;
  std::int32_t z;
  std::int32_t a;
  double mass;
  double abundance;
};

// The size is asserted first, so the loop never indexes past the end of a short table;
// SCOPED_TRACE names the record index in every failure.
void ExpectRecords(const IsotopeTable& table, const std::vector<Expected>& expected) {
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(table[i]->Name.toStdString(), expected[i].name);
    EXPECT_EQ(table[i]->Z, expected[i].z);
    EXPECT_EQ(table[i]->A, expected[i].a);
    EXPECT_EQ(table[i]->Mass, expected[i].mass);
    EXPECT_EQ(table[i]->Abundance, expected[i].abundance);
    EXPECT_FALSE(table[i]->Main);  // the reader leaves the main-isotope pass to its caller
  }
}

// Besides checking whole loads, BadRecord compares the A of each kept record with this list, so
// its rows must keep a prefix of kC12, kC13, kN14.
const std::vector<Expected> kThreeRecords = {
    {"C", 6, 12, 12.0, 0.9893}, {"C", 6, 13, 13.00335483534, 0.0107}, {"N", 7, 14, 14.00307400425, 0.99636}};

// ---- Reading records --------------------------------------------------------------------------------------

template <typename Case>
std::string RowName(const ::testing::TestParamInfo<Case>& info) {
  // The row name becomes part of the test name, so the names in one suite must be unique and made
  // of letters, digits and underscores only.
  return info.param.name;
}

// Texts that load whole: one record per line, in file order.
struct TextCase {
  const char* name;
  QString text;
  std::vector<Expected> records;
};
// A failing row is printed by its name rather than by the bytes of its text.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReadsRecords : public ::testing::TestWithParam<TextCase> {};

// std::nullopt from the reader means no record was bad.
TEST_P(ReadsRecords, OnePerLineInFileOrder) {
  const TextCase& c = GetParam();
  IsotopeTable table;
  EXPECT_EQ(ReadIsotopeRecords(c.text, table), std::nullopt);
  ExpectRecords(table, c.records);
}

// In the CR-LF row, each record after the first begins with the LF, which trimming removes from
// the symbol; in the LF-terminated row the LF follows the abundance, and only the leading number
// counts.
INSTANTIATE_TEST_SUITE_P(Texts, ReadsRecords, ::testing::Values(
    TextCase{"LastLineWithoutCr", kC12 + kCR + kC13 + kCR + kN14, kThreeRecords},
    TextCase{"TrailingCrClosesTheLastRecord", kC12 + kCR + kC13 + kCR + kN14 + kCR, kThreeRecords},
    TextCase{"SymbolIsTrimmedAndKeepsItsCase", Line("  fE \u00a0", "26", "56", "55.9", "0.9"),
             {{"fE", 26, 56, 55.9, 0.9}}},
    TextCase{"CrLfLinesWithTheLfTrimmedFromTheSymbol",
             kC12 + QStringLiteral("\r\n") + kC13 + QStringLiteral("\r\n") + kN14, kThreeRecords},
    // The LF trails the abundance, after its number.
    TextCase{"OneLfTerminatedLine", kC12 + QStringLiteral("\n"), {{"C", 6, 12, 12.0, 0.9893}}}),
    RowName<TextCase>);

// Fields 1 to 4 are read as the number with which they begin.
struct NumberCase {
  const char* name;
  const char* field;
  std::int32_t asInt32;  // as Z or A
  double asDouble;       // as mass or abundance
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberField : public ::testing::TestWithParam<NumberCase> {};

// One text goes into all four numeric fields, so a single row checks both the integer reading of Z
// and A and the double reading of mass and abundance.
TEST_P(NumberField, IsReadAsItsLeadingNumber) {
  const NumberCase& c = GetParam();
  IsotopeTable table;
  ASSERT_EQ(ReadIsotopeRecords(Line("X", c.field, c.field, c.field, c.field), table), std::nullopt);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0]->Z, c.asInt32);
  EXPECT_EQ(table[0]->A, c.asInt32);
  EXPECT_EQ(table[0]->Mass, c.asDouble);
  EXPECT_EQ(table[0]->Abundance, c.asDouble);
}

// Integers truncate towards zero ("-3.9" gives -3), "1.5e2" gives 150 for both, and a value too
// large for a double reads as 0 in all four fields.
INSTANTIATE_TEST_SUITE_P(Fields, NumberField, ::testing::Values(
    NumberCase{"Whole", "26", 26, 26.0},
    NumberCase{"FractionIsDropped", "26.7", 26, 26.7},
    NumberCase{"NegativeFractionTowardsZero", "-3.9", -3, -3.9},
    NumberCase{"TextAfterTheNumber", "12abc", 12, 12.0},
    NumberCase{"NotANumber", "abc", 0, 0.0},
    NumberCase{"Empty", "", 0, 0.0},
    NumberCase{"LeadingBlanks", "  14", 14, 14.0},
    NumberCase{"Exponent", "1.5e2", 150, 150.0},
    NumberCase{"BeyondInt32Saturates", "1e20", kInt32Max, 1e20},
    NumberCase{"TooLargeForADouble", "1e999", 0, 0.0}),
    RowName<NumberCase>);

// A record without exactly five fields stops the load: its index is returned, the records before it stay.
struct BadTextCase {
  const char* name;
  QString text;
  // Zero-based index of the first bad record, which is also the number of records kept before it
  // in these rows.
  int badLine;
  std::size_t recordsKept;
};
void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.name; }

class BadRecord : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(BadRecord, StopsTheLoadAtItsIndex) {
  const BadTextCase& c = GetParam();
  IsotopeTable table;
  EXPECT_EQ(ReadIsotopeRecords(c.text, table), std::optional<int>(c.badLine));
  ASSERT_EQ(table.size(), c.recordsKept);
  // Only A is compared, which is enough to tell the three lines of kThreeRecords apart.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i]->A, kThreeRecords[i].a);
}

// Four fields and six fields: one short and one over the required five.
const QString kFourFields = QStringLiteral("C\t6\t12\t12.0");
const QString kSixFields = QStringLiteral("C\t6\t12\t12.0\t0.9893\t1");

// A trailing CR closes the last record, but an empty part before it is a blank record: kC12 CR
// kC13 CR CR splits into C12, C13, blank, so index 2 is bad. With CR-LF endings, the text after
// the final CR is a lone "\n", one field, at index 3. In the LF-only file, the fields of both
// lines join into one record of nine fields.
INSTANTIATE_TEST_SUITE_P(Texts, BadRecord, ::testing::Values(
    BadTextCase{"FirstLineWithFourFields", kFourFields + kCR + kC13, 0, 0},
    BadTextCase{"FirstLineWithSixFields", kSixFields + kCR + kC13, 0, 0},
    BadTextCase{"OnlyLineWithFourFields", kFourFields, 0, 0},
    BadTextCase{"ThirdLineWithFourFields", kC12 + kCR + kC13 + kCR + kFourFields + kCR + kN14, 2, 2},
    BadTextCase{"SecondLineWithSixFields", kC12 + kCR + kSixFields + kCR + kN14, 1, 1},
    BadTextCase{"BlankLineInTheMiddle", kC12 + kCR + kCR + kC13, 1, 1},
    BadTextCase{"BlankLineBeforeTheTrailingCr", kC12 + kCR + kC13 + kCR + kCR, 2, 2},
    BadTextCase{"BlankFirstLine", kCR + kC12, 0, 0},
    BadTextCase{"OnlyACr", kCR, 0, 0},
    // An empty file is no table: it is one blank record.
    BadTextCase{"EmptyText", QString(), 0, 0},
    BadTextCase{"WhiteSpaceLine", kC12 + kCR + QStringLiteral("   "), 1, 1},
    // The text after the last CR of a CR-LF file is the LF alone: a record of one field.
    BadTextCase{"CrLfFileEndingInCrLf",
                kC12 + QStringLiteral("\r\n") + kC13 + QStringLiteral("\r\n") + kN14 + QStringLiteral("\r\n"),
                3, 3},
    // Without CRs the whole text is one record, with the fields of every line.
    BadTextCase{"LfOnlyFile", kC12 + QStringLiteral("\n") + kC13 + QStringLiteral("\n"), 0, 0},
    BadTextCase{"TabsForSpaces", QStringLiteral("C 6 12 12.0 0.9893"), 0, 0}),
    RowName<BadTextCase>);

// ---- Main isotopes ----------------------------------------------------------------------------------------

std::shared_ptr<classIsotope> Iso(const char* name, double abundance, bool main = false) {
  // Only name, abundance and the main flag are set; the main pass reads nothing else.
  auto record = std::make_shared<classIsotope>();
  record->Name = QString::fromUtf8(name);
  record->Abundance = abundance;
  record->Main = main;
  return record;
}

struct MainCase {
  const char* name;
  // Name and abundance of each record, in table order; main gives the expected flag at the same
  // index.
  std::vector<std::pair<const char*, double>> records;
  std::vector<bool> main;
};
void PrintTo(const MainCase& c, std::ostream* os) { *os << c.name; }

class MainIsotope : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainIsotope, IsTheStrictlyMostAbundantOfItsName) {
  const MainCase& c = GetParam();
  IsotopeTable table;
  // Every flag starts the other way round, so that a flag the pass does not write shows.
  for (std::size_t i = 0; i < c.records.size(); ++i)
    table.push_back(Iso(c.records[i].first, c.records[i].second, !c.main[i]));
  // In "RecordsNotAdjacent", Fe 30, 70 and 69 leave only the 70 main, C 99 beats C 1, and N 5,
  // alone of its name, is main: records of one name need not be neighbours.
  MarkMainIsotopes(table);
  std::vector<bool> main;
  for (const auto& record : table) main.push_back(record->Main);
  EXPECT_EQ(main, c.main);
}

// A tie at the top leaves no record of that name main, while a tie below the top does not matter.
// A lone record is main whatever its abundance, even NaN. 0.0 and -0.0 compare equal and tie.
// Beside another record, NaN makes neither record main, because every comparison with NaN is
// false.
INSTANTIATE_TEST_SUITE_P(Elements, MainIsotope, ::testing::Values(
    MainCase{"SixtyAndForty", {{"B", 60}, {"B", 40}}, {true, false}},
    MainCase{"FortyAndSixty", {{"B", 40}, {"B", 60}}, {false, true}},
    MainCase{"FiftyAndFifty", {{"B", 50}, {"B", 50}}, {false, false}},
    MainCase{"FiftyFiftyAndOne", {{"B", 50}, {"B", 50}, {"B", 1}}, {false, false, false}},
    MainCase{"OneFiftyAndFifty", {{"B", 1}, {"B", 50}, {"B", 50}}, {false, false, false}},
    MainCase{"TieBelowTheHighest", {{"B", 10}, {"B", 10}, {"B", 80}}, {false, false, true}},
    MainCase{"SingleRecordWithZero", {{"Tc", 0}}, {true}},
    MainCase{"SingleRecordWithNegative", {{"Tc", -1}}, {true}},
    MainCase{"AllZero", {{"Tc", 0}, {"Tc", 0}, {"Tc", 0}}, {false, false, false}},
    MainCase{"ZeroAndMinusZeroTie", {{"Tc", 0.0}, {"Tc", -0.0}}, {false, false}},
    MainCase{"NegativeAbundances", {{"B", -5}, {"B", -2}}, {false, true}},
    MainCase{"RecordsNotAdjacent",
             {{"Fe", 30}, {"C", 99}, {"Fe", 70}, {"N", 5}, {"C", 1}, {"Fe", 69}},
             {false, true, true, true, false, false}},
    MainCase{"NamesDifferingInCaseAreDifferentElements", {{"Fe", 50}, {"fe", 50}}, {true, true}},
    MainCase{"EmptyNameIsAName", {{"", 1}, {"", 2}, {"B", 0}}, {false, true, true}},
    MainCase{"NaNBesideAnotherRecord", {{"B", 50}, {"B", std::nan("")}}, {false, false}},
    MainCase{"NaNBeforeAnotherRecord", {{"B", std::nan("")}, {"B", 50}}, {false, false}},
    MainCase{"NaNAlone", {{"B", std::nan("")}}, {true}}),
    RowName<MainCase>);

// The pass must accept an empty table and leave it empty.
TEST(MarkMainIsotopes, EmptyTable) {
  IsotopeTable table;
  MarkMainIsotopes(table);
  EXPECT_TRUE(table.empty());
}

// The rule as the file format defines it: record i is main unless another record of its name has an
// abundance that is not less than its own.
std::vector<bool> PairwiseMain(const IsotopeTable& table) {
  std::vector<bool> result;
  for (std::size_t i = 0; i < table.size(); ++i) {
    bool main = true;
    for (std::size_t j = 0; j < table.size(); ++j) {
      // Once a record is found not main, "&& main" keeps later records from setting it back; e.g.
      // B 50, B 50: 50 < 50 is false, so both end false.
      if (j != i && table[i]->Name == table[j]->Name && main)
        main = table[j]->Abundance < table[i]->Abundance;
    }
    result.push_back(main);
  }
  return result;
}

TEST(MarkMainIsotopes, AgreesWithComparingEveryPairOnRandomTables) {
  // A fixed seed makes every round the same on each run, and a failure names its round.
  std::mt19937 random(1101);
  // Lowercase "b" and the empty name are distinct names, so the case and empty-name rules are
  // exercised too.
  const char* const names[] = {"A", "B", "b", ""};
  const double abundances[] = {0.0, -0.0, 1.0, 2.0, 2.5, -1.0, std::nan("")};
  for (int round = 0; round < 400; ++round) {
    IsotopeTable table;
    // Sizes run from 0 to 8, so empty and single-record tables occur.
    const auto size = random() % 9;
    for (std::size_t i = 0; i < size; ++i) {
      // NaN is rare: the file's numbers are never NaN, but the rule must hold for it as well.
      const auto pick = random() % 20;
      // pick is 0 to 19: values 0 to 17 choose one of the first six abundances (each three times),
      // and 18 and 19 choose NaN, one pick in ten.
      const double abundance = abundances[pick < 18 ? pick % 6 : 6];
      // The starting flag is random, so a flag the pass leaves unwritten would disagree with
      // PairwiseMain.
      table.push_back(Iso(names[random() % 4], abundance, random() % 2 == 0));
    }
    MarkMainIsotopes(table);
    std::vector<bool> main;
    for (const auto& record : table) main.push_back(record->Main);
    ASSERT_EQ(main, PairwiseMain(table)) << "round " << round;
  }
}

// ---- The program's isotope file ---------------------------------------------------------------------------

class RealIsotopeFile : public ::testing::Test {
 protected:
  // The file is read once for the whole suite. VELLORIN_SOURCE_DIR must be a string literal, since
  // it is joined to the path by literal concatenation. Records are read first and marked second,
  // the same order a full load uses.
  static void SetUpTestSuite() {
    QFile file(QStringLiteral(VELLORIN_SOURCE_DIR "/resources/Abundances.txt"));
    // A failed ASSERT here leaves table_ null; SetUp then fails each test rather than letting it
    // dereference null.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "cannot open " << file.fileName().toStdString();
    table_ = new IsotopeTable;
    badLine_ = ReadIsotopeRecords(QString::fromUtf8(file.readAll()), *table_);
    MarkMainIsotopes(*table_);
  }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
  }

  void SetUp() override { ASSERT_NE(table_, nullptr); }

  // Linear search by exact, case-sensitive symbol and mass number; it returns the first match, or
  // nullptr, which callers assert against before use.
  static const classIsotope* Find(const char* name, std::int32_t a) {
    for (const auto& record : *table_) {
      if (record->Name == QLatin1String(name) && record->A == a) return record.get();
    }
    return nullptr;
  }

  // Static members let the one table be shared by every test of the suite.
  static inline IsotopeTable* table_ = nullptr;
  static inline std::optional<int> badLine_;
};

TEST_F(RealIsotopeFile, LoadsEveryNuclideWithoutABadLine) {
  EXPECT_EQ(badLine_, std::nullopt);
  // Every line of the file must become a record.
  EXPECT_EQ(table_->size(), 2549u);
}

TEST_F(RealIsotopeFile, MainIsotopesOfCarbonAndIron) {
  const classIsotope* c12 = Find("C", 12);
  ASSERT_NE(c12, nullptr);
  EXPECT_TRUE(c12->Main);
  EXPECT_EQ(c12->Mass, 12.0);
  EXPECT_EQ(c12->Z, 6);
  ASSERT_NE(Find("C", 13), nullptr);
  EXPECT_FALSE(Find("C", 13)->Main);
  ASSERT_NE(Find("Fe", 56), nullptr);
  EXPECT_TRUE(Find("Fe", 56)->Main);
  ASSERT_NE(Find("Fe", 54), nullptr);
  EXPECT_FALSE(Find("Fe", 54)->Main);
}

TEST_F(RealIsotopeFile, EveryElementWithANaturalIsotopeHasExactlyOneMain) {
  QHash<QString, int> natural;
  QHash<QString, int> main;
  QHash<QString, int> records;
  for (const auto& record : *table_) {
    ++records[record->Name];
    // An element counts as natural when at least one of its records has an abundance above 0.
    if (record->Abundance > 0) ++natural[record->Name];
    if (record->Main) ++main[record->Name];
  }
  EXPECT_GE(natural.size(), 80);
  for (auto it = records.cbegin(); it != records.cend(); ++it) {
    const QString& name = it.key();
    SCOPED_TRACE(name.toStdString());
    if (natural.contains(name)) {
      EXPECT_EQ(main.value(name), 1);
    } else {
      // Without natural isotopes every abundance is 0: a tie, unless the element has one record only.
      EXPECT_EQ(main.value(name), it.value() == 1 ? 1 : 0);
    }
  }
}

TEST_F(RealIsotopeFile, ParsesSpecies) {
  double mass = 0.0;
  // A symbol typed alone, in any case, gives the main isotope; the result names the mass number
  // before the symbol, and the mass is written out.
  EXPECT_EQ(ParseSpecies(QStringLiteral("fe"), mass, *table_), QStringLiteral("56Fe"));
  EXPECT_EQ(mass, Find("Fe", 56)->Mass);
  EXPECT_EQ(ParseSpecies(QStringLiteral("c 15n"), mass, *table_), QStringLiteral("12C 15N"));
  // The expected sum starts at 0.0 and adds left to right, so it can equal the parser's mass
  // exactly.
  EXPECT_EQ(mass, 0.0 + Find("C", 12)->Mass + Find("N", 15)->Mass);
  // A trailing count multiplies that isotope's mass.
  EXPECT_EQ(ParseSpecies(QStringLiteral("238u 235U2"), mass, *table_), QStringLiteral("238U 235U2"));
  EXPECT_EQ(mass, 0.0 + Find("U", 238)->Mass + Find("U", 235)->Mass * 2.0);
}

TEST_F(RealIsotopeFile, ElementWithoutNaturalIsotopesIsNamedByMassNumberOnly) {
  for (const auto& record : *table_) {
    if (record->Name == QLatin1String("Tc")) {
      EXPECT_FALSE(record->Main) << record->A;
    }
  }
  // mass starts at 1.0, so its reset to 0.0 on a failed parse shows.
  double mass = 1.0;
  EXPECT_EQ(ParseSpecies(QStringLiteral("tc"), mass, *table_), QString());
  EXPECT_EQ(mass, 0.0);
  EXPECT_EQ(ParseSpecies(QStringLiteral("99tc"), mass, *table_), QStringLiteral("99Tc"));
  ASSERT_NE(Find("Tc", 99), nullptr);
  EXPECT_EQ(mass, Find("Tc", 99)->Mass);
}

}  // namespace

// Each record is typed twice, e.g. Fe 56 as "56fe" and as "fe", and the parser, using the index,
// must give the same isotope and mass as the last matching record found by a plain scan.
TEST_F(RealIsotopeFile, EveryNuclideIsNamedByItsMassNumberAndEveryMainIsotopeBySymbolAlone) {
  // The parser looks records up through an index by symbol; every record of the file must be reachable, and
  // by the last record of its name in file order, as a visit of every record finds it.
  const IsotopeNameIndex index(*table_);
  // Names are lowered once, not on each of the many scans over the table.
  std::vector<QString> lowered;
  for (const auto& record : *table_) lowered.push_back(record->Name.toLower());
  // With a nonzero A, a record matches by symbol and mass number; with 0, only a main record
  // matches. The loop never stops early, so the last match in file order wins.
  const auto lastMatch = [&lowered](const QString& symbol, std::int32_t a) {
    const classIsotope* match = nullptr;
    for (std::size_t i = 0; i < table_->size(); ++i) {
      const classIsotope& record = *(*table_)[i];
      if (lowered[i] == symbol && (a != 0 ? record.A == a : record.Main)) match = &record;
    }
    return match;
  };
  for (const auto& record : *table_) {
    for (const std::int32_t a : {record->A, 0}) {
      const classIsotope* expected = lastMatch(record->Name.toLower(), a);
      const QString typed = (a != 0 ? QString::number(a) : QString()) + record->Name.toLower();
      // Starting at -1.0 shows whether the parser writes 0.0 when nothing matches.
      double mass = -1.0;
      const QString shown = ParseSpecies(typed, mass, *table_, &index);
      // The shown text is the mass number followed by the symbol as in the file, e.g. "56Fe", or
      // empty when no record matches.
      ASSERT_EQ(shown, expected ? QString::number(expected->A) + expected->Name : QString()) << typed.toStdString();
      ASSERT_EQ(mass, expected ? expected->Mass : 0.0) << typed.toStdString();
    }
  }
}
