// The isotope reader on arbitrary file contents: the bytes are decoded as the program decodes the isotope
// file (UTF-8) and loaded through LoadIsotopeText, records and main-isotope marks. Besides the sanitizers'
// findings it checks what the reader promises: one record per line up to the first malformed one, and main
// marks that follow the rule "strictly the most abundant of its name". On whatever table loads, the species
// parser must read the names the same with the table's index, without it, and as a plain scan of the whole
// table does (fuzz/reference_parser.h), whatever the names hold.
#include "isotope_table/isotope.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "species_window/species_parser.h"
#include "reference_parser.h"

#include <QHash>
#include <QString>

#include <bit>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "fuzz_isotope_reader: %s\n", what);
  std::abort();
}

// The rule itself, record against record: what MarkMainIsotopes must agree with.
bool IsMainByDefinition(const IsotopeTable& table, std::size_t at) {
  for (std::size_t other = 0; other < table.size(); ++other) {
    if (other == at || table[other]->Name != table[at]->Name) continue;
    if (!(table[at]->Abundance > table[other]->Abundance)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader's message for a malformed line goes nowhere, instead of to standard error at every input.
  platform::SetMessageSink([](const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  IsotopeTable table;
  const bool loaded = LoadIsotopeText(text, table);
  if (loaded == platform::QuitRequested()) Finding("a quit request must follow exactly a failed load");
  platform::ResetQuitRequest();

  // Records stand for the lines before the first malformed one; text after a final CR opens no record, and the
  // empty text is one blank line.
  qsizetype lines = text.count(QChar(13)) + 1;
  if (text.endsWith(QChar(13))) --lines;
  if (loaded && static_cast<qsizetype>(table.size()) != lines) Finding("a loaded text lost or gained records");
  if (!loaded && static_cast<qsizetype>(table.size()) >= lines) Finding("a failed load kept a record too many");

  for (const auto& record : table) {
    if (!std::isfinite(record->Mass) || !std::isfinite(record->Abundance)) Finding("a number is not finite");
    if (record->Name != platform::Trim(record->Name)) Finding("a name kept white space");
  }

  // The main-isotope pass is checked against the rule for small tables (the check is quadratic).
  if (loaded && table.size() <= 200) {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i]->Main != IsMainByDefinition(table, i)) Finding("a main mark disagrees with the rule");
  }
  if (!loaded) {
    for (const auto& record : table)
      if (record->Main) Finding("a failed load marked a main isotope");
  }

  // The index over whatever loaded finds each record under its lower-cased name, in table order.
  if (loaded) {
    const IsotopeNameIndex index(table);
    std::size_t seen = 0;
    QHash<QString, std::size_t> next;
    for (std::size_t i = 0; i < table.size(); ++i) {
      const QString key = platform::Lowercase(table[i]->Name);
      const auto positions = index.PositionsOf(key);
      std::size_t& k = next[key];
      if (k >= positions.size() || positions[k] != i) Finding("the name index lost a record or its order");
      ++k;
      ++seen;
    }
    if (seen != table.size()) Finding("the name index holds a record twice");

    // Each of the first records' names typed with and without its mass number (on small tables: the scan
    // visits every record for every token).
    const std::vector<QString> lowerCaseNames =
        table.size() <= 200 ? fuzz::LowerCaseNames(table) : std::vector<QString>();
    for (std::size_t i = 0; table.size() <= 200 && i < table.size() && i < 8; ++i) {
      const QString name = table[i]->Name;
      for (const QString& typed : {name, platform::Str(table[i]->A) + name, name + QStringLiteral("2 c")}) {
        double indexedMass = 0.0;
        double withoutMass = 0.0;
        double referenceMass = 0.0;
        const QString indexed = ParseSpecies(typed, indexedMass, table, &index);
        const QString without = ParseSpecies(typed, withoutMass, table, nullptr);
        const QString reference = fuzz::ReferenceParse(typed, referenceMass, table, lowerCaseNames);
        const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
        if (indexed != without || bits(indexedMass) != bits(withoutMass))
          Finding("the parser with the table's index and without it disagree on this table");
        if (indexed != reference || bits(indexedMass) != bits(referenceMass))
          Finding("the parser disagrees with a scan of the whole table");
      }
    }
  }
  return 0;
}
