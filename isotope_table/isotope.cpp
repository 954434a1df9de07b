#include "isotope_table/isotope.h"

#include "platform/runtime.h"
#include "platform/text.h"

#include <QHash>

#include <cmath>

namespace Global_here {

std::shared_ptr<IsotopeTable> Isotope;
std::shared_ptr<const IsotopeNameIndex> IsotopeIndex;

void CreateIsotopeTable() { Isotope = std::make_shared<IsotopeTable>(); }
void ReleaseIsotopeTable() {
  IsotopeIndex.reset();
  Isotope.reset();
}

}  // namespace Global_here

std::optional<int> ReadIsotopeRecords(const QString& text, IsotopeTable& table) {
  const QString recordSeparator = platform::Chr(13);
  const QString fieldSeparator = platform::Chr(9);
  QStringList lines = platform::Split(text, recordSeparator);
  // A CR at the very end closes the last record; it does not open an empty one.
  if (text.endsWith(recordSeparator)) lines.removeLast();
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList fields = platform::Split(lines[i], fieldSeparator);
    if (fields.size() != 5) return i;
    auto record = std::make_shared<classIsotope>();
    record->Name = platform::Trim(fields[0]);
    record->Z = platform::ToInt32(platform::Val(fields[1]));
    record->A = platform::ToInt32(platform::Val(fields[2]));
    record->Mass = platform::Val(fields[3]);
    record->Abundance = platform::Val(fields[4]);
    table.push_back(std::move(record));
  }
  return std::nullopt;
}

void MarkMainIsotopes(IsotopeTable& table) {
  // One pass finds each name's highest abundance and how many records share it; a record is main when it
  // holds its name's highest abundance alone. This is the same as comparing every pair of records. An
  // abundance that is not a number compares false both ways, so a name with one and any other record has no
  // main isotope at all (the file's numbers are never NaN, but the rule must not depend on the order).
  struct Highest {
    double abundance = 0.0;
    int holders = 0;
    int records = 0;
    bool unordered = false;  // some record of the name has a NaN abundance
  };
  QHash<QString, Highest> highest;
  for (const auto& record : table) {
    Highest& top = highest[record->Name];
    const double abundance = record->Abundance;
    if (std::isnan(abundance)) top.unordered = true;
    if (top.records++ == 0 || abundance > top.abundance) {
      top.abundance = abundance;
      top.holders = 1;
    } else if (abundance == top.abundance) {
      ++top.holders;
    }
  }
  for (const auto& record : table) {
    const Highest& top = highest[record->Name];
    record->Main = top.records == 1 ||
                   (!top.unordered && top.holders == 1 && record->Abundance == top.abundance);
  }
}

bool LoadIsotopeText(const QString& text, IsotopeTable& table) {
  if (const std::optional<int> badLine = ReadIsotopeRecords(text, table)) {
    platform::MsgBox(QStringLiteral("wrong field lengths in isotope file") + platform::EndOfLine() +
                     QStringLiteral("n=") + platform::Str(*badLine));
    // A file that could not be loaded ends the program with a failure status.
    platform::Quit(1);
    return false;
  }
  MarkMainIsotopes(table);
  return true;
}

IsotopeNameIndex::IsotopeNameIndex(const IsotopeTable& table) {
  positions_.reserve(static_cast<qsizetype>(table.size()));
  for (std::size_t i = 0; i < table.size(); ++i) positions_[platform::Lowercase(table[i]->Name)].push_back(i);
}

std::span<const std::size_t> IsotopeNameIndex::PositionsOf(const QString& symbol) const {
  const auto found = positions_.constFind(symbol);
  if (found == positions_.constEnd()) return {};
  return *found;
}
