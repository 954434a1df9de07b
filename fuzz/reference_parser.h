// The species formula read the plain way, for the fuzz targets to compare the program's parser with: every
// token visits every record of the table, and the last record that matches is taken. It reads the mass number
// with the platform's own Val and ToInt32, which have fuzz targets of their own, and the count with the C
// library's reading of numbers.
#pragma once

#include "isotope_table/isotope.h"
#include "platform/text.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace fuzz {

// The table's names in lower case, in table order, made once per table.
inline std::vector<QString> LowerCaseNames(const IsotopeTable& table) {
  std::vector<QString> names;
  names.reserve(table.size());
  for (const auto& record : table) names.push_back(platform::Lowercase(record->Name));
  return names;
}

inline bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
inline bool IsAsciiLetter(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

inline bool HasDigitAboveZero(const QString& digits) {
  for (const QChar c : digits)
    if (c != QLatin1Char('0')) return true;
  return false;
}

// The count: the number at the start of the count text, read here with the C library's strtod, which gives an
// infinity for a number too large for a double (the fuzz targets run in the C locale, whose decimal point is
// "."); ToInt32 saturates it like any count beyond Int32.
inline std::int32_t ReferenceCount(const QString& countText) {
  static const QRegularExpression number(
      QStringLiteral("^[ \\t]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?"));
  const QRegularExpressionMatch match = number.match(countText);
  if (!match.hasMatch()) return 0;
  const QByteArray ascii = match.captured(0).toLatin1();
  return platform::ToInt32(std::strtod(ascii.constData(), nullptr));
}

// Each token: ASCII digits (the mass number; 0 or none means the main isotope, a run of digits too long for a
// number saturates like any mass number beyond Int32), then ASCII letters (the symbol), then the count text
// (a count too large for a double saturates like any count beyond Int32).
inline QString ReferenceParse(const QString& text, double& mass, const IsotopeTable& table,
                              const std::vector<QString>& lowerCaseNames) {
  QString result;
  double sum = 0.0;
  for (const QString& token : text.split(QLatin1Char(' '))) {
    if (token.trimmed().isEmpty()) continue;
    qsizetype at = 0;
    while (at < token.size() && IsAsciiDigit(token[at])) ++at;
    const QString digits = token.left(at);
    const qsizetype letters = at;
    while (at < token.size() && IsAsciiLetter(token[at])) ++at;
    const QString symbol = token.mid(letters, at - letters).toLower();
    std::int32_t massNumber = platform::ToInt32(platform::Val(digits));
    if (massNumber == 0 && HasDigitAboveZero(digits)) massNumber = std::numeric_limits<std::int32_t>::max();
    const std::int32_t count = ReferenceCount(token.mid(at));

    const classIsotope* match = nullptr;
    for (std::size_t i = 0; i < table.size(); ++i) {
      const classIsotope& record = *table[i];
      if (lowerCaseNames[i] == symbol && (massNumber != 0 ? record.A == massNumber : record.Main)) match = &record;
    }
    if (match == nullptr) continue;
    if (!result.isEmpty()) result += QLatin1Char(' ');
    result += platform::Str(match->A) + match->Name;
    if (count > 1) {
      result += platform::Str(count);
      sum = sum + match->Mass * static_cast<double>(count);
    } else {
      sum = sum + match->Mass;
    }
  }
  mass = sum;
  return result;
}

}  // namespace fuzz
