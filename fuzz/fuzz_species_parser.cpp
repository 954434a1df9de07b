// The species parser on arbitrary typed text, against the program's own isotope table (loaded once from
// resources/Abundances.txt through the program's reader, with its name index). Findings besides the
// sanitizers': the parser with the table's index disagrees with a plain reading that scans the whole table
// (fuzz/reference_parser.h), a mass that is not finite or that disagrees with the text, or a normalised text
// that does not read back as itself. (The parser given no index is compared on tables of every kind by
// fuzz_isotope_reader.)
#include "isotope_table/isotope.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "species_window/species_parser.h"
#include "reference_parser.h"

#include <QSet>
#include <QString>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

IsotopeTable* table = nullptr;
const IsotopeNameIndex* nameIndex = nullptr;
const std::vector<QString>* lowerCaseNames = nullptr;
// Every record has a mass number above 0 and no two share name and mass number, so each token of a
// normalised text names exactly the record it came from.
bool readsBackUniquely = true;

[[noreturn]] void Finding(const char* what, const QString& text) {
  std::fprintf(stderr, "fuzz_species_parser: %s for \"%s\"\n", what, text.toUtf8().constData());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetMessageSink([](const QString& text) {
    std::fprintf(stderr, "fuzz_species_parser: the isotope file gave a message: %s\n", text.toUtf8().constData());
    std::abort();
  });
  const std::optional<QString> text =
      platform::FolderItem(QStringLiteral(VELLORIN_SOURCE_DIR "/resources/Abundances.txt")).ReadAllText();
  if (!text) {
    std::fprintf(stderr, "fuzz_species_parser: cannot read resources/Abundances.txt\n");
    std::abort();
  }
  table = new IsotopeTable;
  if (!LoadIsotopeText(*text, *table) || table->empty()) std::abort();
  nameIndex = new IsotopeNameIndex(*table);
  lowerCaseNames = new std::vector<QString>(fuzz::LowerCaseNames(*table));

  QSet<QString> seen;
  for (const auto& record : *table) {
    const QString key = platform::Lowercase(record->Name) + QLatin1Char('/') + platform::Str(record->A);
    if (record->A <= 0 || seen.contains(key)) readsBackUniquely = false;
    seen.insert(key);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  double mass = -1.0;
  const QString species = ParseSpecies(typed, mass, *table, nameIndex);

  if (!std::isfinite(mass) || mass < 0.0) Finding("a mass that is not finite or below 0", typed);
  // Every mass in the table is above 0, so an empty result and a mass of 0 go together.
  if (species.isEmpty() != (mass == 0.0)) Finding("the text and the mass disagree on whether anything matched", typed);
  if (species.startsWith(QLatin1Char(' ')) || species.endsWith(QLatin1Char(' ')) ||
      species.contains(QStringLiteral("  ")))
    Finding("the normalised text is not single-spaced", typed);

  double referenceMass = -1.0;
  const QString reference = fuzz::ReferenceParse(typed, referenceMass, *table, *lowerCaseNames);
  if (reference != species || std::bit_cast<std::uint64_t>(referenceMass) != std::bit_cast<std::uint64_t>(mass))
    Finding("the parser disagrees with a scan of the whole table", typed);

  // The normalised text reads back as itself with the same mass: each token names its record's mass number
  // and symbol and keeps its count.
  if (readsBackUniquely) {
    double again = -1.0;
    const QString reread = ParseSpecies(species, again, *table, nameIndex);
    if (reread != species || std::bit_cast<std::uint64_t>(again) != std::bit_cast<std::uint64_t>(mass))
      Finding("the normalised text does not read back as itself", typed);
  }
  return 0;
}
