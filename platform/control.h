// The base of every control in a window: a name, a rectangle in the window's content area, the four locks
// that anchor it to the window's edges, a tab index, the keyboard focus and the control's named events.
#pragma once

#include "platform/events.h"
#include "platform/properties.h"

#include <QRect>
#include <QString>

#include <memory>

class QWidget;

namespace platform {

class Window;

class RectControl : public PropertyTarget {
 public:
  RectControl();
  ~RectControl() override;
  RectControl(const RectControl&) = delete;
  RectControl& operator=(const RectControl&) = delete;

  // Builds the control's widget inside window's content area. Called once, right after the control is made.
  void Constructor(Window& window);

  QWidget* Widget() const { return widget_; }

  QString Name;
  std::int32_t Index = 0;
  std::int32_t TabIndex = 0;
  bool LockLeft = false;
  bool LockTop = false;
  bool LockRight = false;
  bool LockBottom = false;

  // Position and size in the window's content area, as set; the locks move and size the widget from them
  // when the window is resized.
  QRect Bounds() const { return bounds_; }
  void SetBounds(const QRect& bounds);
  // Places the widget for the content area's current size, given the size the bounds were set for.
  void ApplyLocks(const QSize& designSize, const QSize& currentSize);

  void SetFocus();
  bool HasFocus() const;

  EventTable& Events() { return events_; }

  // Raised once after the window has created all its controls.
  virtual void RaiseOpen() = 0;

  std::optional<PropertyType> DeclaredType(std::string_view name) const override;
  void SetProperty(std::string_view name, const PropertyValue& value) override;

 protected:
  // Creates the Qt widget of the concrete control, parented to the window's content area.
  virtual QWidget* CreateWidget(QWidget* parent) = 0;
  // Properties of the concrete class; the base answers Name, Index, Left, Top, Width, Height, the locks,
  // TabPanelIndex, TabIndex, Visible, Enabled and the properties that have no effect here.
  virtual std::optional<PropertyType> ClassPropertyType(std::string_view name) const = 0;
  virtual void SetClassProperty(std::string_view name, const PropertyValue& value) = 0;

  EventTable events_;

 private:
  Window* window_ = nullptr;
  QWidget* widget_ = nullptr;
  QRect bounds_;
};

}  // namespace platform
