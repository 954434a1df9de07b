// Entering species through the main window, as the user does: the species is typed into the species field and
// Return is pressed, on the offscreen platform; the entry then adds its row, works out the differences, sorts
// the list, and the window repaints (the pending events are processed). Each figure is the time of one whole
// entry into a list that already holds n rows: n = 0 is the first species entered, n = 999 the thousandth.
// With a reference row ticked and a field set, every entry also writes every row's mass and voltage
// difference.
//
// The figure that matters is a ratio that holds on any machine: the thousandth species entered costs no more
// than a few times the first.
//
// A second pair compares twelve rows of 32,767-character formulas with twelve ordinary rows, for an entry and
// for a resize of the window: a long formula should cost what its cell shows, so at most some times as much.
#include "isotope_table/isotope.h"
#include "platform/edit_field.h"
#include "platform/files.h"
#include "platform/listbox.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "species_window/main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kReferenceColumn = 3;

std::shared_ptr<Main::MainWindow> window;

platform::Listbox& List() { return window->Control<platform::Listbox>(QStringLiteral("LBspecies")); }
QWidget* Field(const char* name) {
  return window->Control<platform::EditField>(QString::fromLatin1(name)).Widget();
}

// A thousand different species, spread over the whole table: one isotope, some with a count, some with a
// second atom.
const std::vector<QString>& Species() {
  static const std::vector<QString> species = [] {
    std::vector<QString> out;
    const IsotopeTable& table = *Global_here::Isotope;
    for (std::size_t i = 0; i < 1000; ++i) {
      const classIsotope& record = *table[(i * 7919) % table.size()];
      QString text = platform::Str(record.A) + platform::Lowercase(record.Name);
      if (i % 3 == 0) text += QStringLiteral("2");
      if (i % 5 == 0) text += QStringLiteral(" 16o");
      out.push_back(text);
    }
    return out;
  }();
  return species;
}

// Types the text into the species field, presses Return and lets the window repaint.
void Enter(const QString& text) {
  QWidget* field = Field("EF_SpeciesEnter");
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
  QCoreApplication::processEvents();
}

// The seconds that one entry takes: the keys with what their handlers do, and the repaint that follows.
struct EntryTime {
  double keys = 0.0;
  double repaint = 0.0;
  double Total() const { return keys + repaint; }
};

EntryTime EnterAndTime(const QString& text) {
  using Clock = std::chrono::steady_clock;
  QWidget* field = Field("EF_SpeciesEnter");
  const auto start = Clock::now();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
  const auto keysDone = Clock::now();
  QCoreApplication::processEvents();
  const auto end = Clock::now();
  return {std::chrono::duration<double>(keysDone - start).count(), std::chrono::duration<double>(end - keysDone).count()};
}

void ClearWindow() {
  while (List().ListCount() > 0) List().RemoveRow(0);
  window->CalculateDifferences();
  for (const char* name : {"EF_BField", "EF_Radius", "EF_Det5Mass"})
    window->Control<platform::EditField>(QString::fromLatin1(name)).SetText(QString());
  window->BField = window->Radius = window->Det5Mass = window->MassSelected = 0.0;
  QCoreApplication::processEvents();
}

// Fills the list with `rows` species and, when asked, ticks the first row as the reference and enters a field
// of 5000 G, so that every row shows both differences.
bool Prepare(benchmark::State& state, std::int32_t rows, bool withReference) {
  ClearWindow();
  for (std::int32_t i = 0; i < rows; ++i) Enter(Species()[static_cast<std::size_t>(i)]);
  if (List().ListCount() != rows) {
    state.SkipWithError("an entry did not add its row");
    return false;
  }
  if (withReference) {
    // As a click on the row's box does: the tick, its tag, then the differences.
    List().SetCellCheck(0, kReferenceColumn, true);
    List().SetCellTag(0, kReferenceColumn, true);
    window->CalculateDifferences();
    QWidget* field = Field("EF_BField");
    QTest::keyClicks(field, QStringLiteral("5000"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    if (!(window->BField > 0 && window->Radius > 0)) {
      state.SkipWithError("the field and the radius were not set");
      return false;
    }
  }
  return true;
}

// One entry into a list of state.range(0) rows; the row is taken out again before the next iteration.
void EntryIntoList(benchmark::State& state, bool withReference) {
  const auto rows = static_cast<std::int32_t>(state.range(0));
  if (!Prepare(state, rows, withReference)) return;
  const QString text = Species()[static_cast<std::size_t>(rows)];
  EntryTime sum;
  for (auto _ : state) {
    const EntryTime time = EnterAndTime(text);
    state.SetIterationTime(time.Total());
    sum.keys += time.keys;
    sum.repaint += time.repaint;
    List().RemoveRow(List().LastIndex());
    QCoreApplication::processEvents();
  }
  state.counters["rows after"] = rows + 1;
  state.counters["keys ms"] = benchmark::Counter(sum.keys * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["repaint ms"] = benchmark::Counter(sum.repaint * 1e3, benchmark::Counter::kAvgIterations);
  ClearWindow();
}

void BM_EntryNoReference(benchmark::State& state) { EntryIntoList(state, false); }
void BM_EntryWithReference(benchmark::State& state) { EntryIntoList(state, true); }

BENCHMARK(BM_EntryNoReference)
    ->Name("SpeciesEntry/no reference")
    ->ArgName("rows before")
    ->Arg(0)->Arg(9)->Arg(99)->Arg(999)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryWithReference)
    ->Name("SpeciesEntry/reference and field")
    ->ArgName("rows before")
    ->Arg(1)->Arg(9)->Arg(99)->Arg(999)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A thousand species entered one after the other into an empty list, as a user would; the counters give the
// first and the thousandth entry of that run (single measurements, so noisier than the figures above).
void BM_ThousandInARow(benchmark::State& state) {
  double first = 0.0, thousandth = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearWindow();
    state.ResumeTiming();
    for (std::size_t i = 0; i < Species().size(); ++i) {
      const double seconds = EnterAndTime(Species()[i]).Total();
      if (i == 0) first = seconds;
      if (i + 1 == Species().size()) thousandth = seconds;
    }
  }
  if (List().ListCount() != static_cast<std::int32_t>(Species().size())) state.SkipWithError("rows are missing");
  state.counters["first ms"] = first * 1e3;
  state.counters["1000th ms"] = thousandth * 1e3;
  ClearWindow();
}
BENCHMARK(BM_ThousandInARow)->Name("SpeciesEntry/1000 in a row")->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Rows of long formulas -----------------------------------------------------------------------------------
// Twelve rows (as many as the window shows) that each hold a formula of 32,767 characters, against twelve rows
// of ordinary species: one entry and the repaint that follows, and a resize of the window with its repaint. Only
// the beginning of a long formula can show in its cell, so both should cost about what the ordinary rows cost.

constexpr std::int32_t kShownRows = 12;

// A formula of 32,767 characters, the most the species field takes, as typed: "12c 1h4 16o2 ...", which the
// parser gives back with capitals at the same length.
QString LongFormula() {
  QString typed;
  while (typed.size() < 32767) typed += QStringLiteral("12c 1h4 16o2 ");
  typed.truncate(32767);
  return typed.trimmed();
}

// Fills the list with kShownRows rows, each entered through the species field: long formulas or ordinary species.
bool PrepareRows(benchmark::State& state, bool longFormulas) {
  ClearWindow();
  QWidget* field = Field("EF_SpeciesEnter");
  for (std::int32_t i = 0; i < kShownRows; ++i) {
    if (longFormulas) {
      window->Control<platform::EditField>(QStringLiteral("EF_SpeciesEnter")).SetText(LongFormula());
      QTest::keyClick(field, Qt::Key_Return);
      QCoreApplication::processEvents();
    } else {
      Enter(Species()[static_cast<std::size_t>(i)]);
    }
  }
  if (List().ListCount() != kShownRows) {
    state.SkipWithError("an entry did not add its row");
    return false;
  }
  if (longFormulas && List().Cell(0, 1).size() < 32000) {
    state.SkipWithError("the long formula was not entered whole");
    return false;
  }
  return true;
}

// One ordinary entry into the kShownRows rows, with the repaint; the row is taken out again after each.
void EntryBesideRows(benchmark::State& state, bool longFormulas) {
  if (!PrepareRows(state, longFormulas)) return;
  const QString text = Species()[static_cast<std::size_t>(kShownRows)];
  for (auto _ : state) {
    state.SetIterationTime(EnterAndTime(text).Total());
    List().RemoveRow(List().LastIndex());
    QCoreApplication::processEvents();
  }
  state.counters["formula characters"] = static_cast<double>(List().Cell(0, 1).size());
  ClearWindow();
}

// The window made 20 pixels wider or narrower, by turns, and repainted.
void ResizeBesideRows(benchmark::State& state, bool longFormulas) {
  if (!PrepareRows(state, longFormulas)) return;
  QMainWindow* widget = window->Widget();
  const QSize size = widget->size();
  bool wider = false;
  for (auto _ : state) {
    wider = !wider;
    const auto start = std::chrono::steady_clock::now();
    widget->resize(size.width() + (wider ? 20 : 0), size.height());
    QCoreApplication::processEvents();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  widget->resize(size);
  QCoreApplication::processEvents();
  ClearWindow();
}

void BM_EntryBesideLongFormulas(benchmark::State& state) { EntryBesideRows(state, true); }
void BM_EntryBesideOrdinaryRows(benchmark::State& state) { EntryBesideRows(state, false); }
void BM_ResizeWithLongFormulas(benchmark::State& state) { ResizeBesideRows(state, true); }
void BM_ResizeWithOrdinaryRows(benchmark::State& state) { ResizeBesideRows(state, false); }

BENCHMARK(BM_EntryBesideLongFormulas)->Name("SpeciesEntry/12 long formulas")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryBesideOrdinaryRows)->Name("SpeciesEntry/12 ordinary rows")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeWithLongFormulas)->Name("WindowResize/12 long formulas")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeWithOrdinaryRows)->Name("WindowResize/12 ordinary rows")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // No message is expected on this path; one would stop the measurements.
  platform::SetMessageSink([](const QString& text) {
    std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
    std::exit(1);
  });

  Global_here::CreateIsotopeTable();
  const std::optional<QString> text =
      platform::FolderItem(QStringLiteral(VELLORIN_SOURCE_DIR "/resources/Abundances.txt")).ReadAllText();
  if (!text || !LoadIsotopeText(*text, *Global_here::Isotope)) {
    std::fprintf(stderr, "cannot load resources/Abundances.txt\n");
    return 1;
  }
  Global_here::IsotopeIndex = std::make_shared<const IsotopeNameIndex>(*Global_here::Isotope);
  window = Main::Main();
  QCoreApplication::processEvents();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  window.reset();
  platform::ReleaseWindowLists();
  Global_here::ReleaseIsotopeTable();
  return 0;
}
