// Val and Format on arbitrary numbers and texts. The input is a mode byte, eight bytes taken as a double's bits
// (any double: NaN, infinities, subnormals, -0) and the rest as text. Each double, and the number Val reads from
// the text, goes through every pattern the program shows numbers with, and the result is compared with an
// independent rounding of the double's exact decimal expansion (printed by the C library). Findings besides
// the sanitizers': Val giving a value that is not finite, Format giving "inf" or "nan", a non-finite value
// giving anything but "", a result that differs from the independent one, or a shown number that does not read
// back as itself. With the mode's low bit set the text is also used as a pattern of its own, where only the
// sanitizers and the non-finite rule are checked.
#include "platform/text.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void Finding(const char* what, double value, const QString& pattern, const QString& shown) {
  std::fprintf(stderr, "fuzz_val_format: %s: Format(%.17g, \"%s\") gave \"%s\"\n", what, value,
               pattern.toUtf8().constData(), shown.toUtf8().constData());
  std::abort();
}

// The patterns of the program: list masses, sort keys, differences and the three magnet-value fields.
struct PatternCase {
  const char* pattern;
  int decimals;          // digits after the point, all always shown
  int integerZeros;      // integer digits always shown, zero-filled
  bool groupedAndSigned; // "+###,###": thousands separators and a sign always shown
};
constexpr std::array<PatternCase, 5> kPatterns{{
    {"#.000", 3, 0, false},
    {"00000.000", 3, 5, false},
    {"+###,###", 0, 0, true},
    {"#.0", 1, 0, false},
    {"###.0", 1, 0, false},
}};

// What the pattern must show for a finite value, from the C library's exact decimal expansion of the double,
// rounded half away from zero by hand.
std::string Expected(double value, const PatternCase& p) {
  // Every finite double has at most 309 integer digits and 1074 decimals; 1100 decimals print it exactly.
  static std::array<char, 1500> buffer;
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.1100f", std::fabs(value));
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) std::abort();
  const std::string exact(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t point = exact.find('.');
  std::string integer = exact.substr(0, point);
  std::string fraction = exact.substr(point + 1, static_cast<std::size_t>(p.decimals));
  if (exact[point + 1 + static_cast<std::size_t>(p.decimals)] >= '5') {
    bool carry = true;
    for (auto it = fraction.rbegin(); carry && it != fraction.rend(); ++it) {
      carry = *it == '9';
      *it = carry ? '0' : static_cast<char>(*it + 1);
    }
    for (auto it = integer.rbegin(); carry && it != integer.rend(); ++it) {
      carry = *it == '9';
      *it = carry ? '0' : static_cast<char>(*it + 1);
    }
    if (carry) integer.insert(integer.begin(), '1');
  }
  const std::size_t firstDigit = integer.find_first_not_of('0');
  integer.erase(0, firstDigit == std::string::npos ? integer.size() : firstDigit);
  const bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  if (integer.size() < static_cast<std::size_t>(p.integerZeros))
    integer.insert(0, static_cast<std::size_t>(p.integerZeros) - integer.size(), '0');

  std::string digits;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (p.groupedAndSigned && i > 0 && (integer.size() - i) % 3 == 0) digits += ',';
    digits += integer[i];
  }
  if (!fraction.empty()) digits += '.' + fraction;
  if (digits.empty()) digits = "0";

  if (zero) return digits;
  if (p.groupedAndSigned) return (value < 0 ? "-" : "+") + digits;
  return value < 0 ? "-" + digits : digits;
}

void CheckPatterns(double value) {
  for (const PatternCase& p : kPatterns) {
    const QString pattern = QString::fromLatin1(p.pattern);
    const QString shown = platform::Format(value, pattern);
    if (!std::isfinite(value)) {
      if (!shown.isEmpty()) Finding("a value that is not finite must show as \"\"", value, pattern, shown);
      continue;
    }
    if (shown.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
        shown.contains(QLatin1String("nan"), Qt::CaseInsensitive))
      Finding("inf or nan shown", value, pattern, shown);
    if (shown.toStdString() != Expected(value, p)) Finding("differs from the exact rounding", value, pattern, shown);

    // What is shown reads back (without its separators) as a number that shows the same again.
    QString plain = shown;
    plain.remove(QLatin1Char(','));
    const double reread = platform::Val(plain);
    if (platform::Format(reread, pattern) != shown) Finding("does not read back as itself", value, pattern, shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t mode = size > 0 ? data[0] : 0;
  std::uint64_t bits = 0;
  const std::size_t bitBytes = size > 1 ? std::min<std::size_t>(size - 1, sizeof bits) : 0;
  if (bitBytes > 0) std::memcpy(&bits, data + 1, bitBytes);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  const std::size_t textAt = 1 + bitBytes;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + std::min(textAt, size)),
                                         static_cast<qsizetype>(size - std::min(textAt, size)));

  CheckPatterns(value);

  const double read = platform::Val(text);
  if (!std::isfinite(read)) {
    std::fprintf(stderr, "fuzz_val_format: Val(\"%s\") is not finite\n", text.toUtf8().constData());
    std::abort();
  }
  CheckPatterns(read);

  if (mode & 1) {
    for (const double v : {value, read}) {
      const QString shown = platform::Format(v, text);
      if (!std::isfinite(v) && !shown.isEmpty()) Finding("a value that is not finite must show as \"\"", v, text, shown);
    }
  }
  return 0;
}
