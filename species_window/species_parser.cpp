#include "species_window/species_parser.h"

#include "platform/text.h"
#include "species_window/global_universal.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace {

// The last record in table order whose lower-cased Name is symbol and that has mass number massNumber or, for
// a massNumber of 0, carries the main flag; -1 when there is none. Only the symbol's records are visited, from
// the last one down, so the first that matches is the last match.
qsizetype LastMatch(const IsotopeTable& table, const IsotopeNameIndex& index, const QString& symbol,
                    std::int32_t massNumber) {
  const std::span<const std::size_t> positions = index.PositionsOf(symbol);
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    if (*it >= table.size()) continue;
    const classIsotope& record = *table[*it];
    if (massNumber != 0 ? record.A == massNumber : record.Main) return static_cast<qsizetype>(*it);
  }
  return -1;
}

// Positions in a token are 1-based Int32; a part too long for them cannot be read as a token.
constexpr qsizetype kLongestToken = std::numeric_limits<int>::max() - 1;

// The number with which text begins, converted to Int32 as Val and ToInt32 do, except that a number too large
// for a double saturates like any other number beyond Int32. Val reads such a number as 0, which would turn
// a mass number of 400 digits into "none" (the main isotope) and a count of 400 digits into one atom.
std::int32_t SaturatingInt32(const QString& text) { return platform::ToInt32(platform::LeadingNumber(text)); }

}  // namespace

QString ParseSpecies(const QString& text, double& mass, const IsotopeTable& table, const IsotopeNameIndex* index) {
  // The parts between spaces; blank ones are no tokens. The tokens keep their own, untrimmed text. (Filtering
  // into a new list keeps the order that removing the blank parts from the end would leave, without moving
  // the remaining parts over and over in a text of many spaces.)
  QStringList tokens;
  for (const QString& part : platform::Split(text, QStringLiteral(" "))) {
    if (!platform::Trim(part).isEmpty()) tokens.append(part);
  }

  // Without the loaded table's index, one is made for this call.
  std::optional<IsotopeNameIndex> ownIndex;
  if (index == nullptr) index = &ownIndex.emplace(table);

  QString result;
  double sum = 0.0;

  for (const QString& token : tokens) {
    if (token.size() > kLongestToken) continue;

    // Mass-number digits, then element letters, then the count text: the rest of the token.
    int j = 0;
    while (GlobalUniversal::IsDigit(platform::Mid(token, j + 1, 1))) ++j;
    int k = j;
    while (GlobalUniversal::IsLetter(platform::Mid(token, k + 1, 1))) ++k;

    const std::int32_t massNumber = SaturatingInt32(platform::Left(token, j));
    const QString symbol = platform::Lowercase(platform::Mid(token, j + 1, k - j));
    const std::int32_t count = SaturatingInt32(platform::Mid(token, k + 1));

    // Without a mass number the element's main isotope is meant. When several records match, the last one
    // in table order is taken.
    const qsizetype match = LastMatch(table, *index, symbol, massNumber);
    if (match < 0) continue;  // an unknown symbol or isotope leaves no trace
    const classIsotope& record = *table[static_cast<std::size_t>(match)];

    if (!result.isEmpty()) result += QLatin1Char(' ');
    result += platform::Str(record.A);
    result += record.Name;
    if (count > 1) {
      result += platform::Str(count);
      sum = sum + record.Mass * static_cast<double>(count);
    } else {
      sum = sum + record.Mass;
    }
  }

  mass = sum;
  return result;
}
