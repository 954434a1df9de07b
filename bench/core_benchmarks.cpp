// What the program does without a window: loading the isotope table from its text, parsing typed species, and
// formatting numbers for display.
//
// The figures that matter are ratios, which hold on any machine: the table ten times larger loads in about ten
// times the time (the load is linear), and a species costs the same to parse in a table of 300 records as in one
// of 3000 (the parser looks symbols up in the name index).
#include "isotope_table/isotope.h"
#include "platform/files.h"
#include "platform/text.h"
#include "species_window/species_parser.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace {

const QString& RealIsotopeText() {
  static const QString text = [] {
    const std::optional<QString> read =
        platform::FolderItem(QStringLiteral(VELLORIN_SOURCE_DIR "/resources/Abundances.txt")).ReadAllText();
    if (!read) {
      std::fprintf(stderr, "cannot read resources/Abundances.txt\n");
      std::exit(1);
    }
    return *read;
  }();
  return text;
}

// A name that no element has: the copy's number written as lower-case letters after an "X".
QString SyntheticName(int copy, int element) {
  return QStringLiteral("X%1%2").arg(QChar(u'a' + copy % 26)).arg(element);
}

// The real file ten times over; every copy after the first renames its elements, so that the larger table has
// ten times the elements, each with its own records and main isotope, as a larger file would.
const QString& TenTimesIsotopeText() {
  static const QString text = [] {
    const QStringList lines = RealIsotopeText().split(QChar(13));
    QStringList out;
    for (int copy = 0; copy < 10; ++copy) {
      QStringList names;
      for (const QString& line : lines) {
        QStringList fields = line.split(QChar(9));
        if (copy > 0) {
          if (!names.contains(fields[0])) names.append(fields[0]);
          fields[0] = SyntheticName(copy, static_cast<int>(names.indexOf(fields[0])));
        }
        out.append(fields.join(QChar(9)));
      }
    }
    return out.join(QChar(13));
  }();
  return text;
}

void LoadTable(benchmark::State& state, const QString& text) {
  std::size_t records = 0;
  for (auto _ : state) {
    IsotopeTable table;
    if (!LoadIsotopeText(text, table)) state.SkipWithError("the isotope text did not load");
    records = table.size();
    benchmark::DoNotOptimize(table.data());
  }
  state.counters["records"] = static_cast<double>(records);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records));
}

// The whole load at open: records, main-isotope marks and the name index.
void LoadTableWithIndex(benchmark::State& state, const QString& text) {
  for (auto _ : state) {
    IsotopeTable table;
    LoadIsotopeText(text, table);
    const IsotopeNameIndex index(table);
    benchmark::DoNotOptimize(&index);
  }
}

void BM_LoadIsotopeText_Real(benchmark::State& state) { LoadTable(state, RealIsotopeText()); }
void BM_LoadIsotopeText_TenTimes(benchmark::State& state) { LoadTable(state, TenTimesIsotopeText()); }
void BM_LoadAndIndex_Real(benchmark::State& state) { LoadTableWithIndex(state, RealIsotopeText()); }
void BM_LoadAndIndex_TenTimes(benchmark::State& state) { LoadTableWithIndex(state, TenTimesIsotopeText()); }
BENCHMARK(BM_LoadIsotopeText_Real)->Name("LoadIsotopeText/real table")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadIsotopeText_TenTimes)->Name("LoadIsotopeText/ten times")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndIndex_Real)->Name("LoadAndIndex/real table")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndIndex_TenTimes)->Name("LoadAndIndex/ten times")->Unit(benchmark::kMicrosecond);

// ---- Parsing ----------------------------------------------------------------------------------------------

struct LoadedTable {
  IsotopeTable records;
  std::unique_ptr<IsotopeNameIndex> index;
};

const LoadedTable& RealTable() {
  static const LoadedTable table = [] {
    LoadedTable t;
    LoadIsotopeText(RealIsotopeText(), t.records);
    t.index = std::make_unique<IsotopeNameIndex>(t.records);
    return t;
  }();
  return table;
}

const QStringList kParsedElements{"H", "C", "N", "O", "Fe", "Co", "U"};

// A table of exactly `size` records: every record of the elements that the parsed texts name, taken from the
// real table, then records of made-up elements, ten isotopes each, up to the size.
LoadedTable TableOfSize(std::size_t size) {
  LoadedTable t;
  for (const auto& record : RealTable().records)
    if (kParsedElements.contains(record->Name)) t.records.push_back(std::make_shared<classIsotope>(*record));
  for (int element = 0; t.records.size() < size; ++element) {
    for (int a = 1; a <= 10 && t.records.size() < size; ++a) {
      auto record = std::make_shared<classIsotope>();
      record->Name = SyntheticName(element / 1000, element % 1000);
      record->A = a;
      record->Mass = a * 1.0078;
      record->Abundance = a == 1 ? 1.0 : 0.0;
      t.records.push_back(std::move(record));
    }
  }
  MarkMainIsotopes(t.records);
  t.index = std::make_unique<IsotopeNameIndex>(t.records);
  return t;
}

const LoadedTable& Table300() {
  static const LoadedTable table = TableOfSize(300);
  return table;
}
const LoadedTable& Table3000() {
  static const LoadedTable table = TableOfSize(3000);
  return table;
}

const QString kFortyTokens = QStringLiteral(
    "12c 13c 14n 15n 16o 17o 18o 1h 2h 56fe 54fe 57fe 58fe 59co 238u 235u c2 h2 o2 n2 "
    "fe co u c n o h 12c2 16o3 1h4 c 15n 238u 16o2 54fe 56fe 13c 2h 18o 59co");

void Parse(benchmark::State& state, const QString& text, const LoadedTable& table, bool indexed) {
  QString expected;
  double expectedMass = 0.0;
  expected = ParseSpecies(text, expectedMass, RealTable().records, RealTable().index.get());
  for (auto _ : state) {
    double mass = 0.0;
    benchmark::DoNotOptimize(ParseSpecies(text, mass, table.records, indexed ? table.index.get() : nullptr));
    benchmark::DoNotOptimize(mass);
  }
  // Every table gives the same species, so that the figures compare the same work.
  double mass = 0.0;
  if (ParseSpecies(text, mass, table.records, table.index.get()) != expected || mass != expectedMass)
    state.SkipWithError("this table parses the text differently from the real one");
  state.counters["records"] = static_cast<double>(table.records.size());
}

// Registered at start-up with readable names: Parse/<text>/<table>.
const bool kParseRegistered = [] {
  const std::array<std::pair<const char*, QString>, 3> texts{{
      {"c 15n", QStringLiteral("c 15n")}, {"238u 16o2", QStringLiteral("238u 16o2")}, {"40 tokens", kFortyTokens}}};
  const std::array<std::pair<const char*, const LoadedTable& (*)()>, 3> tables{
      {{"real table", RealTable}, {"300 records", Table300}, {"3000 records", Table3000}}};
  for (const auto& [textName, text] : texts)
    for (const auto& [tableName, table] : tables)
      benchmark::RegisterBenchmark((std::string("Parse/") + textName + "/" + tableName).c_str(),
                                   [text = text, table = table](benchmark::State& state) {
                                     Parse(state, text, table(), true);
                                   })
          ->Unit(benchmark::kMicrosecond);
  // For comparison: given no index, the parser has to go through the whole table for each call, and the cost
  // grows with the table.
  for (const auto& [tableName, table] : {tables[1], tables[2]})
    benchmark::RegisterBenchmark((std::string("Parse/c 15n/") + tableName + " without index").c_str(),
                                 [table = table](benchmark::State& state) {
                                   Parse(state, QStringLiteral("c 15n"), table(), false);
                                 })
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

// ---- Formatting -------------------------------------------------------------------------------------------

// Values of the kind each pattern shows: masses and sort keys, milli-u and volt differences, fields and radii.
constexpr std::array<double, 8> kMasses{12.0, 13.0033548378, 28.0313, 55.9349363, 119.902202, 238.0507884,
                                        1.0078250319, 271.51};
constexpr std::array<double, 8> kDifferences{-1234.567, 5.4, -0.3, 987654.2, -45678.9, 12.5, 0.0, -999999.5};
constexpr std::array<double, 8> kFields{4321.0987, 12000.0, 0.5, 7854.3, 350.25, 9999.99, 1.0, 6000.04};

void FormatWith(benchmark::State& state, const char* pattern, const std::array<double, 8>& values) {
  const QString p = QString::fromLatin1(pattern);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::Format(values[i], p));
    i = (i + 1) % values.size();
  }
}

const bool kFormatRegistered = [] {
  const std::array<std::pair<const char*, const std::array<double, 8>*>, 5> patterns{{{"#.000", &kMasses},
                                                                                      {"00000.000", &kMasses},
                                                                                      {"+###,###", &kDifferences},
                                                                                      {"#.0", &kFields},
                                                                                      {"###.0", &kFields}}};
  for (const auto& [pattern, values] : patterns)
    benchmark::RegisterBenchmark((std::string("Format/") + pattern).c_str(),
                                 [pattern = pattern, values = values](benchmark::State& state) {
                                   FormatWith(state, pattern, *values);
                                 });
  return true;
}();

}  // namespace
