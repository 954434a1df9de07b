/*
 * Places and sizes the base of every control and routes its named properties. Constructor makes
 * the concrete widget through CreateWidget inside the window's content area. From then on,
 * SetBounds and the property setters reach that widget, and ApplyLocks places it from the stored
 * bounds and the window's design and current content sizes. Names are matched without regard to
 * case, the base's own list first; any name the base does not know goes to the concrete class.
 */
#include "platform/control.h"

#include "platform/control_support.h"
#include "platform/window.h"

#include <QWidget>

#include <algorithm>
#include <array>

namespace platform {
namespace {

using support::SameName;

// Properties that every control declares.
constexpr std::array<support::DeclaredProperty, 19> kBaseProperties{{
    {"Name", PropertyType::String},         {"Index", PropertyType::Int32},
    {"Left", PropertyType::Int32},          {"Top", PropertyType::Int32},
    {"Width", PropertyType::Int32},         {"Height", PropertyType::Int32},
    {"LockLeft", PropertyType::Boolean},    {"LockTop", PropertyType::Boolean},
    {"LockRight", PropertyType::Boolean},   {"LockBottom", PropertyType::Boolean},
    {"TabPanelIndex", PropertyType::Int32}, {"TabIndex", PropertyType::Int32},
    {"Visible", PropertyType::Boolean},     {"Enabled", PropertyType::Boolean},
    {"AutoDeactivate", PropertyType::Boolean}, {"HelpTag", PropertyType::String},
    {"DataSource", PropertyType::String},   {"DataField", PropertyType::String},
    {"InitialParent", PropertyType::String},
}};

}  // namespace

RectControl::RectControl() = default;
RectControl::~RectControl() = default;

void RectControl::Constructor(Window& window) {
  window_ = &window;
  widget_ = CreateWidget(window.ContentArea());
  // The widget starts at the bounds as set, with no lock offset; locks apply from the next
  // SetBounds or ApplyLocks.
  widget_->setGeometry(bounds_);
  widget_->show();
}

void RectControl::SetBounds(const QRect& bounds) {
  bounds_ = bounds;
  // Before Constructor only bounds_ is kept; Constructor places the widget from it.
  if (widget_ != nullptr && window_ != nullptr) ApplyLocks(window_->DesignSize(), window_->ContentSize());
}

void RectControl::ApplyLocks(const QSize& designSize, const QSize& currentSize) {
  if (widget_ == nullptr) return;
  // Offsets always start from bounds_, not from the widget's last place, so repeated resizes never
  // add up. Example: design width 400 and current width 500 give dx 100. A control at left 10 with
  // width 80, locked left and right, gets width 180; locked right alone, it moves to left 110.
  const int dx = currentSize.width() - designSize.width();
  const int dy = currentSize.height() - designSize.height();
  QRect placed = bounds_;
  // Locked on both sides a control stretches; locked on the far side alone it moves; otherwise it stays.
  if (LockRight && LockLeft) placed.setWidth(std::max(0, bounds_.width() + dx));
  else if (LockRight) placed.moveLeft(bounds_.left() + dx);
  // A stretched side shrinks no further than 0: height 50 with dy -80 gives 0.
  if (LockBottom && LockTop) placed.setHeight(std::max(0, bounds_.height() + dy));
  else if (LockBottom) placed.moveTop(bounds_.top() + dy);
  widget_->setGeometry(placed);
}

void RectControl::SetFocus() {
  if (widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
}

bool RectControl::HasFocus() const { return widget_ != nullptr && widget_->hasFocus(); }

std::optional<PropertyType> RectControl::DeclaredType(std::string_view name) const {
  // Base names come first, so a concrete class cannot declare them with another type.
  if (const auto type = support::FindDeclared(kBaseProperties, name)) return type;
  return ClassPropertyType(name);
}

void RectControl::SetProperty(std::string_view name, const PropertyValue& value) {
  const auto integer = [&] { return std::get<std::int32_t>(value); };
  const auto flag = [&] { return std::get<bool>(value); };
  QRect bounds = bounds_;
  // value must hold the type the name declares; std::get throws std::bad_variant_access otherwise.
  if (SameName(name, "Name")) Name = std::get<QString>(value);
  else if (SameName(name, "Index")) Index = integer();
  else if (SameName(name, "Left")) bounds.moveLeft(integer());
  else if (SameName(name, "Top")) bounds.moveTop(integer());
  else if (SameName(name, "Width")) bounds.setWidth(integer());
  else if (SameName(name, "Height")) bounds.setHeight(integer());
  else if (SameName(name, "LockLeft")) LockLeft = flag();
  else if (SameName(name, "LockTop")) LockTop = flag();
  else if (SameName(name, "LockRight")) LockRight = flag();
  else if (SameName(name, "LockBottom")) LockBottom = flag();
  else if (SameName(name, "TabIndex")) TabIndex = integer();
  else if (SameName(name, "Visible")) { if (widget_ != nullptr) widget_->setVisible(flag()); }
  else if (SameName(name, "Enabled")) { if (widget_ != nullptr) widget_->setEnabled(flag()); }
  else if (SameName(name, "HelpTag")) { if (widget_ != nullptr) widget_->setToolTip(std::get<QString>(value)); }
  else if (SameName(name, "TabPanelIndex") || SameName(name, "AutoDeactivate") || SameName(name, "DataSource") ||
           SameName(name, "DataField") || SameName(name, "InitialParent")) {
    // Tab panels, deactivation and data binding do not exist in this program's windows.
  } else {
    // Class properties leave the bounds alone, so the check below is skipped.
    SetClassProperty(name, value);
    return;
  }
  // Left, Top, Width and Height only change the local copy, so the widget is placed once at most,
  // and not at all for an unchanged value; moveLeft keeps the width, and setWidth keeps the left
  // edge.
  if (bounds != bounds_) SetBounds(bounds);
}

}  // namespace platform
