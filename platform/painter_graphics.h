// The drawing context that the list hands to its cell painters: draws with a QPainter whose origin the list
// has put at the cell's top-left corner, clipped to the cell. Text sizes are in pixels, like every other measure
// on it; a size of 0 or below, and the size the context reports at first, stand for the list's own font.
#pragma once

#include "platform/graphics.h"

#include <QColor>
#include <QFont>
#include <QSize>

class QPainter;

namespace platform {

class PainterGraphics final : public Graphics {
 public:
  // font is the list's font, which the context starts with; textSize the size it reports for that font (the
  // list's own text size, 0 for the platform's default); foreColor the colour it starts with.
  PainterGraphics(QPainter& painter, QSize size, const QFont& font, std::int32_t textSize, QColor foreColor);

  std::int32_t TextSize() const override { return textSize_; }
  void SetTextSize(std::int32_t size) override;
  void SetForeColor(std::uint32_t rgb) override;
  void DrawString(const QString& text, double x, double y) override;
  double StringWidth(const QString& text) const override;
  void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
  void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  std::int32_t Width() const override { return size_.width(); }
  std::int32_t Height() const override { return size_.height(); }

 private:
  QPainter& painter_;
  QSize size_;
  QFont baseFont_;
  QFont font_;
  std::int32_t initialTextSize_;
  std::int32_t textSize_;
  QColor color_;
};

}  // namespace platform
