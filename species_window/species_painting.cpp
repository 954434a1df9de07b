#include "species_window/main_window.h"

#include "platform/runtime.h"
#include "platform/text.h"
#include "species_window/global_universal.h"

namespace Main {
namespace {

// How the species column typesets a normalised species text such as "14N 16O2": mass numbers small and
// raised, element symbols large on the baseline, counts small and lowered, and a gap between tokens.
enum class DrawingState { MassNumber, Symbol, Count, Gap };

constexpr std::int32_t kSmallSize = 11;
constexpr std::int32_t kLargeSize = 14;
// Baseline offsets of mass numbers and counts, in pixels; added as Doubles so no y can overflow.
constexpr double kRaise = -6.0;
constexpr double kLower = 4.0;

constexpr std::int32_t kSpeciesColumn = 1;
constexpr std::uint32_t kStripeColour = 0xEDF3FE;
constexpr std::uint32_t kSeparatorColour = 0xD9D9D9;

// The state in which a character is drawn, from the state before it.
DrawingState Next(DrawingState state, const QString& character) {
  switch (state) {
    case DrawingState::MassNumber:
      return GlobalUniversal::IsLetter(character) ? DrawingState::Symbol : DrawingState::MassNumber;
    case DrawingState::Symbol:
      if (GlobalUniversal::IsDigit(character)) return DrawingState::Count;
      if (character == QStringLiteral(" ")) return DrawingState::Gap;
      return DrawingState::Symbol;
    case DrawingState::Count:
      return character == QStringLiteral(" ") ? DrawingState::Gap : DrawingState::Count;
    case DrawingState::Gap:
      return DrawingState::MassNumber;
  }
  platform::MsgBox(QStringLiteral("error in celltextpaint"));
  return state;
}

// Moves the pen past text at the context's current size, keeping it on whole pixels.
std::int32_t Advance(std::int32_t pen, platform::Graphics& g, const QString& text) {
  return platform::ToInt32(static_cast<double>(pen) + g.StringWidth(text));
}

}  // namespace

bool Main::LBspecies_CellTextPaint(platform::Listbox& Me, platform::Graphics& g, std::int32_t row,
                                   std::int32_t column, std::int32_t x, std::int32_t y) {
  if (column != kSpeciesColumn) return false;

  const std::int32_t savedTextSize = g.TextSize();
  // Once the pen has reached the cell's right edge, every character still to come would begin outside the cell,
  // where nothing of it shows: the painter stops there, so a formula of any length costs what the cell shows.
  const std::int32_t edge = g.Width();
  DrawingState state = DrawingState::MassNumber;
  std::int32_t pen = x;
  for (std::int32_t position = 1; pen < edge && position <= Me.Cell(row, column).size(); ++position) {
    const QString character = platform::Mid(Me.Cell(row, column), position, 1);
    state = Next(state, character);
    switch (state) {
      case DrawingState::MassNumber:
        g.SetTextSize(kSmallSize);
        g.DrawString(character, pen, static_cast<double>(y) + kRaise);
        pen = Advance(pen, g, character);
        break;
      case DrawingState::Symbol:
        g.SetTextSize(kLargeSize);
        g.DrawString(character, pen, y);
        pen = Advance(pen, g, character);
        break;
      case DrawingState::Count:
        g.SetTextSize(kSmallSize);
        g.DrawString(character, pen, static_cast<double>(y) + kLower);
        pen = Advance(pen, g, character);
        break;
      case DrawingState::Gap:
        g.SetTextSize(kLargeSize);
        pen = Advance(pen, g, QStringLiteral(" "));
        break;
    }
  }
  g.SetTextSize(savedTextSize);
  return true;
}

bool Main::LBspecies_CellBackgroundPaint(platform::Listbox&, platform::Graphics& g, std::int32_t row,
                                         std::int32_t column) {
  if (row % 2 == 1) {
    g.SetForeColor(kStripeColour);
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  if (1 <= column && column <= 3) {
    g.SetForeColor(kSeparatorColour);
    g.DrawLine(g.Width() - 1, 0, g.Width() - 1, g.Height() - 1);
  }
  return false;
}

}  // namespace Main
