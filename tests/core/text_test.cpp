// The platform's text and number functions: display patterns, reading numbers from text, the Int32
// conversion, splitting and the 1-based substring functions.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Used by the Format rows for text that is not finite and by the ToInt32 rows, where each infinity
// saturates to the matching Int32 limit.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The int limits drive the Mid and Left rows with extreme starts and counts, where start plus
// count would not fit in an int.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Name generator for every parameterised suite here: each row's name becomes its test name, so
// each name in one instantiation must be unique and made only of letters, digits and underscores,
// as googletest requires.
template <typename Case>
std::string RowName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// ---- Format ---------------------------------------------------------------------------------------------

struct FormatCase {
  // Row name used by RowName and by PrintTo.
  const char* name;
  double value;
  // Converted with fromLatin1 at the call, so a pattern may hold only Latin-1 characters.
  const char* pattern;
  // The exact text expected, compared as std::string so that a mismatch prints readably.
  const char* shown;
};
// googletest prints a failing parameter through PrintTo; printing only the name keeps the report
// short instead of a byte dump of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// An empty fixture; the five instantiations below share its one test, one per group of patterns.
class FormatPattern : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatPattern, ShowsTheValueRoundedToTheLastShownDigit) {
  const FormatCase& c = GetParam();
  // Each row fixes one value, one pattern and the whole text, so a row checks rounding, sign,
  // grouping and zero fill together.
  EXPECT_EQ(platform::Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.shown);
}

// The mass column: three decimals, no leading zero below 1. The comments give a value's exact binary value
// where it decides the rounding.
INSTANTIATE_TEST_SUITE_P(MassColumn, FormatPattern, ::testing::Values(
    FormatCase{"Whole", 12.0, "#.000", "12.000"},
    FormatCase{"BelowOneHasNoLeadingZero", 0.5, "#.000", ".500"},
    FormatCase{"Zero", 0.0, "#.000", ".000"},
    FormatCase{"NegativeZeroHasNoSign", -0.0, "#.000", ".000"},
    FormatCase{"TinyNegativeRoundsToUnsignedZero", -0.0001, "#.000", ".000"},
    FormatCase{"Negative", -1.5, "#.000", "-1.500"},
    FormatCase{"RoundsDownBelowLastPlace", 55.9349363, "#.000", "55.935"},
    // 0.0005 is 0.00050000000000000001..., just above the half.
    FormatCase{"JustAboveHalfRoundsUp", 0.0005, "#.000", ".001"},
    FormatCase{"NegativeJustAboveHalfRoundsAwayFromZero", -0.0005, "#.000", "-.001"},
    // 1.0005 is 1.00049999999999994..., 4.0005 is 4.00049999999999972..., both just below the half.
    FormatCase{"JustBelowHalfRoundsDown", 1.0005, "#.000", "1.000"},
    FormatCase{"JustBelowHalfRoundsDownToo", 4.0005, "#.000", "4.000"},
    // 0.0625 and 0.3125 are exact halves of the third place; to even would give .062 and .312.
    FormatCase{"ExactHalfRoundsAwayFromZero", 0.0625, "#.000", ".063"},
    FormatCase{"ExactHalfRoundsAwayFromZeroAgain", 0.3125, "#.000", ".313"},
    FormatCase{"NegativeExactHalfRoundsAwayFromZero", -1.0625, "#.000", "-1.063"},
    FormatCase{"CarryReachesIntegerPart", 0.9995, "#.000", "1.000"},
    FormatCase{"Large", 1e15, "#.000", "1000000000000000.000"},
    FormatCase{"LargeWithHalf", 123456789.5, "#.000", "123456789.500"}),
    RowName<FormatCase>);

// The sort key: at least five integer digits, zero-filled, so that text order is mass order.
INSTANTIATE_TEST_SUITE_P(SortKey, FormatPattern, ::testing::Values(
    FormatCase{"ZeroFilled", 12.0, "00000.000", "00012.000"},
    FormatCase{"Zero", 0.0, "00000.000", "00000.000"},
    FormatCase{"NegativeZero", -0.0, "00000.000", "00000.000"},
    FormatCase{"Mass", 55.9349363, "00000.000", "00055.935"},
    FormatCase{"WiderIntegerPartShownWhole", 123456.7, "00000.000", "123456.700"},
    // 99999.9995 is 99999.99950000000535..., above the half: the carry makes a sixth integer digit.
    FormatCase{"CarryWidensIntegerPart", 99999.9995, "00000.000", "100000.000"},
    FormatCase{"NegativeExactHalf", -12.0625, "00000.000", "-00012.063"},
    FormatCase{"Large", 1e15, "00000.000", "1000000000000000.000"}),
    RowName<FormatCase>);

// The differences: whole numbers, sign always shown, thousands grouped.
INSTANTIATE_TEST_SUITE_P(Difference, FormatPattern, ::testing::Values(
    FormatCase{"PositiveGetsPlus", 12.3, "+###,###", "+12"},
    FormatCase{"Negative", -12.3, "+###,###", "-12"},
    FormatCase{"GroupsEveryIntegerDigit", 1234567.0, "+###,###", "+1,234,567"},
    FormatCase{"ThreeDigitsNoSeparator", 999.0, "+###,###", "+999"},
    FormatCase{"FourDigits", 1000.0, "+###,###", "+1,000"},
    FormatCase{"ZeroIsPlainZero", 0.0, "+###,###", "0"},
    FormatCase{"NegativeZeroIsPlainZero", -0.0, "+###,###", "0"},
    FormatCase{"NegativeRoundingToZeroIsPlainZero", -0.4, "+###,###", "0"},
    // The largest double below 0.5: adding 0.5 and truncating would wrongly give 1.
    FormatCase{"LargestBelowHalf", 0.49999999999999994, "+###,###", "0"},
    FormatCase{"HalfRoundsAwayFromZero", 0.5, "+###,###", "+1"},
    FormatCase{"NegativeHalfRoundsAwayFromZero", -0.5, "+###,###", "-1"},
    FormatCase{"TwoAndAHalf", 2.5, "+###,###", "+3"},
    FormatCase{"NegativeTwoAndAHalf", -2.5, "+###,###", "-3"},
    FormatCase{"HalfWithGrouping", 1234.5, "+###,###", "+1,235"},
    FormatCase{"CarryAddsGroup", 999.5, "+###,###", "+1,000"},
    FormatCase{"LargeHalf", 123456789.5, "+###,###", "+123,456,790"},
    FormatCase{"Large", 1e15, "+###,###", "+1,000,000,000,000,000"},
    FormatCase{"NegativeLarge", -1e15, "+###,###", "-1,000,000,000,000,000"}),
    RowName<FormatCase>);

// The magnet-value fields: one decimal.
INSTANTIATE_TEST_SUITE_P(MagnetField, FormatPattern, ::testing::Values(
    FormatCase{"Field", 3900.0, "#.0", "3900.0"},
    FormatCase{"FieldBelowOne", 0.04, "#.0", ".0"},
    // 0.15 and 0.35 lie just below their halves, 0.45 just above; 0.25 and 12.25 are exact halves.
    FormatCase{"JustBelowHalf", 0.15, "#.0", ".1"},
    FormatCase{"JustBelowHalfToo", 0.35, "#.0", ".3"},
    FormatCase{"JustAboveHalf", 0.45, "#.0", ".5"},
    FormatCase{"ExactHalf", 0.25, "#.0", ".3"},
    FormatCase{"ExactHalfWhole", 12.25, "#.0", "12.3"},
    FormatCase{"CarryThroughNines", 99.95, "#.0", "100.0"},
    FormatCase{"Radius", 528.0, "###.0", "528.0"},
    FormatCase{"Mass", 45.0, "###.0", "45.0"},
    FormatCase{"FieldWiderThanPattern", 1636.0227272727277, "###.0", "1636.0"},
    FormatCase{"SmallAboveHalf", 0.05, "###.0", ".1"},
    FormatCase{"SmallestSubnormal", 5e-324, "###.0", ".0"},
    FormatCase{"PowerOfTwoBeyondInt64", 1180591620717411303424.0, "###.0", "1180591620717411303424.0"},
    FormatCase{"TenToTheTwentySecond", 1e22, "###.0", "10000000000000000000000.0"}),
    RowName<FormatCase>);

// Patterns the program does not use, for the rules that the five above do not reach.
INSTANTIATE_TEST_SUITE_P(OtherPatterns, FormatPattern, ::testing::Values(
    FormatCase{"OptionalDecimalsDropTrailingZeros", 1.5, "0.##", "1.5"},
    FormatCase{"PointOnlyWithFractionDigits", 1.0, "0.##", "1"},
    FormatCase{"OptionalDecimalExactHalf", 2.125, "0.0#", "2.13"},
    FormatCase{"GroupingWithDecimals", 1234.5, "#,##0.00", "1,234.50"},
    FormatCase{"ZeroPlaceInMiddleFillsFromThere", 5.0, "#00", "05"},
    FormatCase{"NoDigitGivesZero", 0.4, "#", "0"},
    FormatCase{"NoPointRoundsToWhole", 12.5, "#", "13"},
    FormatCase{"EmptyPatternShowsWholeNumber", -12.5, "", "-13"},
    FormatCase{"LiteralsAroundDigits", -2.5, "(#.0 V)", "-(2.5 V)"},
    FormatCase{"SignPlaceAfterDigits", -2.5, "#.0+", "2.5-"}),
    RowName<FormatCase>);

// Every pattern the program uses is checked for both infinities and NaN; the streamed pattern
// names the failing one.
TEST(Format, NonFiniteGivesEmptyText) {
  for (const char* pattern : {"#.000", "00000.000", "+###,###", "#.0", "###.0"}) {
    const QString p = QString::fromLatin1(pattern);
    // QString() compares equal to any empty QString, so this checks for empty text, not for a null
    // string.
    EXPECT_EQ(platform::Format(kInf, p), QString()) << pattern;
    EXPECT_EQ(platform::Format(-kInf, p), QString()) << pattern;
    EXPECT_EQ(platform::Format(kNaN, p), QString()) << pattern;
  }
}

// The largest double is a whole number near 1.797e308, so this pattern must give its full exact
// expansion with no rounding.
TEST(Format, LargestDoubleShowsAllItsDigits) {
  const std::string shown = platform::Format(std::numeric_limits<double>::max(), "+###,###").toStdString();
  // The sign, then 309 digits in 103 groups of three with 102 separators.
  EXPECT_EQ(shown.size(), 1u + 309u + 102u);
  // The first three groups after the sign, starting from 179, the leading digits of 1.797e308.
  EXPECT_EQ(shown.substr(0, 12), "+179,769,313");
  // The last two groups; together with the length this pins both ends of the 309-digit run.
  EXPECT_EQ(shown.substr(shown.size() - 8), ",858,368");
}

// 5e-324 is 2^-1074, the smallest positive double; 1075 places give its 1074 exact decimals plus
// one zero of padding.
TEST(Format, SmallestSubnormalWithManyDecimalsIsExact) {
  // 2^-1074 has 1074 decimals ending in ...625; a pattern with 1075 decimal places shows them all.
  const QString pattern = QStringLiteral("#.") + QString(1075, QLatin1Char('0'));
  const std::string shown = platform::Format(5e-324, pattern).toStdString();
  // ASSERT rather than EXPECT: if the text came out shorter than seven characters, the substr
  // calls below would throw.
  ASSERT_EQ(shown.size(), 1u + 1075u);
  // The pattern starts with '#', so no zero comes before the point and the text opens with the
  // point.
  EXPECT_EQ(shown.substr(0, 4), ".000");
  // The exact expansion ends in ...265625; the extra place adds the final 0.
  EXPECT_EQ(shown.substr(shown.size() - 7), "2656250");
}

// ---- Val ------------------------------------------------------------------------------------------------

struct ValCase {
  const char* name;
  // Read as UTF-8 at the call, so a row may hold non-ASCII characters as UTF-8 bytes.
  const char* text;
  // Compared with exact double equality, so rows that check correct rounding need the nearest
  // double, not one merely close to it.
  double value;
};
void PrintTo(const ValCase& c, std::ostream* os) { *os << c.name; }

class ValReads : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValReads, TheNumberAtTheStart) {
  const ValCase& c = GetParam();
  // EXPECT_EQ treats -0.0 as equal to 0.0, so the sign of zero is checked separately in
  // NegativeZeroKeepsItsSign.
  EXPECT_EQ(platform::Val(QString::fromUtf8(c.text)), c.value);
}

// Reading stops at the first character that cannot continue the number; an exponent is taken only
// when at least one digit follows the e and its optional sign, so "2e+" reads as 2.
INSTANTIATE_TEST_SUITE_P(Numbers, ValReads, ::testing::Values(
    ValCase{"Integer", "12", 12.0},
    ValCase{"Decimal", "12.5", 12.5},
    ValCase{"LeadingSpacesAndTabs", " \t 12.5", 12.5},
    ValCase{"Plus", "+3", 3.0},
    ValCase{"Minus", "-3.5", -3.5},
    ValCase{"BlanksBeforeSign", "  -7", -7.0},
    ValCase{"PointFirst", ".5", 0.5},
    ValCase{"PointLast", "5.", 5.0},
    ValCase{"Exponent", "1e3", 1000.0},
    ValCase{"ExponentUpperCaseWithPlus", "1E+3", 1000.0},
    ValCase{"NegativeExponent", "2.5e-3", 0.0025},
    ValCase{"TextAfterNumber", "12C", 12.0},
    ValCase{"SecondPointEndsNumber", "1.2.3", 1.2},
    ValCase{"CommaEndsNumber", "1,5", 1.0},
    ValCase{"BlankEndsNumber", "1 2", 1.0},
    ValCase{"ExponentWithoutDigitsIsText", "2e", 2.0},
    ValCase{"ExponentSignWithoutDigitsIsText", "2e+", 2.0},
    ValCase{"ExponentFollowedByLetter", "2ex", 2.0},
    ValCase{"CorrectlyRounded", "0.1", 0.1},
    ValCase{"CorrectlyRoundedLong", "0.1000000000000000055511151231257827", 0.1},
    ValCase{"SmallestNormal", "2.2250738585072014e-308", 2.2250738585072014e-308},
    ValCase{"Subnormal", "4.9e-324", 5e-324},
    ValCase{"IsotopeMass", "55.9349363", 55.9349363}),
    RowName<ValCase>);

// Each of these gives 0, including overflow and underflow; from Val alone a caller cannot tell
// "too large" from "no number", which is why LeadingNumber exists.
INSTANTIATE_TEST_SUITE_P(NoNumber, ValReads, ::testing::Values(
    ValCase{"Empty", "", 0.0},
    ValCase{"BlanksOnly", " \t ", 0.0},
    ValCase{"Letters", "abc", 0.0},
    ValCase{"PointAlone", ".", 0.0},
    ValCase{"SignAlone", "-", 0.0},
    ValCase{"SignAndPoint", "+.", 0.0},
    ValCase{"TwoSigns", "--1", 0.0},
    ValCase{"ExponentWithoutMantissa", "e5", 0.0},
    ValCase{"LineFeedIsNoBlank", "\n5", 0.0},
    ValCase{"NonAsciiDigit", "\xD9\xA3", 0.0},
    ValCase{"Overflow", "1e999", 0.0},
    ValCase{"NegativeOverflow", "-1e999", 0.0},
    ValCase{"HugeExponent", "1e99999999999999999999", 0.0},
    ValCase{"Underflow", "1e-400", 0.0}),
    RowName<ValCase>);

// LeadingNumber reads as Val does but keeps a number too large for a double as an infinity of its sign, so that
// a caller can tell "too large" from "no number"; a number too small is still 0.
TEST(LeadingNumber, TellsANumberTooLargeFromNoNumber) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // A million characters, far longer than any digit count a double can use, to show that long runs
  // are read whole.
  constexpr int kRun = 1'000'000;
  EXPECT_EQ(platform::LeadingNumber("1e999"), kInfinity);
  EXPECT_EQ(platform::LeadingNumber(" -1e999x"), -kInfinity);
  // An exponent whose digits would not fit in any integer type still counts as too large and gives
  // an infinity.
  EXPECT_EQ(platform::LeadingNumber("1e99999999999999999999"), kInfinity);
  // A million nines is about 10^1000000, far above the largest double near 1.8e308, so it gives
  // +infinity.
  EXPECT_EQ(platform::LeadingNumber(QString(kRun, QLatin1Char('9'))), kInfinity);
  EXPECT_EQ(platform::LeadingNumber("1e-400"), 0.0);
  // The mantissa is 10^-1000001; the exponent 90 lifts it only to 10^-999911, still below the
  // smallest subnormal, so the result is 0.
  EXPECT_EQ(platform::LeadingNumber(QStringLiteral("0.") + QString(kRun, QLatin1Char('0')) + "1e90"), 0.0);
  EXPECT_EQ(platform::LeadingNumber("abc"), 0.0);
  // As with Val, the letter ends the number and the 12 before it is kept.
  EXPECT_EQ(platform::LeadingNumber("12C"), 12.0);
  // Digits beyond a double's precision still round to the nearest double, here exactly 0.1.
  EXPECT_EQ(platform::LeadingNumber("0.1000000000000000055511151231257827"), 0.1);
}

TEST(Val, NegativeZeroKeepsItsSign) {
  const double value = platform::Val("-0");
  // Under IEEE comparison -0.0 equals 0.0, so this line alone cannot see the sign.
  EXPECT_EQ(value, 0.0);
  // signbit is what tells -0.0 from +0.0.
  EXPECT_TRUE(std::signbit(value));
}

TEST(Val, LongDigitRunsAreReadWhole) {
  constexpr int kRun = 1'000'000;
  // One followed by 300 zeros is 10^300 and must give the same double as the literal 1e300.
  EXPECT_EQ(platform::Val(QStringLiteral("1") + QString(300, QLatin1Char('0'))), 1e300);
  // 10^1000000 overflows, and Val gives 0 for a number too large.
  EXPECT_EQ(platform::Val(QStringLiteral("1") + QString(kRun, QLatin1Char('0'))), 0.0);   // overflow
  EXPECT_EQ(platform::Val(QString(kRun, QLatin1Char('9'))), 0.0);                         // overflow
  // 10^-1000001 underflows to 0.
  EXPECT_EQ(platform::Val(QStringLiteral("0.") + QString(kRun, QLatin1Char('0')) + "1"), 0.0);
  // The last digit lies far beyond a double's precision: still exactly 1.
  EXPECT_EQ(platform::Val(QStringLiteral("1.") + QString(kRun, QLatin1Char('0')) + "1x"), 1.0);
  // A long run of zeros in front does not change the value.
  EXPECT_EQ(platform::Val(QString(kRun, QLatin1Char('0')) + "12.5"), 12.5);
}

// ---- ToInt32 --------------------------------------------------------------------------------------------

struct ToInt32Case {
  const char* name;
  double value;
  // Typed int32_t so that the expected value has the width of ToInt32's result, whatever the width
  // of int.
  std::int32_t converted;
};
void PrintTo(const ToInt32Case& c, std::ostream* os) { *os << c.name; }

class ToInt32Converts : public ::testing::TestWithParam<ToInt32Case> {};

TEST_P(ToInt32Converts, TruncatingAndSaturating) {
  // The rows below fix the rule: truncate towards zero, clamp to the Int32 limits, and give 0 for
  // NaN.
  EXPECT_EQ(platform::ToInt32(GetParam().value), GetParam().converted);
}

// E.g. 2147483647.9 truncates to 2147483647, which fits; -2147483648.9 truncates to -2147483648,
// which still fits; -2147483649 is below the limit and clamps to it.
INSTANTIATE_TEST_SUITE_P(Values, ToInt32Converts, ::testing::Values(
    ToInt32Case{"Zero", 0.0, 0},
    ToInt32Case{"FractionDropped", 1.9, 1},
    ToInt32Case{"NegativeFractionTowardsZero", -1.9, -1},
    ToInt32Case{"NegativeBelowOne", -0.5, 0},
    ToInt32Case{"Tiny", 1e-300, 0},
    ToInt32Case{"Max", 2147483647.0, 2147483647},
    ToInt32Case{"JustBelowMaxPlusOne", 2147483647.9, 2147483647},
    ToInt32Case{"MaxPlusOne", 2147483648.0, 2147483647},
    ToInt32Case{"Huge", 1e300, 2147483647},
    ToInt32Case{"Infinity", kInf, 2147483647},
    ToInt32Case{"Min", -2147483648.0, std::numeric_limits<std::int32_t>::min()},
    ToInt32Case{"MinWithFraction", -2147483648.9, std::numeric_limits<std::int32_t>::min()},
    ToInt32Case{"MinMinusOne", -2147483649.0, std::numeric_limits<std::int32_t>::min()},
    ToInt32Case{"NegativeInfinity", -kInf, std::numeric_limits<std::int32_t>::min()},
    ToInt32Case{"NaN", kNaN, 0}),
    RowName<ToInt32Case>);

// ---- Split ----------------------------------------------------------------------------------------------

struct SplitCase {
  const char* name;
  const char* text;
  const char* separator;
  // std::string parts, so a mismatch prints the parts as text.
  std::vector<std::string> parts;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitText, AtEverySeparator) {
  const SplitCase& c = GetParam();
  std::vector<std::string> parts;
  // Each returned part is converted in order, so the comparison checks both the count and the
  // order of the parts.
  for (const QString& part : platform::Split(QString::fromLatin1(c.text), QString::fromLatin1(c.separator)))
    parts.push_back(part.toStdString());
  EXPECT_EQ(parts, c.parts);
}

// n separators give n+1 parts, empty ones included; a separator of several characters is matched
// whole, and an empty separator leaves the text as one part.
INSTANTIATE_TEST_SUITE_P(Cases, SplitText, ::testing::Values(
    // The empty text is one empty part, so that an empty isotope file is one blank record, not an empty table.
    SplitCase{"EmptyTextIsOneEmptyPart", "", ",", {""}},
    SplitCase{"NoSeparator", "abc", ",", {"abc"}},
    SplitCase{"TwoParts", "a,b", ",", {"a", "b"}},
    SplitCase{"TrailingSeparatorGivesEmptyPart", "a,b,", ",", {"a", "b", ""}},
    SplitCase{"TwoInARowGiveEmptyPart", "a,,b", ",", {"a", "", "b"}},
    SplitCase{"LeadingSeparatorGivesEmptyPart", ",a", ",", {"", "a"}},
    SplitCase{"SeparatorAlone", ",", ",", {"", ""}},
    SplitCase{"TwoSeparatorsAlone", ",,", ",", {"", "", ""}},
    SplitCase{"DoubleBlankInTheMiddle", "c  o", " ", {"c", "", "o"}},
    SplitCase{"BlanksAround", " c o ", " ", {"", "c", "o", ""}},
    SplitCase{"EmptyLastField", "Fe\t26\t56\t55.9\t", "\t", {"Fe", "26", "56", "55.9", ""}},
    SplitCase{"FieldsAtTab", "H\t1\t1\t1.0078\t99.98", "\t", {"H", "1", "1", "1.0078", "99.98"}},
    SplitCase{"SeparatorOfTwoCharacters", "a\r\nb", "\r\n", {"a", "b"}},
    SplitCase{"EmptySeparatorGivesWholeText", "a b", "", {"a b"}},
    SplitCase{"EmptyTextAndSeparator", "", "", {""}}),
    RowName<SplitCase>);

// ---- Substrings and the small conversions ---------------------------------------------------------------

struct TextCallCase {
  const char* name;
  // A plain function pointer: each row's lambda captures nothing and is turned into one by unary
  // +, so rows can be built in a constant list; the constants it uses are namespace-level, so they
  // need no capture.
  QString (*call)();
  // The expected text, held as QString so rows can give a NUL or a surrogate pair that a C string
  // could not carry.
  QString expected;
};
void PrintTo(const TextCallCase& c, std::ostream* os) { *os << c.name; }

class TextCall : public ::testing::TestWithParam<TextCallCase> {};

TEST_P(TextCall, GivesExpectedText) {
  // The call runs twice, here and on the next line, so each row's call must give the same text
  // every time.
  EXPECT_EQ(GetParam().call().toStdString(), GetParam().expected.toStdString());
  // Comparing sizes as well counts UTF-16 units: a character beyond the BMP must come back as two
  // units, and a NUL character must not shorten the text.
  EXPECT_EQ(GetParam().call().size(), GetParam().expected.size());
}

// Mid is 1-based: a start below 1 is read as 1 with the count unchanged, a start past the end
// gives empty text, a count of zero or less gives empty text, and a count past the end stops at
// the end. The two-argument form returns the rest.
INSTANTIATE_TEST_SUITE_P(Mid, TextCall, ::testing::Values(
    TextCallCase{"First", +[] { return platform::Mid("abc", 1, 1); }, "a"},
    TextCallCase{"CountBeyondEnd", +[] { return platform::Mid("abc", 2, 5); }, "bc"},
    TextCallCase{"StartJustBeyondEnd", +[] { return platform::Mid("abc", 4, 1); }, ""},
    TextCallCase{"CountZero", +[] { return platform::Mid("abc", 2, 0); }, ""},
    TextCallCase{"CountNegative", +[] { return platform::Mid("abc", 1, -1); }, ""},
    TextCallCase{"StartZeroCountsFromFirst", +[] { return platform::Mid("abc", 0, 2); }, "ab"},
    TextCallCase{"StartNegative", +[] { return platform::Mid("abc", -5, 2); }, "ab"},
    TextCallCase{"ExtremeArguments", +[] { return platform::Mid("abc", kIntMin, kIntMax); }, "abc"},
    TextCallCase{"StartAndCountMax", +[] { return platform::Mid("abc", kIntMax, kIntMax); }, ""},
    TextCallCase{"CountMax", +[] { return platform::Mid("abc", 2, kIntMax); }, "bc"},
    TextCallCase{"EmptyText", +[] { return platform::Mid("", 1, 1); }, ""},
    TextCallCase{"RestFromStart", +[] { return platform::Mid("abc", 2); }, "bc"},
    TextCallCase{"RestBeyondEnd", +[] { return platform::Mid("abc", 4); }, ""},
    TextCallCase{"RestFromZero", +[] { return platform::Mid("abc", 0); }, "abc"},
    TextCallCase{"RestFromMin", +[] { return platform::Mid("abc", kIntMin); }, "abc"},
    TextCallCase{"RestFromMax", +[] { return platform::Mid("abc", kIntMax); }, ""}),
    RowName<TextCallCase>);

// A count of zero or less gives empty text; a count past the end gives the whole text.
INSTANTIATE_TEST_SUITE_P(Left, TextCall, ::testing::Values(
    TextCallCase{"Two", +[] { return platform::Left("abc", 2); }, "ab"},
    TextCallCase{"Zero", +[] { return platform::Left("abc", 0); }, ""},
    TextCallCase{"NegativeIsEmpty", +[] { return platform::Left("abc", -1); }, ""},
    TextCallCase{"MinIsEmpty", +[] { return platform::Left("abc", kIntMin); }, ""},
    TextCallCase{"BeyondEndIsWholeText", +[] { return platform::Left("abc", kIntMax); }, "abc"},
    TextCallCase{"EmptyText", +[] { return platform::Left("", 1); }, ""}),
    RowName<TextCallCase>);

// Str handles the int64 minimum, whose magnitude has no positive int64. Chr gives one UTF-16 unit
// up to 0xFFFF, a surrogate pair above it, and empty text below 0 or above 0x10FFFF. Trim strips
// blanks, tabs, CR and LF at both ends but keeps inner blanks.
INSTANTIATE_TEST_SUITE_P(Conversions, TextCall, ::testing::Values(
    TextCallCase{"StrZero", +[] { return platform::Str(0); }, "0"},
    TextCallCase{"StrPositive", +[] { return platform::Str(56); }, "56"},
    TextCallCase{"StrNegative", +[] { return platform::Str(-5); }, "-5"},
    TextCallCase{"StrInt64Min", +[] { return platform::Str(std::numeric_limits<std::int64_t>::min()); },
                 "-9223372036854775808"},
    TextCallCase{"ChrReturn", +[] { return platform::Chr(13); }, "\r"},
    TextCallCase{"ChrEnter", +[] { return platform::Chr(3); }, QString(QChar(3))},
    TextCallCase{"ChrNul", +[] { return platform::Chr(0); }, QString(QChar(0))},
    TextCallCase{"ChrMicro", +[] { return platform::Chr(0xB5); }, QString(QChar(0xB5))},
    TextCallCase{"ChrLastBmp", +[] { return platform::Chr(0xFFFF); }, QString(QChar(0xFFFF))},
    TextCallCase{"ChrBeyondBmpIsSurrogatePair", +[] { return platform::Chr(0x1F600); },
                 QString::fromUtf8("\xF0\x9F\x98\x80")},
    TextCallCase{"ChrNegativeIsEmpty", +[] { return platform::Chr(-1); }, ""},
    TextCallCase{"ChrBeyondUnicodeIsEmpty", +[] { return platform::Chr(0x110000); }, ""},
    TextCallCase{"EndOfLine", +[] { return platform::EndOfLine(); }, "\n"},
    TextCallCase{"TrimBlanksTabsAndLineBreaks", +[] { return platform::Trim(" \ta b\r\n "); }, "a b"},
    TextCallCase{"TrimBlankOnly", +[] { return platform::Trim("  "); }, ""},
    TextCallCase{"Lowercase", +[] { return platform::Lowercase("FeCO2"); }, "feco2"}),
    RowName<TextCallCase>);

}  // namespace
