// The drawing context that a list hands to its cell painters. The list's own context draws with QPainter
// into the cell; tests stand in a recording one.
#pragma once

#include <QString>

#include <cstdint>

namespace platform {

class Graphics {
 public:
  virtual ~Graphics() = default;

  // The text size in pixels; 0 stands for the list's own font size.
  virtual std::int32_t TextSize() const = 0;
  virtual void SetTextSize(std::int32_t size) = 0;
  // The colour used for filling, lines and text, as &hRRGGBB.
  virtual void SetForeColor(std::uint32_t rgb) = 0;
  // Draws text whole, on one line, with its baseline starting at (x, y). A text that begins past the right edge
  // of the area, where nothing of it can show, may be skipped.
  virtual void DrawString(const QString& text, double x, double y) = 0;
  // The width of text at the current text size, in pixels, fractions included.
  virtual double StringWidth(const QString& text) const = 0;
  virtual void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;
  virtual void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  // The size of the area this context draws on, in pixels.
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
};

}  // namespace platform
