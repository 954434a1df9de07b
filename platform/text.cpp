#include "platform/text.h"

#include <QChar>

#include <locale.h>  // newlocale, for strtod_l
#include <stdlib.h>  // strtod_l

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace platform {

QStringList Split(const QString& text, const QString& separator) {
  if (separator.isEmpty()) return {text};
  return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString Trim(const QString& text) { return text.trimmed(); }

QString Left(const QString& text, int count) {
  if (count <= 0) return {};
  return text.left(count);
}

QString Mid(const QString& text, int start, int count) {
  if (count <= 0) return {};
  const qsizetype from = start < 1 ? 0 : qsizetype{start} - 1;
  if (from >= text.size()) return {};
  return text.mid(from, std::min<qsizetype>(count, text.size() - from));
}

QString Mid(const QString& text, int start) {
  const qsizetype from = start < 1 ? 0 : qsizetype{start} - 1;
  if (from >= text.size()) return {};
  return text.mid(from);
}

QString Lowercase(const QString& text) { return text.toLower(); }

namespace {

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

}  // namespace

double LeadingNumber(const QString& text) {
  const qsizetype size = text.size();
  qsizetype i = 0;
  while (i < size && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;

  bool negative = false;
  if (i < size && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }

  // The unsigned number is copied as ASCII and read with std::from_chars, which rounds correctly and does not
  // depend on the locale.
  std::string number;
  qsizetype mantissaDigits = 0;
  while (i < size && IsAsciiDigit(text[i])) {
    number.push_back(static_cast<char>(text[i].unicode()));
    ++i;
    ++mantissaDigits;
  }
  if (i < size && text[i] == QLatin1Char('.')) {
    number.push_back('.');
    ++i;
    while (i < size && IsAsciiDigit(text[i])) {
      number.push_back(static_cast<char>(text[i].unicode()));
      ++i;
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return 0.0;

  // The exponent belongs to the number only when at least one digit follows "e" and its sign.
  if (i < size && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    qsizetype j = i + 1;
    if (j < size && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) ++j;
    if (j < size && IsAsciiDigit(text[j])) {
      for (qsizetype k = i; k < j; ++k) number.push_back(static_cast<char>(text[k].unicode()));
      while (j < size && IsAsciiDigit(text[j])) {
        number.push_back(static_cast<char>(text[j].unicode()));
        ++j;
      }
    }
  }

  double value = 0.0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  // from_chars leaves the value alone when the number is out of a double's range; strtod, slower, tells an
  // overflow (an infinity) from an underflow (0).
  if (error == std::errc::result_out_of_range) value = strtod_l(number.c_str(), nullptr, CLocale());
  return negative ? -value : value;
}

double Val(const QString& text) {
  const double value = LeadingNumber(text);
  return std::isfinite(value) ? value : 0.0;
}

QString Str(std::int64_t value) { return QString::number(value); }

QString Chr(int code) {
  if (code < 0 || code > 0x10FFFF) return {};
  if (code <= 0xFFFF) return QString(QChar(static_cast<char16_t>(code)));
  const char32_t wide = static_cast<char32_t>(code);
  return QString::fromUcs4(&wide, 1);
}

QString EndOfLine() { return QStringLiteral("\n"); }

namespace {

// What a display pattern asks for, read once per call.
struct Pattern {
  QString prefix;              // text before the first digit place; "+" in it stands for the sign
  QString suffix;              // text after the last digit place; "+" in it stands for the sign
  bool hasSignPlace = false;   // a "+" in prefix or suffix: the sign is written there, "+" included
  bool grouping = false;       // a "," among the integer places: group every integer digit in threes
  int minIntegerDigits = 0;    // integer places from the first "0" on: always shown, zero-filled
  int fractionDigits = 0;      // digit places after the point: the value is rounded to this many decimals
  int minFractionDigits = 0;   // fraction places up to the last "0": always shown
};

bool IsBodyChar(QChar c) {
  return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

Pattern ReadPattern(const QString& text) {
  Pattern p;
  qsizetype first = 0;
  while (first < text.size() && !IsBodyChar(text[first])) ++first;
  qsizetype last = text.size();
  while (last > first && !IsBodyChar(text[last - 1])) --last;
  p.prefix = text.left(first);
  p.suffix = text.mid(last);
  p.hasSignPlace = p.prefix.contains(QLatin1Char('+')) || p.suffix.contains(QLatin1Char('+'));

  bool inFraction = false;
  bool zeroSeen = false;
  int fractionPlace = 0;
  for (qsizetype i = first; i < last; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('.')) {
      inFraction = true;  // a second point is taken as the first one's
    } else if (c == QLatin1Char(',')) {
      if (!inFraction) p.grouping = true;
    } else if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
      if (inFraction) {
        ++fractionPlace;
        if (c == QLatin1Char('0')) p.minFractionDigits = fractionPlace;
      } else {
        if (c == QLatin1Char('0')) zeroSeen = true;
        if (zeroSeen) ++p.minIntegerDigits;
      }
    }
    // Any other character between the digit places has no place in a number and is left out.
  }
  p.fractionDigits = fractionPlace;
  return p;
}

// Number of binary digits after the point in the exact value of a finite, non-negative double: its exact
// decimal expansion has exactly that many digits after the point as well.
int BinaryFractionDigits(double magnitude) {
  if (magnitude == 0.0) return 0;
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // exact: 53 bits at most
  const int digits = 53 - exponent - std::countr_zero(mantissa);
  return std::max(digits, 0);
}

// Largest exact fixed-point text of a double: 309 integer digits, the point and 1074 decimals.
constexpr std::size_t kFixedBufferSize = 1400;

// The magnitude rounded to `decimals` places, halves away from zero, as ASCII integer and fraction digits.
// The integer digits carry no leading zeros ("" for a value below 1); the fraction has exactly `decimals`
// digits.
void RoundMagnitude(double magnitude, int decimals, std::string& integerDigits, std::string& fractionDigits) {
  // A tie at the last place needs exactly decimals + 1 binary fraction digits; std::to_chars rounds ties to
  // even, so such values are written out exactly and rounded here. Every other value is rounded correctly by
  // std::to_chars itself, and away from zero and to even agree for it.
  const int exactDigits = BinaryFractionDigits(magnitude);
  const int printed = exactDigits <= decimals + 1 ? exactDigits : decimals;
  std::array<char, kFixedBufferSize> buffer{};
  char* const begin = buffer.data();
  char* const end =
      std::to_chars(begin, begin + buffer.size(), magnitude, std::chars_format::fixed, printed).ptr;
  char* const point = std::find(begin, end, '.');

  integerDigits.assign(begin, point);
  fractionDigits.assign(point == end ? end : point + 1, end);

  bool roundUp = false;
  if (printed > decimals) {
    roundUp = fractionDigits[static_cast<std::size_t>(decimals)] >= '5';
    fractionDigits.resize(static_cast<std::size_t>(decimals));
  } else {
    fractionDigits.append(static_cast<std::size_t>(decimals - printed), '0');
  }
  if (roundUp) {
    // Carry from the last kept decimal through the integer digits.
    bool carry = true;
    for (auto it = fractionDigits.rbegin(); carry && it != fractionDigits.rend(); ++it) {
      carry = *it == '9';
      *it = carry ? '0' : static_cast<char>(*it + 1);
    }
    for (auto it = integerDigits.rbegin(); carry && it != integerDigits.rend(); ++it) {
      carry = *it == '9';
      *it = carry ? '0' : static_cast<char>(*it + 1);
    }
    if (carry) integerDigits.insert(integerDigits.begin(), '1');
  }
  const auto firstNonZero = integerDigits.find_first_not_of('0');
  integerDigits.erase(0, firstNonZero == std::string::npos ? integerDigits.size() : firstNonZero);
}

}  // namespace

QString Format(double value, const QString& pattern) {
  if (!std::isfinite(value)) return {};
  const Pattern p = ReadPattern(pattern);

  std::string integerDigits;
  std::string fractionDigits;
  RoundMagnitude(std::fabs(value), p.fractionDigits, integerDigits, fractionDigits);
  const bool roundsToZero =
      integerDigits.empty() && fractionDigits.find_first_not_of('0') == std::string::npos;

  // Fraction places after the last "0" are shown only up to the last digit that is not 0.
  const auto minFraction = static_cast<std::size_t>(p.minFractionDigits);
  std::size_t shownFraction = fractionDigits.size();
  while (shownFraction > minFraction && fractionDigits[shownFraction - 1] == '0') --shownFraction;
  fractionDigits.resize(shownFraction);
  const auto minInteger = static_cast<std::size_t>(p.minIntegerDigits);
  if (integerDigits.size() < minInteger) integerDigits.insert(0, minInteger - integerDigits.size(), '0');

  QString digits;
  digits.reserve(static_cast<qsizetype>(integerDigits.size() * 4 / 3 + fractionDigits.size() + 2));
  for (std::size_t i = 0; i < integerDigits.size(); ++i) {
    if (p.grouping && i > 0 && (integerDigits.size() - i) % 3 == 0) digits.append(QLatin1Char(','));
    digits.append(QLatin1Char(integerDigits[i]));
  }
  if (!fractionDigits.empty()) {
    digits.append(QLatin1Char('.'));
    digits.append(QLatin1String(fractionDigits.data(), static_cast<qsizetype>(fractionDigits.size())));
  }
  if (digits.isEmpty()) digits = QStringLiteral("0");

  const bool negative = value < 0 && !roundsToZero;
  const QString sign = roundsToZero ? QString() : negative ? QStringLiteral("-") : QStringLiteral("+");
  QString prefix = p.prefix;
  QString suffix = p.suffix;
  if (p.hasSignPlace) {
    prefix.replace(QLatin1Char('+'), sign);
    suffix.replace(QLatin1Char('+'), sign);
  } else if (negative) {
    prefix.prepend(QLatin1Char('-'));
  }
  return prefix + digits + suffix;
}

std::int32_t ToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);  // in range: the fraction is dropped towards zero
}

}  // namespace platform
