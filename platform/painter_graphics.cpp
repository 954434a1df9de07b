#include "platform/painter_graphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace platform {

PainterGraphics::PainterGraphics(QPainter& painter, QSize size, const QFont& font, std::int32_t textSize,
                                 QColor foreColor)
    : painter_(painter),
      size_(size),
      baseFont_(font),
      font_(font),
      initialTextSize_(textSize),
      textSize_(textSize),
      color_(foreColor) {}

void PainterGraphics::SetTextSize(std::int32_t size) {
  textSize_ = size;
  font_ = baseFont_;
  // The size reported at first is the list's own (in the list's unit); writing it back gives its font back.
  if (size <= 0 || size == initialTextSize_) return;
  // Pixels, the unit of every other measure on this context, so that the painters' sizes keep their
  // proportions to the offsets and the row height they draw with (14 points would be 18.7 pixels on a
  // 96-dpi screen, too large for the cell).
  font_.setPixelSize(size);
}

void PainterGraphics::SetForeColor(std::uint32_t rgb) {
  color_ = QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

void PainterGraphics::DrawString(const QString& text, double x, double y) {
  if (text.isEmpty()) return;
  const QFontMetricsF metrics(font_, painter_.device());
  // A text that begins past the right edge cannot show (the list clips to the cell); skipping it spares the
  // work of laying it out. Its first glyph may reach left of where it begins by its left bearing.
  if (x + std::min(0.0, metrics.leftBearing(text.front())) >= size_.width()) return;
  painter_.setFont(font_);
  painter_.setPen(color_);
  painter_.drawText(QPointF(x, y), text);
}

double PainterGraphics::StringWidth(const QString& text) const {
  return QFontMetricsF(font_, painter_.device()).horizontalAdvance(text);
}

void PainterGraphics::FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  // Only the part inside the area can show (the list clips to the cell); cutting the rectangle to it first,
  // in 64 bits, keeps any Int32 arguments from overflowing the edges' arithmetic.
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width, size_.width());
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height, size_.height());
  if (right <= left || bottom <= top) return;
  painter_.fillRect(QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                          static_cast<int>(bottom - top)),
                    color_);
}

void PainterGraphics::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // A one-pixel pen without antialiasing: the line covers exactly the pixels between the two points.
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(QPen(color_, 1));
  painter_.drawLine(QPoint(x1, y1), QPoint(x2, y2));
  painter_.restore();
}

}  // namespace platform
