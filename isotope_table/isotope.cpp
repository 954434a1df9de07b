#include "isotope_table/isotope.h"

#include "platform/runtime.h"
#include "platform/text.h"

#include <QHash>

namespace Global_here {

std::shared_ptr<IsotopeTable> Isotope;

void CreateIsotopeTable() { Isotope = std::make_shared<IsotopeTable>(); }
void ReleaseIsotopeTable() { Isotope.reset(); }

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
  // holds its name's highest abundance alone. This is the same as comparing every pair of records.
  struct Highest {
    double abundance = 0.0;
    int holders = 0;
  };
  QHash<QString, Highest> highest;
  for (const auto& record : table) {
    auto found = highest.find(record->Name);
    if (found == highest.end()) {
      highest.insert(record->Name, Highest{record->Abundance, 1});
    } else if (record->Abundance > found->abundance) {
      *found = Highest{record->Abundance, 1};
    } else if (record->Abundance == found->abundance) {
      ++found->holders;
    }
  }
  for (const auto& record : table) {
    const Highest& top = highest[record->Name];
    record->Main = top.holders == 1 && record->Abundance == top.abundance;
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
