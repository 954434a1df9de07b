#include "species_window/species_parser.h"

#include "platform/text.h"
#include "species_window/global_universal.h"

#include <QHash>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The records of one table grouped by lower-cased Name, so that a token visits only the records of its own
// symbol instead of the whole table. Built on the first parse against a table and kept for the next ones;
// a look-up then costs as much for a table of 3000 records as for one of 300, depending only on how many
// records share the symbol (at most a few dozen isotopes of one element).
//
// A record's A and Main are read from the table at every look-up, never from the index, so the index only
// has to know which records carry which name. It is rebuilt whenever the table is not the one it was built
// from: another address, size or buffer, or another first or last record. Records are recognised by their
// owner (the shared_ptr's control block, which the index keeps alive through a weak_ptr), so a new record
// can never pass for an old one that was freed. Every record that a look-up visits is checked against the
// index as well (same record, same Name), and a mismatch rebuilds the index and repeats the look-up. What
// it cannot see is a record renamed, or put in place of another, in the middle of the table where no
// look-up visits it; the program does neither, since the table is only read once it is loaded.
class NameIndex {
 public:
  // Makes the index describe table, building it anew when it describes another table.
  void Attach(const IsotopeTable& table) {
    if (!Describes(table)) Build(table);
  }

  // The index of the last record in table order whose lower-cased Name is symbol and that has mass number
  // massNumber, or, for a massNumber of 0, that carries the Main flag; -1 when there is none.
  qsizetype LastMatch(const IsotopeTable& table, const QString& symbol, std::int32_t massNumber) {
    bool stale = false;
    const qsizetype match = Scan(table, symbol, massNumber, stale);
    if (!stale) return match;
    // Freshly built from table, the index describes it exactly.
    Build(table);
    return Scan(table, symbol, massNumber, stale);
  }

 private:
  static std::uintptr_t AddressOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

  static bool SameOwner(const std::shared_ptr<classIsotope>& record,
                        const std::weak_ptr<classIsotope>& known) {
    return !record.owner_before(known) && !known.owner_before(record);
  }

  bool Describes(const IsotopeTable& table) const {
    // Addresses are kept as numbers and only compared: the table they came from may be gone.
    if (AddressOf(&table) != table_ || AddressOf(table.data()) != data_ || table.size() != records_.size())
      return false;
    return table.empty() ||
           (SameOwner(table.front(), records_.front()) && SameOwner(table.back(), records_.back()));
  }

  void Build(const IsotopeTable& table) {
    table_ = AddressOf(&table);
    data_ = AddressOf(table.data());
    records_.assign(table.begin(), table.end());
    names_.clear();
    names_.reserve(table.size());
    byName_.clear();
    for (std::size_t i = 0; i < table.size(); ++i) {
      const classIsotope* record = table[i].get();
      names_.push_back(record ? record->Name : QString());
      // A missing record has no name and matches no token.
      if (record) byName_[platform::Lowercase(record->Name)].append(static_cast<qsizetype>(i));
    }
  }

  // Visits the records of symbol from the last one down; the first that matches is the last match in table
  // order. Sets stale when a visited record is no longer the one indexed.
  qsizetype Scan(const IsotopeTable& table, const QString& symbol, std::int32_t massNumber,
                 bool& stale) const {
    const auto found = byName_.constFind(symbol);
    if (found == byName_.constEnd()) return -1;
    const QList<qsizetype>& candidates = *found;
    for (qsizetype c = candidates.size() - 1; c >= 0; --c) {
      const auto i = static_cast<std::size_t>(candidates[c]);
      if (i >= table.size() || !SameOwner(table[i], records_[i]) || !table[i] ||
          table[i]->Name != names_[i]) {
        stale = true;
        return -1;
      }
      const classIsotope& record = *table[i];
      if (massNumber != 0 ? record.A == massNumber : record.Main) return candidates[c];
    }
    return -1;
  }

  std::uintptr_t table_ = 0;
  std::uintptr_t data_ = 0;
  std::vector<std::weak_ptr<classIsotope>> records_;
  std::vector<QString> names_;               // each record's Name as indexed
  QHash<QString, QList<qsizetype>> byName_;  // lower-cased Name -> record indexes, ascending
};

// One index per thread, so that no lock is needed; the program parses on its one thread only.
NameIndex& IndexFor(const IsotopeTable& table) {
  thread_local NameIndex index;
  index.Attach(table);
  return index;
}

// Positions in a token are 1-based Int32; a part too long for them cannot be read as a token.
constexpr qsizetype kLongestToken = std::numeric_limits<int>::max() - 1;

// True when a run of ASCII digits holds a digit other than 0.
bool NamesANumberAboveZero(const QString& digits) {
  for (const QChar c : digits) {
    if (c != QLatin1Char('0')) return true;
  }
  return false;
}

}  // namespace

QString ParseSpecies(const QString& text, double& mass, const IsotopeTable& table) {
  // The parts between spaces; blank ones are no tokens. The tokens keep their own, untrimmed text. (Filtering
  // into a new list keeps the order that removing the blank parts from the end would leave, without moving
  // the remaining parts over and over in a text of many spaces.)
  QStringList tokens;
  for (const QString& part : platform::Split(text, QStringLiteral(" "))) {
    if (!platform::Trim(part).isEmpty()) tokens.append(part);
  }

  QString result;
  double sum = 0.0;
  NameIndex* index = table.empty() ? nullptr : &IndexFor(table);

  for (const QString& token : tokens) {
    if (token.size() > kLongestToken) continue;

    // Mass-number digits, then element letters, then the count text: the rest of the token.
    int j = 0;
    while (GlobalUniversal::IsDigit(platform::Mid(token, j + 1, 1))) ++j;
    int k = j;
    while (GlobalUniversal::IsLetter(platform::Mid(token, k + 1, 1))) ++k;

    const QString digits = platform::Left(token, j);
    std::int32_t massNumber = platform::ToInt32(platform::Val(digits));
    // Val reads a run of digits too long for a double as 0, which would turn a named isotope into the main
    // one. Such a run is a mass number like any other too large for Int32 and saturates with them.
    if (massNumber == 0 && NamesANumberAboveZero(digits))
      massNumber = std::numeric_limits<std::int32_t>::max();
    const QString symbol = platform::Lowercase(platform::Mid(token, j + 1, k - j));
    const std::int32_t count = platform::ToInt32(platform::Val(platform::Mid(token, k + 1)));

    // Without a mass number the element's main isotope is meant. When several records match, the last one
    // in table order is taken.
    const qsizetype match = index ? index->LastMatch(table, symbol, massNumber) : -1;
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
