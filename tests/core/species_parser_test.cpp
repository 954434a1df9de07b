// The species formula parser against a small isotope table: how a typed species becomes normalised text and a
// summed mass, which record a token takes when several match, and that no input, however absurd, crashes or
// hangs it. Masses are compared exactly: the expected value is built from the table's masses in the order in
// which the parser adds them.
#include "species_window/species_parser.h"

#include "isotope_table/isotope.h"
#include "species_window/global_universal.h"

#include <QChar>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::shared_ptr<classIsotope> Iso(const char* name, std::int32_t a, double mass, bool main) {
  auto record = std::make_shared<classIsotope>();
  record->Name = QString::fromUtf8(name);
  record->A = a;
  record->Mass = mass;
  record->Main = main;
  return record;
}

// The elements of the examples, in this order; no record is called ch or nacl in any case.
IsotopeTable Fixture() {
  return {
      Iso("C", 12, 12.0, true),           Iso("C", 13, 13.00335483534, false),
      Iso("N", 14, 14.00307400425, true), Iso("N", 15, 15.00010889827, false),
      Iso("O", 16, 15.99491461926, true), Iso("H", 1, 1.007825031898, true),
      Iso("H", 2, 2.014101777844, false), Iso("F", 19, 18.99840316207, true),
      Iso("Fe", 54, 53.939608189, false), Iso("Fe", 56, 55.934935537, true),
      Iso("Fe", 57, 56.935391950, false), Iso("Fe", 58, 57.933273575, false),
      Iso("Co", 59, 58.933193519, true),
  };
}

// The mass of the fixture's record with that name and mass number.
double M(const char* name, std::int32_t a) {
  for (const auto& record : Fixture()) {
    if (record->Name == QLatin1String(name) && record->A == a) return record->Mass;
  }
  ADD_FAILURE() << "no fixture record " << a << name;
  return std::nan("");
}

// One matched token of an expected result: the record's mass and the count that multiplies it.
struct Atom {
  const char* name;
  std::int32_t a;
  std::int32_t count = 1;
};

// The sum as the parser forms it: from 0.0, each token's mass, times its count when that is above 1.
double Sum(std::initializer_list<Atom> atoms) {
  double sum = 0.0;
  for (const Atom& atom : atoms) {
    const double m = M(atom.name, atom.a);
    sum = atom.count > 1 ? sum + m * static_cast<double>(atom.count) : sum + m;
  }
  return sum;
}

struct ParseCase {
  const char* name;
  QString typed;
  const char* shown;
  double mass;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

template <typename Case>
std::string RowName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class ParseSpeciesCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSpeciesCase, GivesTheNormalisedTextAndTheSummedMass) {
  const ParseCase& c = GetParam();
  const IsotopeTable table = Fixture();
  double mass = -1.0;
  EXPECT_EQ(ParseSpecies(c.typed, mass, table).toStdString(), c.shown);
  EXPECT_EQ(mass, c.mass);
  EXPECT_FALSE(std::signbit(mass));
}

INSTANTIATE_TEST_SUITE_P(MassNumber, ParseSpeciesCase, ::testing::Values(
    ParseCase{"NoneTakesTheMainIsotope", U("fe"), "56Fe", Sum({{"Fe", 56}})},
    ParseCase{"Given", U("54fe"), "54Fe", Sum({{"Fe", 54}})},
    ParseCase{"SymbolInCapitals", U("54FE"), "54Fe", Sum({{"Fe", 54}})},
    ParseCase{"SymbolAsTheTableWritesIt", U("54Fe"), "54Fe", Sum({{"Fe", 54}})},
    ParseCase{"LeadingZero", U("054fe"), "54Fe", Sum({{"Fe", 54}})},
    ParseCase{"ZeroMeansNone", U("0fe"), "56Fe", Sum({{"Fe", 56}})},
    ParseCase{"ZerosOnlyMeanNone", U("000c"), "12C", Sum({{"C", 12}})},
    ParseCase{"OfAnotherIsotope", U("13c"), "13C", Sum({{"C", 13}})},
    ParseCase{"WithoutSuchRecordIsDropped", U("55fe"), "", 0.0},
    ParseCase{"WithoutSuchRecordLeavesTheOthers", U("55fe c"), "12C", Sum({{"C", 12}})}),
    RowName<ParseCase>);

INSTANTIATE_TEST_SUITE_P(Tokens, ParseSpeciesCase, ::testing::Values(
    ParseCase{"TwoTokens", U("c 15n"), "12C 15N", Sum({{"C", 12}, {"N", 15}})},
    ParseCase{"SeveralSpacesBetween", U("c    15n"), "12C 15N", Sum({{"C", 12}, {"N", 15}})},
    ParseCase{"SpacesAround", U("   c 15n  "), "12C 15N", Sum({{"C", 12}, {"N", 15}})},
    ParseCase{"SpacesEverywhere", U("  c   15n "), "12C 15N", Sum({{"C", 12}, {"N", 15}})},
    ParseCase{"WhiteSpaceOnlyPartIsDropped", U("c \t\n 15n"), "12C 15N", Sum({{"C", 12}, {"N", 15}})},
    ParseCase{"TabBelongsToItsToken", U("\tc 15n"), "15N", Sum({{"N", 15}})},
    ParseCase{"CommaSeparatesNothing", U("c,o"), "12C", Sum({{"C", 12}})},
    ParseCase{"TwoSymbols", U("c o"), "12C 16O", Sum({{"C", 12}, {"O", 16}})},
    ParseCase{"LettersAreOneSymbol", U("co"), "59Co", Sum({{"Co", 59}})},
    ParseCase{"EqualTokensAreNotMerged", U("c c"), "12C 12C", Sum({{"C", 12}, {"C", 12}})},
    ParseCase{"UnknownFirst", U("xx c"), "12C", Sum({{"C", 12}})},
    ParseCase{"UnknownLast", U("c xx"), "12C", Sum({{"C", 12}})},
    ParseCase{"UnknownBetween", U("c xx o"), "12C 16O", Sum({{"C", 12}, {"O", 16}})},
    ParseCase{"MethaneIsTheSymbolCh", U("CH4"), "", 0.0},
    ParseCase{"SaltIsTheSymbolNacl", U("NaCl"), "", 0.0},
    ParseCase{"DigitsOnlyHaveNoSymbol", U("14"), "", 0.0},
    ParseCase{"BracketHasNoSymbol", U("(o)"), "", 0.0},
    ParseCase{"AccentEndsTheLetters", U("fé"), "19F", Sum({{"F", 19}})},
    ParseCase{"AccentFirstHasNoSymbol", U("éf"), "", 0.0},
    ParseCase{"Empty", U(""), "", 0.0},
    ParseCase{"SpacesOnly", U("     "), "", 0.0},
    ParseCase{"WhiteSpaceOnly", U(" \t \r\n "), "", 0.0}),
    RowName<ParseCase>);

INSTANTIATE_TEST_SUITE_P(Count, ParseSpeciesCase, ::testing::Values(
    ParseCase{"Two", U("c2"), "12C2", Sum({{"C", 12, 2}})},
    ParseCase{"One", U("c1"), "12C", Sum({{"C", 12}})},
    ParseCase{"Zero", U("c0"), "12C", Sum({{"C", 12}})},
    ParseCase{"Negative", U("c-3"), "12C", Sum({{"C", 12}})},
    ParseCase{"None", U("c"), "12C", Sum({{"C", 12}})},
    ParseCase{"WithMassNumber", U("13c12"), "13C12", Sum({{"C", 13, 12}})},
    ParseCase{"RestAfterTheNumberIsLost", U("H2O"), "1H2", Sum({{"H", 1, 2}})},
    ParseCase{"DigitsAfterTheLettersAreACount", U("Fe56"), "56Fe56", Sum({{"Fe", 56, 56}})},
    ParseCase{"NoNumberAtTheStartIsOne", U("c(2)"), "12C", Sum({{"C", 12}})},
    ParseCase{"InEveryToken", U("c2 15n3 o"), "12C2 15N3 16O",
              Sum({{"C", 12, 2}, {"N", 15, 3}, {"O", 16}})}),
    RowName<ParseCase>);

QString Nines(qsizetype n) { return QString(n, QLatin1Char('9')); }

// Numbers beyond Int32 saturate, also those too large for a double: a mass number that large names no record,
// a count that large is taken as it is, and one that large below zero is one atom like any count below 2.
// A number too small for a double is as near to 0 as it gets.
INSTANTIATE_TEST_SUITE_P(HugeNumbers, ParseSpeciesCase, ::testing::Values(
    ParseCase{"MassNumberBeyondInt32", U("2147483648fe"), "", 0.0},
    ParseCase{"MassNumberOfThirtyDigits", U("123456789012345678901234567890c"), "", 0.0},
    ParseCase{"MassNumberTooLongForADouble", QString(400, QLatin1Char('9')) + U("c"), "", 0.0},
    ParseCase{"MassNumberTooLongForADoubleAfterZeros",
              QString(50, QLatin1Char('0')) + QString(400, QLatin1Char('1')) + U("fe"), "", 0.0},
    ParseCase{"CountAtInt32Max", U("c2147483647"), "12C2147483647", Sum({{"C", 12, kInt32Max}})},
    ParseCase{"CountBeyondInt32", U("c99999999999999999999"), "12C2147483647", Sum({{"C", 12, kInt32Max}})},
    ParseCase{"CountBelowInt32", U("c-99999999999999999999"), "12C", Sum({{"C", 12}})},
    ParseCase{"CountTooLongForADouble", U("c") + Nines(400), "12C2147483647", Sum({{"C", 12, kInt32Max}})},
    ParseCase{"CountTooLongForADoubleAfterZeros", U("c") + QString(50, QLatin1Char('0')) + QString(400, QLatin1Char('1')),
              "12C2147483647", Sum({{"C", 12, kInt32Max}})},
    ParseCase{"CountTooLongForADoubleBeforeARest", U("c") + Nines(400) + U(".5o"), "12C2147483647",
              Sum({{"C", 12, kInt32Max}})},
    ParseCase{"CountTooLongForADoubleAfterATab", U("c\t") + Nines(400), "12C2147483647",
              Sum({{"C", 12, kInt32Max}})},
    ParseCase{"CountWithExponentBeyondADouble", U("c1e400"), "12C2147483647", Sum({{"C", 12, kInt32Max}})},
    ParseCase{"CountWithFractionAndExponentBeyondADouble", U("c0.0005e312"), "12C2147483647",
              Sum({{"C", 12, kInt32Max}})},
    ParseCase{"CountWithExponentOfFortyDigits", U("c1e") + Nines(40), "12C2147483647",
              Sum({{"C", 12, kInt32Max}})},
    ParseCase{"CountTooLongForADoubleWithMassNumber", U("13c") + Nines(400) + U(" o"), "13C2147483647 16O",
              Sum({{"C", 13, kInt32Max}, {"O", 16}})},
    ParseCase{"CountTooLongForADoubleBelowZero", U("c-") + Nines(400), "12C", Sum({{"C", 12}})},
    ParseCase{"CountTooSmallForADouble", U("c1e-400"), "12C", Sum({{"C", 12}})},
    ParseCase{"CountTooSmallForADoubleAfterManyDigits", U("c") + Nines(400) + U("e-") + Nines(40), "12C",
              Sum({{"C", 12}})},
    ParseCase{"CountTooSmallForADoubleAfterZeros", U("c0.") + QString(400, QLatin1Char('0')) + U("1e90"), "12C",
              Sum({{"C", 12}})}),
    RowName<ParseCase>);

// Characters outside ASCII letters and digits never separate tokens and never belong to a symbol.
INSTANTIATE_TEST_SUITE_P(OddCharacters, ParseSpeciesCase, ::testing::Values(
    ParseCase{"NulInTheCount", U("c") + QChar(0) + U("2"), "12C", Sum({{"C", 12}})},
    ParseCase{"NulFirst", QChar(0) + U("c"), "", 0.0},
    ParseCase{"ControlCharacters", U("\x01\x1b[0m c\x7f o\x08"), "12C 16O", Sum({{"C", 12}, {"O", 16}})},
    ParseCase{"NoBreakSpaceIsNoSeparator", U("c\u00a015n"), "12C", Sum({{"C", 12}})},
    ParseCase{"FullWidthDigits", U("\uff11\uff15n"), "", 0.0},
    ParseCase{"SuperscriptCount", U("c\u00b2"), "12C", Sum({{"C", 12}})},
    ParseCase{"EmojiAfterSymbol", U("c\U0001F600 o"), "12C 16O", Sum({{"C", 12}, {"O", 16}})},
    ParseCase{"EmojiFirst", U("\U0001F600c"), "", 0.0},
    ParseCase{"LoneHighSurrogateInCount", U("c") + QChar(0xD800), "12C", Sum({{"C", 12}})},
    ParseCase{"LoneLowSurrogateFirst", QChar(0xDC00) + U("fe"), "", 0.0},
    ParseCase{"SurrogatesBetweenTokens", QChar(0xDBFF) + U(" fe ") + QChar(0xDFFF), "56Fe",
              Sum({{"Fe", 56}})},
    ParseCase{"KelvinSignIsNoLetter", U("\u212a"), "", 0.0},
    ParseCase{"DottedCapitalIIsNoLetter", U("\u0130"), "", 0.0}),
    RowName<ParseCase>);

TEST(ParseSpecies, OverwritesTheMassPassedIn) {
  const IsotopeTable table = Fixture();
  for (const double before : {123.0, -5.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    double mass = before;
    EXPECT_EQ(ParseSpecies(QStringLiteral("xx"), mass, table), QString());
    EXPECT_EQ(mass, 0.0);
    mass = before;
    EXPECT_EQ(ParseSpecies(QStringLiteral("c"), mass, table), QStringLiteral("12C"));
    EXPECT_EQ(mass, 12.0);
  }
}

TEST(ParseSpecies, EmptyTableRecognisesNothing) {
  const IsotopeTable table;
  double mass = 7.0;
  EXPECT_EQ(ParseSpecies(QStringLiteral("c 15n fe"), mass, table), QString());
  EXPECT_EQ(mass, 0.0);
}

// ---- Records beyond the examples' ------------------------------------------------------------------------
// The fixture with more records added at its end (or an element's main flags taken away): records without
// name, names in other cases, and several records that match one token, of which the last in table order wins.

struct ExtraRecord {
  const char* name;
  std::int32_t a;
  double mass;
  bool main;
};

struct MoreRecordsCase {
  const char* name;
  std::vector<ExtraRecord> extra;  // appended to the fixture in this order
  const char* withoutMain;         // every record of this name loses its main flag; nullptr for none
  QString typed;
  const char* shown;
  double mass;
};
void PrintTo(const MoreRecordsCase& c, std::ostream* os) { *os << c.name; }

class ParseSpeciesWithMoreRecords : public ::testing::TestWithParam<MoreRecordsCase> {};

TEST_P(ParseSpeciesWithMoreRecords, FindsTheRecordThatTheTokenNames) {
  const MoreRecordsCase& c = GetParam();
  IsotopeTable table = Fixture();
  for (const ExtraRecord& record : c.extra) table.push_back(Iso(record.name, record.a, record.mass, record.main));
  if (c.withoutMain != nullptr) {
    for (const auto& record : table)
      if (record->Name == QLatin1String(c.withoutMain)) record->Main = false;
  }
  // Alone, and through an index made over the whole table, as the window parses.
  double mass = -1.0;
  EXPECT_EQ(ParseSpecies(c.typed, mass, table).toStdString(), c.shown);
  EXPECT_EQ(mass, c.mass);
  const IsotopeNameIndex index(table);
  mass = -1.0;
  EXPECT_EQ(ParseSpecies(c.typed, mass, table, &index).toStdString(), c.shown);
  EXPECT_EQ(mass, c.mass);
}

// A later N with A 15 in lower case, among later records of other names and mass numbers.
const std::vector<ExtraRecord> kLaterN15{
    {"O", 17, 16.99913175650, false}, {"n", 15, 15.5, false}, {"C", 99, 99.0, false}};
// A later main Fe, in capitals, followed by a Fe that is not main.
const std::vector<ExtraRecord> kLaterMainFe{{"FE", 60, 59.934070411, true}, {"Fe", 61, 60.936746244, false}};

INSTANTIATE_TEST_SUITE_P(Records, ParseSpeciesWithMoreRecords, ::testing::Values(
    // A blank first field in the isotope file gives a record without name; only tokens without letters
    // reach it.
    MoreRecordsCase{"EmptySymbolMatchesARecordWithoutName", {{"", 14, 99.0, true}}, nullptr, U("14 c (o)"),
                    "14 12C 14", 0.0 + 99.0 + 12.0 + 99.0},
    MoreRecordsCase{"SymbolIsComparedWithTheLowerCasedName", {{"Xy", 7, 7.5, true}, {"XY", 8, 8.5, false}},
                    nullptr, U("xy 8XY 7xY"), "7Xy 8XY 7Xy", 0.0 + 7.5 + 8.5 + 7.5},
    MoreRecordsCase{"LaterRecordWithTheMassNumberWins", kLaterN15, nullptr, U("15n"), "15n", 15.5},
    MoreRecordsCase{"LaterRecordsOfOtherMassNumbersDoNotCount", kLaterN15, nullptr, U("14n 12c"), "14N 12C",
                    0.0 + M("N", 14) + 12.0},
    MoreRecordsCase{"LaterMainRecordWins", kLaterMainFe, nullptr, U("fe 0Fe"), "60FE 60FE",
                    0.0 + 59.934070411 + 59.934070411},
    MoreRecordsCase{"NamedMassNumberStillFindsItsOwnRecord", kLaterMainFe, nullptr, U("56fe"), "56Fe",
                    M("Fe", 56)},
    MoreRecordsCase{"ElementWithoutMainIsotopeIsDropped", {}, "Fe", U("fe c 57fe"), "12C 57Fe",
                    0.0 + 12.0 + M("Fe", 57)}),
    RowName<MoreRecordsCase>);

// ---- The index over the table -----------------------------------------------------------------------------
// The window parses through an index made once the isotope file is loaded; it must give what a visit of every
// record gives.

TEST(ParseSpeciesIndex, FlagsAndMassNumbersChangedAfterIndexingAreSeen) {
  // The index knows only where each symbol's records stand; A, Mass and Main are read from the records.
  IsotopeTable table = Fixture();
  const IsotopeNameIndex index(table);
  double mass = 0.0;
  EXPECT_EQ(ParseSpecies(QStringLiteral("fe"), mass, table, &index), QStringLiteral("56Fe"));
  table[9]->Main = false;
  table[11]->Main = true;
  EXPECT_EQ(ParseSpecies(QStringLiteral("fe"), mass, table, &index), QStringLiteral("58Fe"));
  table[11]->A = 70;
  EXPECT_EQ(ParseSpecies(QStringLiteral("58fe 70fe"), mass, table, &index), QStringLiteral("70Fe"));
}

TEST(ParseSpeciesIndex, UnknownSymbolAndEmptyTable) {
  const IsotopeTable empty;
  const IsotopeNameIndex emptyIndex(empty);
  double mass = 1.0;
  EXPECT_EQ(ParseSpecies(QStringLiteral("c"), mass, empty, &emptyIndex), QString());
  EXPECT_EQ(mass, 0.0);
  const IsotopeTable table = Fixture();
  const IsotopeNameIndex index(table);
  EXPECT_EQ(ParseSpecies(QStringLiteral("xx 13c"), mass, table, &index), QStringLiteral("13C"));
  EXPECT_EQ(mass, 0.0 + M("C", 13));
}

// The last matching record in table order, visiting every record: what the look-up must always give.
const classIsotope* LinearLastMatch(const IsotopeTable& table, const QString& symbol, std::int32_t a) {
  const classIsotope* match = nullptr;
  for (const auto& record : table) {
    if (record->Name.toLower() == symbol && (a != 0 ? record->A == a : record->Main)) match = record.get();
  }
  return match;
}

TEST(ParseSpeciesIndex, AgreesWithAVisitOfEveryRecordOnRandomTables) {
  std::mt19937 random(20240531);
  const char* const names[] = {"C", "c", "Co", "CO", "N", "", "Fe"};
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 300; ++round) {
    IsotopeTable table;
    const int size = pick(12);
    for (int i = 0; i < size; ++i)
      table.push_back(Iso(names[pick(7)], pick(4), static_cast<double>(pick(1000)) / 8.0, pick(2) == 0));
    const IsotopeNameIndex index(table);
    for (int query = 0; query < 10; ++query) {
      const QString symbol = QString::fromLatin1(names[pick(7)]).toLower();
      const std::int32_t a = pick(4);
      // "0" names no mass number, like no digits, and keeps a token without letters from being empty.
      const QString typed = QString::number(a) + symbol;
      const classIsotope* expected = LinearLastMatch(table, symbol, a);
      double visited = -1.0;
      double indexed = -1.0;
      const QString shownByVisit = ParseSpecies(typed, visited, table);
      const QString shownByIndex = ParseSpecies(typed, indexed, table, &index);
      const QString wanted = expected ? QString::number(expected->A) + expected->Name : QString();
      ASSERT_EQ(shownByVisit, wanted) << "round " << round << ", " << typed.toStdString();
      ASSERT_EQ(shownByIndex, wanted) << "round " << round << ", " << typed.toStdString();
      ASSERT_EQ(visited, expected ? expected->Mass : 0.0);
      ASSERT_EQ(indexed, visited);
    }
  }
}

// ---- Absurd input -----------------------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;
// Generous enough for a sanitizer build; a parse that goes quadratic in these lengths takes hours.
constexpr auto kTimeLimit = std::chrono::seconds(20);

constexpr qsizetype kMegabyte = 1 << 20;

QString Repeated(const QString& unit, qsizetype length) {
  QString text;
  text.reserve(length + unit.size());
  while (text.size() < length) text += unit;
  return text;
}

struct LongCase {
  const char* name;
  QString unit;  // repeated to a megabyte
  const char* shownUnit;  // the result repeats this, joined by single spaces; "" for no result
};
void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

class ParseSpeciesLongText : public ::testing::TestWithParam<LongCase> {};

TEST_P(ParseSpeciesLongText, FinishesWithAResultOrNothing) {
  const LongCase& c = GetParam();
  const IsotopeTable table = Fixture();
  const QString text = Repeated(c.unit, kMegabyte);
  double mass = -1.0;
  const auto start = Clock::now();
  const QString shown = ParseSpecies(text, mass, table);
  EXPECT_LT(Clock::now() - start, kTimeLimit);
  EXPECT_TRUE(std::isfinite(mass));
  if (*c.shownUnit == '\0') {
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(mass, 0.0);
  } else {
    const QStringList tokens = shown.split(QLatin1Char(' '));
    EXPECT_GT(tokens.size(), 1000);
    EXPECT_EQ(tokens.count(QLatin1String(c.shownUnit)), tokens.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Megabyte, ParseSpeciesLongText, ::testing::Values(
    LongCase{"Spaces", U(" "), ""},
    LongCase{"BlankPartsBetweenUnknownTokens", U("xx   "), ""},
    LongCase{"BlankPartsBetweenTokens", U(" \t c  "), "12C"},
    LongCase{"ManyTokens", U("fe2 "), "56Fe2"},
    LongCase{"OneSymbol", U("c"), ""},
    LongCase{"OneMassNumber", U("7"), ""},
    LongCase{"AccentedLetters", U("é"), ""},
    LongCase{"ControlCharacters", U("\x01\t\r\n\x7f"), ""},
    LongCase{"LoneSurrogates", QString(QChar(0xD800)), ""}),
    RowName<LongCase>);

TEST(ParseSpeciesLongText, MegabyteMassNumberNamesNoRecord) {
  // Far too large for a double, but not zero: it must not fall back to the main isotope.
  const IsotopeTable table = Fixture();
  double mass = -1.0;
  EXPECT_EQ(ParseSpecies(Repeated(U("1"), kMegabyte) + U("fe c"), mass, table), QStringLiteral("12C"));
  EXPECT_EQ(mass, 12.0);
}

TEST(ParseSpeciesLongText, MegabyteCountSaturates) {
  // Far too large for a double, the count is taken as the largest Int32 like any count beyond it.
  const IsotopeTable table = Fixture();
  double mass = -1.0;
  EXPECT_EQ(ParseSpecies(U("c") + Repeated(U("9"), kMegabyte) + U(" o"), mass, table),
            QStringLiteral("12C2147483647 16O"));
  EXPECT_EQ(mass, Sum({{"C", 12, kInt32Max}, {"O", 16}}));
}

// Random texts of the characters that matter to the parser: every result is a list of tokens of a mass
// number, a symbol of the table and an optional count, and the mass is finite.
TEST(ParseSpecies, RandomTextsGiveWellFormedResults) {
  const IsotopeTable table = Fixture();
  const QString alphabet = U("cCoOnNfFeEhH0123456789  \t-+.e(é") + QChar(0) + QChar(0xD800) + QChar(0xDC00);
  const QRegularExpression token(QStringLiteral("^(12C|13C|14N|15N|16O|1H|2H|19F|54Fe|56Fe|57Fe|58Fe|59Co)"
                                                "([2-9]|[1-9][0-9]+)?$"));
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    QString text;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
    double mass = -1.0;
    const QString shown = ParseSpecies(text, mass, table);
    ASSERT_TRUE(std::isfinite(mass));
    if (shown.isEmpty()) {
      ASSERT_EQ(mass, 0.0);
      continue;
    }
    ASSERT_GT(mass, 0.0);
    for (const QString& part : shown.split(QLatin1Char(' ')))
      ASSERT_TRUE(token.match(part).hasMatch()) << "typed \"" << text.toStdString() << "\" gave \""
                                                << shown.toStdString() << "\"";
  }
}

// ---- Character classes ------------------------------------------------------------------------------------

struct ClassCase {
  const char* name;
  QString text;
  bool letter;
  bool digit;
};
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class CharacterClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(CharacterClass, TestsTheFirstCharacterOnly) {
  EXPECT_EQ(GlobalUniversal::IsLetter(GetParam().text), GetParam().letter);
  EXPECT_EQ(GlobalUniversal::IsDigit(GetParam().text), GetParam().digit);
}

INSTANTIATE_TEST_SUITE_P(Members, CharacterClass, ::testing::Values(
    ClassCase{"SmallA", U("a"), true, false},
    ClassCase{"SmallW", U("w"), true, false},
    ClassCase{"SmallZ", U("z"), true, false},
    ClassCase{"CapitalA", U("A"), true, false},
    ClassCase{"CapitalW", U("W"), true, false},
    ClassCase{"CapitalZ", U("Z"), true, false},
    ClassCase{"LetterFirst", U("Fe56"), true, false},
    ClassCase{"Zero", U("0"), false, true},
    ClassCase{"Nine", U("9"), false, true},
    ClassCase{"DigitFirst", U("5fe"), false, true}),
    RowName<ClassCase>);

INSTANTIATE_TEST_SUITE_P(NonMembers, CharacterClass, ::testing::Values(
    ClassCase{"Empty", U(""), false, false},
    ClassCase{"Space", U(" "), false, false},
    ClassCase{"SpaceBeforeALetter", U(" a"), false, false},
    ClassCase{"Minus", U("-"), false, false},
    ClassCase{"AccentedE", U("é"), false, false},
    ClassCase{"SuperscriptTwo", U("\u00b2"), false, false},
    ClassCase{"FullWidthOne", U("\uff11"), false, false},
    ClassCase{"FullWidthA", U("\uff41"), false, false},
    ClassCase{"GreekAlpha", U("\u03b1"), false, false},
    ClassCase{"Nul", QString(QChar(0)), false, false},
    ClassCase{"LoneSurrogate", QString(QChar(0xD835)), false, false},
    ClassCase{"MathematicalBoldA", U("\U0001D400"), false, false},
    // The neighbours of the three ASCII ranges.
    ClassCase{"Backtick", U("`"), false, false},
    ClassCase{"OpeningBrace", U("{"), false, false},
    ClassCase{"At", U("@"), false, false},
    ClassCase{"OpeningBracket", U("["), false, false},
    ClassCase{"Slash", U("/"), false, false},
    ClassCase{"Colon", U(":"), false, false}),
    RowName<ClassCase>);

}  // namespace
