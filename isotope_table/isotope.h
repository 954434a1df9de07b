// The isotope table: one record per line of the isotope file "Abundances.txt", in file order, filled once
// when the application opens and only read afterwards (by the species parser).
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// One isotope as the file gives it.
class classIsotope {
 public:
  QString Name;            // element symbol as written in the file, trimmed, case kept
  std::int32_t Z = 0;      // proton number; stored, read by nothing
  std::int32_t A = 0;      // mass number
  double Mass = 0.0;       // isotope mass in u
  double Abundance = 0.0;  // natural abundance, on any scale: only compared within one element
  bool Main = false;       // the element's main isotope: strictly the most abundant of its Name
};

using IsotopeTable = std::vector<std::shared_ptr<classIsotope>>;

// The positions of a table's records by lower-cased Name, so that a look-up visits only the records of one
// symbol. Made for a table whose records are all in place and whose Names no longer change; A, Mass and Main
// are read from the records themselves.
class IsotopeNameIndex {
 public:
  explicit IsotopeNameIndex(const IsotopeTable& table);
  // The positions of the records whose lower-cased Name is symbol, ascending; empty when there are none.
  std::span<const std::size_t> PositionsOf(const QString& symbol) const;

 private:
  QHash<QString, std::vector<std::size_t>> positions_;
};

namespace Global_here {

// The process-wide table; created empty at start-up and released last at shut-down.
extern std::shared_ptr<IsotopeTable> Isotope;
// The index over the loaded table, made once the whole isotope file is loaded; empty until then.
extern std::shared_ptr<const IsotopeNameIndex> IsotopeIndex;

void CreateIsotopeTable();
void ReleaseIsotopeTable();

}  // namespace Global_here

// Appends one record per line of the isotope text to table, in order: records are separated by CR alone (a
// CR that ends the text closes the last record), fields by TAB, exactly five per record. The empty text is one
// blank record, which has too few fields. Stops at the first
// record without five fields and gives its 0-based index; the records before it stay in the table. Does not
// mark main isotopes.
std::optional<int> ReadIsotopeRecords(const QString& text, IsotopeTable& table);

// Sets every record's Main: true exactly when its Abundance is strictly greater than that of every other
// record with the same Name (names compared exactly, case included). An element whose highest abundance is
// shared has no main isotope; a Name that only one record has is main whatever its abundance.
void MarkMainIsotopes(IsotopeTable& table);

// Loads the isotope text into table: its records in order, then the main-isotope marks. At the first record
// without five fields it shows "wrong field lengths in isotope file" with the record's 0-based index, asks
// the application to quit with exit code 1, keeps the records before it, marks nothing and gives false.
bool LoadIsotopeText(const QString& text, IsotopeTable& table);
