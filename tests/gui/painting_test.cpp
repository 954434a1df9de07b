// The species list's painting: the species typeset by LBspecies_CellTextPaint against a drawing context that
// records every call, the row tint and column separators of LBspecies_CellBackgroundPaint, the QPainter
// drawing context on an image, and a few pixels of the real window's list.
#include "platform/graphics.h"
#include "platform/listbox.h"
#include "platform/painter_graphics.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "species_window/main_window.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::Listbox;

// ---- A drawing context that records ------------------------------------------------------------------------

// Widths that a test can add up by hand: 6.6 for a digit or letter at size 11, 8.4 for a capital or digit at
// 14, 7.7 for a small letter at 14, 3.3 and 4.2 for a space at 11 and 14. The fractions make it show whether
// the pen keeps them or drops them.
double TestWidth(QChar character, std::int32_t size) {
  const bool space = character == QLatin1Char(' ');
  if (size == 11) return space ? 3.3 : 6.6;
  if (size == 14) return space ? 4.2 : character.isLower() ? 7.7 : 8.4;
  return space ? 2.5 : 5.5;
}

// Every call becomes one line of calls: its name, text, position or size, and, where it depends on it, the
// text size in force.
class RecordingGraphics final : public platform::Graphics {
 public:
  explicit RecordingGraphics(std::int32_t textSize = 0) : textSize_(textSize) {}

  std::int32_t TextSize() const override {
    Log("TextSize");
    return textSize_;
  }
  void SetTextSize(std::int32_t size) override {
    textSize_ = size;
    Log("SetTextSize " + std::to_string(size));
  }
  void SetForeColor(std::uint32_t rgb) override {
    Log("SetForeColor " + QString::number(rgb, 16).toUpper().rightJustified(6, QLatin1Char('0')).toStdString());
  }
  void DrawString(const QString& text, double x, double y) override {
    Log("DrawString \"" + text.toStdString() + "\" at " + Number(x) + "," + Number(y) + " size " +
        std::to_string(textSize_));
  }
  double StringWidth(const QString& text) const override {
    double total = 0;
    for (const QChar character : text) total += widthOf(character, textSize_);
    Log("StringWidth \"" + text.toStdString() + "\" size " + std::to_string(textSize_));
    if (onStringWidth) onStringWidth();
    return total;
  }
  void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override {
    Log("FillRect " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
        std::to_string(height));
  }
  void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Log("DrawLine " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
        std::to_string(y2));
  }
  std::int32_t Width() const override {
    Log("Width");
    return cellWidth;
  }
  std::int32_t Height() const override {
    Log("Height");
    return cellHeight;
  }

  // The calls that draw or change what later drawing does, leaving out the size and text-size getters, whose
  // order inside one statement's arguments the language leaves open.
  std::vector<std::string> Drawing() const {
    std::vector<std::string> drawing;
    for (const std::string& call : calls)
      if (call != "Width" && call != "Height" && call != "TextSize") drawing.push_back(call);
    return drawing;
  }

  mutable std::vector<std::string> calls;
  std::function<double(QChar, std::int32_t)> widthOf = TestWidth;
  std::function<void()> onStringWidth;  // runs inside every StringWidth, for tests that change the cell then
  std::int32_t cellWidth = 80;
  std::int32_t cellHeight = 30;

 private:
  static std::string Number(double value) { return QString::number(value, 'g', 12).toStdString(); }
  void Log(std::string line) const { calls.push_back(std::move(line)); }

  std::int32_t textSize_;
};

// The window's handlers on a list of their own: a window that was never shown, and a list without a widget,
// which holds its cells all the same.
class SpeciesPainting : public ::testing::Test {
 protected:
  SpeciesPainting() {
    list.SetColumnCount(5);
    list.AddRow(QStringLiteral("00030.000"));
  }

  void SetUp() override {
    previousSink_ = platform::SetMessageSink([this](const QString& text) { messages.push_back(text); });
  }
  void TearDown() override {
    platform::SetMessageSink(previousSink_);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
  }

  // Paints the species cell of row 0 holding text, the list asking for the text at (x, y).
  bool PaintText(const QString& text, std::int32_t x = 10, std::int32_t y = 20) {
    list.SetCell(0, 1, text);
    return window.LBspecies_CellTextPaint(list, g, 0, 1, x, y);
  }

  Main::MainWindow window;
  Listbox list;
  RecordingGraphics g;
  std::vector<QString> messages;

 private:
  platform::MessageSink previousSink_;
};

// ---- The species text --------------------------------------------------------------------------------------

TEST_F(SpeciesPainting, TypesetsFourteenNSixteenOTwoCallByCall) {
  // State: the list asks for the text at x 10 and baseline 20, with its own text size 0.
  // Action: paint "14N 16O2".
  const bool drawn = PaintText(QStringLiteral("14N 16O2"));
  // Expected: mass numbers at 11 six pixels up, symbols at 14 on the baseline, the gap as wide as a space at
  // 14, the count at 11 four pixels down; each width measured at its character's own size, and the pen moved
  // on to the whole pixel (10 + 6.6 gives 16, not 16.6, so 4 starts at 16 and N at 22, not 23.2). The cell's
  // width is read once, for where the painter may stop.
  EXPECT_TRUE(drawn);
  EXPECT_EQ(g.calls, (std::vector<std::string>{
                         "TextSize", "Width",
                         "SetTextSize 11", "DrawString \"1\" at 10,14 size 11", "StringWidth \"1\" size 11",
                         "SetTextSize 11", "DrawString \"4\" at 16,14 size 11", "StringWidth \"4\" size 11",
                         "SetTextSize 14", "DrawString \"N\" at 22,20 size 14", "StringWidth \"N\" size 14",
                         "SetTextSize 14", "StringWidth \" \" size 14",
                         "SetTextSize 11", "DrawString \"1\" at 34,14 size 11", "StringWidth \"1\" size 11",
                         "SetTextSize 11", "DrawString \"6\" at 40,14 size 11", "StringWidth \"6\" size 11",
                         "SetTextSize 14", "DrawString \"O\" at 46,20 size 14", "StringWidth \"O\" size 14",
                         "SetTextSize 11", "DrawString \"2\" at 54,24 size 11", "StringWidth \"2\" size 11",
                         "SetTextSize 0",
                     }));
}

TEST_F(SpeciesPainting, PenDropsEveryFractionOfAWidth) {
  // Four characters 0.9 pixels wide each: kept fractions would move the pen to 3.6; whole pixels leave it at x.
  g.widthOf = [](QChar, std::int32_t) { return 0.9; };
  PaintText(QStringLiteral("1111"), 7, 20);
  std::vector<std::string> drawn;
  for (const std::string& call : g.calls)
    if (call.rfind("DrawString", 0) == 0) drawn.push_back(call);
  EXPECT_EQ(drawn, std::vector<std::string>(4, "DrawString \"1\" at 7,14 size 11"));
}

// The text size that the painter finds, put back once it has drawn: also for an empty text, which draws
// nothing.
struct RestoreCase {
  const char* name;
  std::int32_t saved;
  const char* text;
  std::int32_t x;
  std::vector<std::string> drawing;  // the calls that draw, between reading the size and putting it back
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class TextSizeRestore : public SpeciesPainting, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(TextSizeRestore, WritesBackTheTextSizeItRead) {
  const RestoreCase& c = GetParam();
  RecordingGraphics sized(c.saved);
  list.SetCell(0, 1, QString::fromLatin1(c.text));
  EXPECT_TRUE(window.LBspecies_CellTextPaint(list, sized, 0, 1, c.x, 20));
  ASSERT_FALSE(sized.calls.empty());
  EXPECT_EQ(sized.calls.front(), "TextSize");
  std::vector<std::string> drawing = sized.Drawing();
  ASSERT_FALSE(drawing.empty());
  EXPECT_EQ(drawing.back(), "SetTextSize " + std::to_string(c.saved));
  drawing.pop_back();
  EXPECT_EQ(drawing, c.drawing);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextSizeRestore, ::testing::Values(
    RestoreCase{"EmptyTextDrawsNothing", 9, "", 10, {}},
    RestoreCase{"AfterDrawing", 12, "56Fe", 0,
                {"SetTextSize 11", "DrawString \"5\" at 0,14 size 11", "StringWidth \"5\" size 11",
                 "SetTextSize 11", "DrawString \"6\" at 6,14 size 11", "StringWidth \"6\" size 11",
                 "SetTextSize 14", "DrawString \"F\" at 12,20 size 14", "StringWidth \"F\" size 14",
                 "SetTextSize 14", "DrawString \"e\" at 20,20 size 14", "StringWidth \"e\" size 14"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SpeciesPainting, FetchesTheCellTextAnewForEveryCharacter) {
  // State: the cell reads "12C" when painting starts.
  // Action: while the first character is measured, the cell changes to "1Fe".
  g.onStringWidth = [this] { list.SetCell(0, 1, QStringLiteral("1Fe")); };
  PaintText(QStringLiteral("12C"));
  // Expected: the second and third characters come from the new text.
  std::vector<std::string> drawn;
  for (const std::string& call : g.Drawing())
    if (call.rfind("DrawString", 0) == 0) drawn.push_back(call);
  EXPECT_EQ(drawn, (std::vector<std::string>{"DrawString \"1\" at 10,14 size 11",
                                             "DrawString \"F\" at 16,20 size 14",
                                             "DrawString \"e\" at 24,20 size 14"}));
}

TEST_F(SpeciesPainting, StopsWhereTheTextEndsWhenItShrinksWhilePainting) {
  g.onStringWidth = [this] { list.SetCell(0, 1, QStringLiteral("1")); };
  PaintText(QStringLiteral("14N 16O2"));
  EXPECT_EQ(g.Drawing(), (std::vector<std::string>{"SetTextSize 11", "DrawString \"1\" at 10,14 size 11",
                                                   "StringWidth \"1\" size 11", "SetTextSize 0"}));
}

TEST_F(SpeciesPainting, StopsOnceThePenHasReachedTheCellsRightEdge) {
  // State: a formula of 32,767 characters in a cell 80 pixels wide, asked for at x 10.
  QString formula = QStringLiteral("1H");
  while (formula.size() < 32767) formula += QStringLiteral(" 12C 16O2");
  formula.truncate(32767);
  g.cellWidth = 80;
  // Action: paint it, and paint it again on a context too wide for the pen ever to reach its edge.
  ASSERT_TRUE(PaintText(formula));
  RecordingGraphics unbounded;
  unbounded.cellWidth = std::numeric_limits<std::int32_t>::max();
  ASSERT_TRUE(window.LBspecies_CellTextPaint(list, unbounded, 0, 1, 10, 20));
  // Expected: no more characters measured than fit in the 70 pixels from x to the edge (the pen moves at least
  // 3 whole pixels a character), every one of them drawn as without the edge, and the first character left out
  // begins at or past the edge.
  std::vector<std::string> drawing = g.Drawing();
  ASSERT_FALSE(drawing.empty());
  EXPECT_EQ(drawing.back(), "SetTextSize 0");
  drawing.pop_back();
  const auto measured = std::count_if(drawing.begin(), drawing.end(),
                                      [](const std::string& call) { return call.rfind("StringWidth", 0) == 0; });
  EXPECT_LE(measured, 70 / 3);
  const std::vector<std::string> all = unbounded.Drawing();
  ASSERT_LT(drawing.size(), all.size());
  EXPECT_TRUE(std::equal(drawing.begin(), drawing.end(), all.begin()));
  const auto next = std::find_if(all.begin() + static_cast<std::ptrdiff_t>(drawing.size()), all.end(),
                                 [](const std::string& call) { return call.rfind("DrawString", 0) == 0; });
  ASSERT_NE(next, all.end());
  const QString at = QString::fromStdString(*next).section(QLatin1Char(' '), 3, 3);
  EXPECT_GE(at.section(QLatin1Char(','), 0, 0).toInt(), 80) << *next;
}

// How each character of a text is drawn, one letter per character: R raised (size 11 at y - 6), B on the
// baseline (size 14 at y), L lowered (size 11 at y + 4), G a gap (size 14, nothing drawn, the pen moved by
// the width of " " at 14).
struct StateCase {
  const char* name;
  const char* text;
  const char* drawn;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
std::string StateName(const ::testing::TestParamInfo<StateCase>& row) { return row.param.name; }

class SpeciesStates : public SpeciesPainting, public ::testing::WithParamInterface<StateCase> {};

TEST_P(SpeciesStates, DrawsEachCharacterInTheStateItMovesTo) {
  const StateCase& c = GetParam();
  const QString text = QString::fromLatin1(c.text);
  ASSERT_EQ(text.size(), qsizetype(std::strlen(c.drawn))) << "the row's pattern needs one letter per character";
  constexpr std::int32_t x = 10, y = 20;
  ASSERT_TRUE(PaintText(text, x, y));

  // Every character's calls, worked out from its letter: its size, then (unless a gap) the character drawn at
  // the pen, then its width measured at that size, the pen moving on to the whole pixel.
  std::vector<std::string> expected{"TextSize", "Width"};
  std::int32_t pen = x;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char kind = c.drawn[i];
    const std::int32_t size = kind == 'R' || kind == 'L' ? 11 : 14;
    const int dy = kind == 'R' ? -6 : kind == 'L' ? 4 : 0;
    const QString measured = kind == 'G' ? QStringLiteral(" ") : text.mid(i, 1);
    expected.push_back("SetTextSize " + std::to_string(size));
    if (kind != 'G')
      expected.push_back("DrawString \"" + measured.toStdString() + "\" at " + std::to_string(pen) + "," +
                         std::to_string(y + dy) + " size " + std::to_string(size));
    expected.push_back("StringWidth \"" + measured.toStdString() + "\" size " + std::to_string(size));
    pen = static_cast<std::int32_t>(pen + TestWidth(measured[0], size));
  }
  expected.push_back("SetTextSize 0");
  EXPECT_EQ(g.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SpeciesStates, ::testing::Values(
    StateCase{"LetterFirstIsASymbol", "N", "B"},
    StateCase{"TwoLetterSymbol", "56Fe", "RRBB"},
    StateCase{"CountOfSeveralDigits", "14N12", "RRBLL"},
    StateCase{"CountThenNextToken", "12C2 13C", "RRBLGRRB"},
    StateCase{"LetterAfterAGapIsAMassNumber", "N O", "BGR"},
    StateCase{"AfterAGapLetterTheNextLetterIsASymbol", "N OH", "BGRB"},
    StateCase{"SecondSpaceAfterASymbolIsRaised", "N  O", "BGRB"},
    StateCase{"DigitsOnly", "238", "RRR"},
    StateCase{"LeadingSpaceIsRaised", " 1H", "RRB"},
    StateCase{"OtherCharacterStaysAMassNumber", "+1H", "RRB"},
    StateCase{"LetterAfterACountStaysLowered", "14N2a", "RRBLL"},
    StateCase{"SignAfterASymbolStaysOnTheBaseline", "14N+", "RRBB"},
    StateCase{"SignAfterACountStaysLowered", "1H2-", "RBLL"}),
    StateName);

std::string ColumnName(const ::testing::TestParamInfo<std::int32_t>& row) {
  return row.param < 0 ? "Minus" + std::to_string(-row.param) : "Column" + std::to_string(row.param);
}

class OtherColumns : public SpeciesPainting, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(OtherColumns, AreLeftToTheListWithoutTouchingTheContext) {
  const std::int32_t column = GetParam();
  for (std::int32_t c = 0; c < 5; ++c) list.SetCell(0, c, QStringLiteral("14N 16O2"));
  EXPECT_FALSE(window.LBspecies_CellTextPaint(list, g, 0, column, 10, 20));
  EXPECT_TRUE(g.calls.empty()) << g.calls.front();
}

INSTANTIATE_TEST_SUITE_P(Columns, OtherColumns, ::testing::Values(0, 2, 3, 4, 5, -1), ColumnName);

// ---- Row tint and column separators ------------------------------------------------------------------------

struct BackgroundCase {
  std::int32_t row;
  std::int32_t column;
  bool tinted;     // filled with the row tint
  bool separated;  // a separator line at the right edge
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << "row " << c.row << " column " << c.column; }
std::string CellName(const ::testing::TestParamInfo<BackgroundCase>& cell) {
  return "Row" + std::to_string(cell.param.row) + "Column" + std::to_string(cell.param.column);
}

class CellBackground : public SpeciesPainting, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(CellBackground, TintsOddRowsAndSeparatesTheMiddleColumns) {
  const BackgroundCase& c = GetParam();
  g.cellWidth = 80;
  g.cellHeight = 30;
  EXPECT_FALSE(window.LBspecies_CellBackgroundPaint(list, g, c.row, c.column));

  std::vector<std::string> expected;
  if (c.tinted) expected.insert(expected.end(), {"SetForeColor EDF3FE", "FillRect 0 0 80 30"});
  if (c.separated) expected.insert(expected.end(), {"SetForeColor D9D9D9", "DrawLine 79 0 79 29"});
  EXPECT_EQ(g.Drawing(), expected);
}

INSTANTIATE_TEST_SUITE_P(RowsAndColumns, CellBackground, ::testing::Values(
    BackgroundCase{0, 0, false, false}, BackgroundCase{0, 1, false, true}, BackgroundCase{0, 2, false, true},
    BackgroundCase{0, 3, false, true}, BackgroundCase{0, 4, false, false},
    BackgroundCase{1, 0, true, false}, BackgroundCase{1, 1, true, true}, BackgroundCase{1, 2, true, true},
    BackgroundCase{1, 3, true, true}, BackgroundCase{1, 4, true, false},
    BackgroundCase{2, 0, false, false}, BackgroundCase{2, 1, false, true}, BackgroundCase{2, 2, false, true},
    BackgroundCase{2, 3, false, true}, BackgroundCase{2, 4, false, false},
    BackgroundCase{3, 0, true, false}, BackgroundCase{3, 1, true, true}, BackgroundCase{3, 2, true, true},
    BackgroundCase{3, 3, true, true}, BackgroundCase{3, 4, true, false}),
    CellName);

TEST_F(SpeciesPainting, BackgroundReadsTheCellSizeFromTheContext) {
  g.cellWidth = 123;
  g.cellHeight = 17;
  window.LBspecies_CellBackgroundPaint(list, g, 5, 2);
  EXPECT_EQ(g.Drawing(), (std::vector<std::string>{"SetForeColor EDF3FE", "FillRect 0 0 123 17",
                                                   "SetForeColor D9D9D9", "DrawLine 122 0 122 16"}));
}

// ---- The QPainter drawing context --------------------------------------------------------------------------

class PainterContext : public ::testing::Test {
 protected:
  PainterContext() : image_(100, 40, QImage::Format_RGB32) { image_.fill(Qt::white); }

  // Runs draw on a context for a cell of the image, with its origin at the cell's top-left corner as the list
  // puts it, but not clipped, so that whatever the context draws outside the cell shows. The context starts
  // black, with the list's font and text size 0.
  void Draw(const std::function<void(platform::Graphics&)>& draw) {
    QPainter painter(&image_);
    painter.translate(cell_.topLeft());
    platform::PainterGraphics g(painter, cell_.size(), font_, 0, Qt::black);
    draw(g);
  }

  // A pixel of the image, at a position in the cell's coordinates.
  QColor At(int x, int y) const { return image_.pixelColor(cell_.topLeft() + QPoint(x, y)); }

  QImage image_;
  const QRect cell_{10, 10, 50, 20};
  QFont font_ = QApplication::font();
};

TEST_F(PainterContext, ColourValuesHoldRedInTheHighByte) {
  Draw([](platform::Graphics& g) {
    g.SetForeColor(0x102030);
    g.FillRect(0, 0, 10, 10);
  });
  EXPECT_EQ(At(5, 5), QColor(0x10, 0x20, 0x30));
}

TEST_F(PainterContext, FillRectCoversExactlyItsRectangle) {
  Draw([](platform::Graphics& g) {
    g.SetForeColor(0xEDF3FE);
    g.FillRect(10, 5, 20, 8);
  });
  const QColor tint(0xED, 0xF3, 0xFE);
  EXPECT_EQ(At(10, 5), tint);
  EXPECT_EQ(At(29, 12), tint);
  EXPECT_EQ(At(9, 5), Qt::white);
  EXPECT_EQ(At(30, 12), Qt::white);
  EXPECT_EQ(At(29, 13), Qt::white);
  EXPECT_EQ(At(10, 4), Qt::white);
}

TEST_F(PainterContext, FillRectTakesAnyInt32ArgumentsAndStaysInTheCell) {
  constexpr std::int32_t big = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t small = std::numeric_limits<std::int32_t>::min();
  Draw([&](platform::Graphics& g) {
    g.SetForeColor(0xFF0000);
    g.FillRect(big, big, big, big);  // wholly beyond the cell
    g.FillRect(small, 0, -1, 10);    // no width
    g.FillRect(small, small, big, big);  // ends above and left of the cell
    g.SetForeColor(0x00FF00);
    g.FillRect(-5, -5, big, big);  // the whole cell
  });
  const QColor green(0, 255, 0);
  EXPECT_EQ(At(0, 0), green);
  EXPECT_EQ(At(49, 19), green);
  EXPECT_EQ(At(-1, -1), Qt::white);
  EXPECT_EQ(At(50, 20), Qt::white);
  EXPECT_EQ(At(50, 0), Qt::white);
  EXPECT_EQ(At(0, 20), Qt::white);
}

TEST_F(PainterContext, DrawLineCoversExactlyTheCellsRightColumn) {
  Draw([](platform::Graphics& g) {
    g.SetForeColor(0xD9D9D9);
    g.DrawLine(g.Width() - 1, 0, g.Width() - 1, g.Height() - 1);
  });
  const QColor grey(0xD9, 0xD9, 0xD9);
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(At(49, y), grey) << "y " << y;
    EXPECT_EQ(At(48, y), Qt::white) << "y " << y;
    EXPECT_EQ(At(50, y), Qt::white) << "y " << y;
  }
  EXPECT_EQ(At(49, -1), Qt::white);
  EXPECT_EQ(At(49, 20), Qt::white);
}

TEST_F(PainterContext, TextSizesArePixelsAndTheFirstSizeIsTheListsFont) {
  double listWidth = 0, small = 0, large = 0, restored = 0;
  std::int32_t reported = -1;
  Draw([&](platform::Graphics& g) {
    reported = g.TextSize();
    listWidth = g.StringWidth(QStringLiteral("Fe"));
    g.SetTextSize(11);
    small = g.StringWidth(QStringLiteral("Fe"));
    g.SetTextSize(14);
    large = g.StringWidth(QStringLiteral("Fe"));
    g.SetTextSize(reported);
    restored = g.StringWidth(QStringLiteral("Fe"));
  });
  QFont pixels14 = font_;
  pixels14.setPixelSize(14);
  QFont pixels11 = font_;
  pixels11.setPixelSize(11);
  EXPECT_EQ(reported, 0);
  EXPECT_DOUBLE_EQ(large, QFontMetricsF(pixels14, &image_).horizontalAdvance(QStringLiteral("Fe")));
  EXPECT_DOUBLE_EQ(small, QFontMetricsF(pixels11, &image_).horizontalAdvance(QStringLiteral("Fe")));
  EXPECT_LT(small, large);
  EXPECT_DOUBLE_EQ(listWidth, QFontMetricsF(font_, &image_).horizontalAdvance(QStringLiteral("Fe")));
  EXPECT_DOUBLE_EQ(restored, listWidth);
}

TEST_F(PainterContext, DrawStringPutsTheBaselineAtY) {
  Draw([](platform::Graphics& g) {
    g.SetTextSize(14);
    g.DrawString(QStringLiteral("H"), 10, 15);
  });
  // A capital H stands on the baseline: ink in the row just above it, none in the rows below it, none left
  // of x.
  bool inkAbove = false;
  for (int x = 10; x < 30; ++x) {
    inkAbove |= At(x, 14) != Qt::white;
    for (int y = 16; y < 30; ++y) ASSERT_EQ(At(x, y), Qt::white) << x << "," << y;
  }
  EXPECT_TRUE(inkAbove);
  for (int y = -10; y < 30; ++y) EXPECT_EQ(At(9, y), Qt::white) << "left of x, y " << y;
}

TEST_F(PainterContext, DrawStringSkipsATextThatBeginsPastTheRightEdge) {
  // The context is not clipped here, so a text drawn beyond the cell would show right of it.
  Draw([](platform::Graphics& g) {
    g.SetTextSize(14);
    g.DrawString(QStringLiteral("HHH"), g.Width(), 15);
  });
  for (int x = 0; x < image_.width(); ++x)
    for (int y = 0; y < image_.height(); ++y) ASSERT_EQ(image_.pixelColor(x, y), Qt::white) << x << "," << y;

  // One that begins just inside the edge is drawn.
  Draw([](platform::Graphics& g) {
    g.SetTextSize(14);
    g.DrawString(QStringLiteral("HHH"), g.Width() - 1, 15);
  });
  bool ink = false;
  for (int x = 49; x < 80; ++x) ink |= At(x, 10) != Qt::white;
  EXPECT_TRUE(ink);
}

// ---- The real window's list --------------------------------------------------------------------------------

class WindowListPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink_ = platform::SetMessageSink([this](const QString& text) { messages_.push_back(text); });
    window_ = Main::Main();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_->Widget()));
    list_ = &window_->Control<Listbox>(QStringLiteral("LBspecies"));
    view_ = qobject_cast<QTableView*>(list_->Widget());
    ASSERT_NE(view_, nullptr);
  }

  void TearDown() override {
    list_ = nullptr;
    window_.reset();
    platform::ReleaseWindowLists();
    platform::SetMessageSink(previousSink_);
    platform::ResetQuitRequest();
    EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
  }

  // A row as entering the species would make it, without the isotope table.
  void AddRow(const QString& species, const QString& mass) {
    list_->AddRow(QString());
    const std::int32_t row = list_->LastIndex();
    list_->SetCell(row, 1, species);
    list_->SetCell(row, 2, mass);
    list_->SetCellAlignment(row, 2, Listbox::Alignment::DecimalPoint);
    list_->SetCellAlignmentOffset(row, 2, -35);
  }

  QRect CellRect(int row, int column) const { return view_->visualRect(view_->model()->index(row, column)); }

  std::shared_ptr<Main::MainWindow> window_;
  Listbox* list_ = nullptr;
  QTableView* view_ = nullptr;
  std::vector<QString> messages_;

 private:
  platform::MessageSink previousSink_;
};

TEST_F(WindowListPixels, OddRowsAreTintedAndTheMiddleColumnsSeparated) {
  // State: three rows in the window's list, none selected.
  AddRow(QStringLiteral("1H2 16O"), QStringLiteral("18.011"));
  AddRow(QStringLiteral("14N 16O2"), QStringLiteral("45.993"));
  AddRow(QStringLiteral("56Fe"), QStringLiteral("55.935"));
  ASSERT_EQ(list_->ListIndex(), -1);
  // Action: the list paints itself into an image.
  const QImage image = view_->viewport()->grab().toImage();
  const auto colourAt = [&](const QPoint& at) { return image.pixelColor(at * image.devicePixelRatio()); };
  // Expected: the empty "Diff. [V]" cell of row 1 is tinted, those of rows 0 and 2 are not; the species, mass
  // and reference columns end in the grey separator, on the tint as well, and the last column does not.
  const QColor tint(0xED, 0xF3, 0xFE);
  const QColor separator(0xD9, 0xD9, 0xD9);
  EXPECT_EQ(colourAt(CellRect(1, 4).center()), tint);
  EXPECT_EQ(colourAt(CellRect(1, 4).topLeft()), tint);
  EXPECT_NE(colourAt(CellRect(0, 4).center()), tint);
  EXPECT_NE(colourAt(CellRect(2, 4).center()), tint);
  for (int row = 0; row < 3; ++row) {
    for (int column = 1; column <= 3; ++column) {
      const QRect cell = CellRect(row, column);
      EXPECT_EQ(colourAt({cell.right(), cell.top()}), separator) << "row " << row << " column " << column;
      EXPECT_EQ(colourAt({cell.right(), cell.bottom()}), separator) << "row " << row << " column " << column;
    }
    const QRect last = CellRect(row, 4);
    EXPECT_NE(colourAt({last.right(), last.center().y()}), separator) << "row " << row;
  }
  // The species are drawn: ink in the species cell of every row, clear of the separator.
  for (int row = 0; row < 3; ++row) {
    const QRect cell = CellRect(row, 1);
    const QColor background = colourAt(cell.topLeft() + QPoint(1, 1));
    bool ink = false;
    for (int y = cell.top(); y <= cell.bottom() && !ink; ++y)
      for (int x = cell.left(); x < cell.right() && !ink; ++x) ink = colourAt({x, y}) != background;
    EXPECT_TRUE(ink) << "row " << row;
  }
}

TEST_F(WindowListPixels, LongFormulaShowsItsBeginning) {
  // State: row 0 holds a formula far wider than its cell, beginning with 2H; row 2 holds 2H alone.
  QString formula = QStringLiteral("2H");
  while (formula.size() < 32767) formula += QStringLiteral(" 12C");
  AddRow(formula, QStringLiteral("393204.014"));
  AddRow(QStringLiteral("56Fe"), QStringLiteral("55.935"));
  AddRow(QStringLiteral("2H"), QStringLiteral("2.014"));
  // Action: the list paints itself into an image.
  const QImage image = view_->viewport()->grab().toImage();
  const auto ink = [&](int x, int y) { return qGray(image.pixel(QPoint(x, y) * image.devicePixelRatio())) < 160; };
  const auto inkColumns = [&](const QRect& cell) {
    std::vector<int> columns;
    for (int x = cell.left(); x < cell.right(); ++x)
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        if (ink(x, y)) {
          columns.push_back(x);
          break;
        }
    return columns;
  };
  // Expected: the long formula's ink begins inside the cell, clear of its left edge, with the 2H that row 2
  // shows on its own, pixel for pixel.
  const QRect longCell = CellRect(0, 1);
  const QRect shortCell = CellRect(2, 1);
  const std::vector<int> longInk = inkColumns(longCell);
  const std::vector<int> shortInk = inkColumns(shortCell);
  ASSERT_FALSE(longInk.empty());
  ASSERT_FALSE(shortInk.empty());
  EXPECT_GT(longInk.front(), longCell.left());
  const int shift = longInk.front() - shortInk.front();
  for (int x = shortInk.front(); x <= shortInk.back(); ++x)
    for (int dy = 0; dy < shortCell.height(); ++dy)
      ASSERT_EQ(ink(x + shift, longCell.top() + dy), ink(x, shortCell.top() + dy)) << "x " << x << " dy " << dy;
}

}  // namespace
