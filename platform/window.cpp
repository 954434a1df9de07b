/*
 * Backs each program window with a Qt main window (the frame) whose central widget is the content
 * area, and keeps the window's controls both by name and in creation order. Constructor registers
 * the window in a static list, runs Layout and CreateControls, then sets the tab order, places the
 * controls and raises each control's Open before showing the frame. The size setters store the
 * design, minimum and maximum sizes and re-apply them to the content and frame through
 * ApplySizeLimits, and every content resize re-places the controls by their locks. Setting a
 * property by name dispatches to these setters or to Qt window flags.
 */
#include "platform/window.h"

#include "platform/control_support.h"
#include "platform/menu.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <array>

namespace platform {
namespace {

using support::SameName;

// A function-local static, built on first use; ReleaseWindowLists empties it, which drops the
// list's shared ownership of each window.
std::vector<std::shared_ptr<Window>>& WindowList() {
  static std::vector<std::shared_ptr<Window>> windows;
  return windows;
}

// The properties a window declares, looked up by DeclaredType; SetProperty acts on only some of
// them and ignores the rest.
constexpr std::array<support::DeclaredProperty, 21> kWindowProperties{{
    {"Placement", PropertyType::Int32},      {"Width", PropertyType::Int32},
    {"Height", PropertyType::Int32},         {"MinWidth", PropertyType::Int32},
    {"MinHeight", PropertyType::Int32},      {"MaxWidth", PropertyType::Int32},
    {"MaxHeight", PropertyType::Int32},      {"Frame", PropertyType::Int32},
    {"Composite", PropertyType::Boolean},    {"HasBackColor", PropertyType::Boolean},
    {"BackColor", PropertyType::Color},      {"Title", PropertyType::String},
    {"Visible", PropertyType::Boolean},      {"FullScreen", PropertyType::Boolean},
    {"MenuBarVisible", PropertyType::Boolean}, {"CloseButton", PropertyType::Boolean},
    {"Resizeable", PropertyType::Boolean},   {"LiveResize", PropertyType::Boolean},
    {"MaximizeButton", PropertyType::Boolean}, {"MinimizeButton", PropertyType::Boolean},
    {"MacProcId", PropertyType::Int32},
}};

}  // namespace

// The Qt frame of a window: turns the user's close into the window's close event.
class Window::Frame : public QMainWindow {
 public:
  explicit Frame(Window& owner) : owner_(owner) {}

 protected:
  // Accepting the event lets the close go ahead; visible_ is cleared before Event_Close runs, so
  // the handler already sees the window as not visible.
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    owner_.visible_ = false;
    owner_.Event_Close();
  }

 private:
  Window& owner_;
};

// The content area: places the controls by their locks whenever its size changes.
class Window::Content : public QWidget {
 public:
  Content(Window& owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

 protected:
  // The base handler runs first; PlaceControls then reads the new size through content_->size().
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    owner_.PlaceControls();
  }

 private:
  Window& owner_;
};

// The frame exists before the content area, which is parented to it, so deleting the frame also
// deletes the content. The flags give a customised title bar with title, system menu, minimise and
// close, and no maximise button until the MaximizeButton property adds one.
Window::Window() : frame_(std::make_unique<Frame>(*this)) {
  content_ = new Content(*this, frame_.get());
  frame_->setCentralWidget(content_);
  frame_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // The first limits use the defaults: a 400 x 300 design size, resizeable, between 0 and 32000.
  ApplySizeLimits();
}

Window::~Window() {
  // Controls' widgets belong to the frame; drop the controls first so none outlives its widget's parent.
  creationOrder_.clear();
  controls_.clear();
  // Resetting the frame deletes it together with the content area and every widget parented below
  // it.
  frame_.reset();
}

void Window::Constructor(const std::shared_ptr<Window>& self) {
  // A pointer to another object is refused, since the list would otherwise keep alive a window
  // other than the one being built.
  if (self.get() != this) throw std::invalid_argument("Window::Constructor needs the window itself");
  WindowList().push_back(self);
  Layout();
  CreateControls();
  // constructed_ is set only after CreateControls, so a SetVisible call made during Layout or
  // CreateControls only records visible_, and the frame is shown at the end from it.
  constructed_ = true;
  // Tab order and placement wait until every control exists; each control's Open is then raised in
  // creation order.
  ApplyTabOrder();
  PlaceControls();
  for (RectControl* control : creationOrder_) control->RaiseOpen();
  if (visible_) frame_->show();
}

void Window::SetMenuBar(std::shared_ptr<platform::MenuBar> menuBar) {
  menuBar_ = std::move(menuBar);
  // A null menu bar removes the frame's menu widget. SetContentSize then re-applies the design
  // size, so the frame grows or shrinks by the menu bar's height while the content area keeps its
  // size.
  frame_->setMenuBar(menuBar_ ? CreateMenuBarWidget(*menuBar_, frame_.get()) : nullptr);
  SetContentSize(designSize_);
}

QString Window::Title() const { return frame_->windowTitle(); }
void Window::SetTitle(const QString& title) { frame_->setWindowTitle(title); }

QSize Window::ContentSize() const { return content_->size(); }

int Window::MenuBarHeight() const {
  const QWidget* menu = frame_->menuWidget();
  // A hidden menu bar counts as 0; the height is the widget's size hint, not its current height.
  return menu != nullptr && !menu->isHidden() ? menu->sizeHint().height() : 0;
}

// Example: a 400 x 300 content with a menu bar whose hint is 22 pixels high sizes the frame to 400
// x 322. The limits are applied before the resize, so a window that is not resizeable already has
// the matching fixed size.
void Window::SetContentSize(const QSize& size) {
  designSize_ = size;
  ApplySizeLimits();
  frame_->resize(size.width(), size.height() + MenuBarHeight());
  content_->resize(size);
  PlaceControls();
}

void Window::SetMinimumSize(const QSize& size) {
  minimumSize_ = size;
  ApplySizeLimits();
}

void Window::SetMaximumSize(const QSize& size) {
  maximumSize_ = size;
  ApplySizeLimits();
}

void Window::SetResizeable(bool resizeable) {
  resizeable_ = resizeable;
  ApplySizeLimits();
}

void Window::ApplySizeLimits() {
  // Qt takes no size beyond QWIDGETSIZE_MAX and none below 0; the limits are brought into that range first.
  const QSize largest(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const auto inRange = [&largest](const QSize& size) { return size.boundedTo(largest).expandedTo(QSize(0, 0)); };
  // A resizeable window takes the stored minimum and maximum; one that is not is fixed at the
  // design size, and the stored limits wait until it becomes resizeable again.
  if (resizeable_) {
    content_->setMinimumSize(inRange(minimumSize_));
    content_->setMaximumSize(inRange(maximumSize_));
  } else {
    content_->setFixedSize(inRange(designSize_));
  }
  // The frame's layout passes the content's minimum on to the frame, but not its maximum: the frame itself
  // carries it, with the menu bar's height added, so that the window cannot grow past the content and the
  // window manager sees the limit in the window's size hints.
  const QSize contentMaximum = content_->maximumSize();
  // The sum is capped again because a maximum already at QWIDGETSIZE_MAX plus the menu bar's
  // height would exceed it.
  frame_->setMaximumSize(contentMaximum.width(),
                         std::min(contentMaximum.height() + MenuBarHeight(), QWIDGETSIZE_MAX));
}

void Window::SetVisible(bool visible) {
  visible_ = visible;
  // Before construction only the flag is stored; Constructor shows the frame from it.
  if (constructed_) frame_->setVisible(visible);
}

void Window::_AddControl(const QString& name, std::shared_ptr<RectControl> control) {
  RectControl* raw = control.get();
  const auto previous = controls_.find(name);
  // Registering a name again replaces the old control: its entry leaves the creation order, the
  // new control goes to the end, and the map drops its hold on the old one.
  if (previous != controls_.end())
    creationOrder_.erase(std::remove(creationOrder_.begin(), creationOrder_.end(), previous->second.get()),
                         creationOrder_.end());
  controls_[name] = std::move(control);
  creationOrder_.push_back(raw);
}

RectControl* Window::RuntimeWindowControlByName(const QString& name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second.get();
}

// Returns a copy of the creation order, so a caller can iterate over it while controls are added.
std::vector<RectControl*> Window::Controls() const { return creationOrder_; }

void Window::Close() { frame_->close(); }

void Window::PlaceControls() {
  // Each control gets both the design size and the current content size, so its locks can place it
  // by the difference between them.
  for (RectControl* control : creationOrder_) control->ApplyLocks(designSize_, content_->size());
}

void Window::ApplyTabOrder() {
  std::vector<RectControl*> order;
  // Only controls whose widget takes focus by Tab join in. stable_sort keeps creation order among
  // equal TabIndex values, and neighbours are then chained pair by pair with setTabOrder.
  for (RectControl* control : creationOrder_)
    if (control->Widget() != nullptr && control->Widget()->focusPolicy() & Qt::TabFocus) order.push_back(control);
  std::stable_sort(order.begin(), order.end(),
                   [](const RectControl* a, const RectControl* b) { return a->TabIndex < b->TabIndex; });
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
}

std::optional<PropertyType> Window::DeclaredType(std::string_view name) const {
  return support::FindDeclared(kWindowProperties, name);
}

void Window::SetProperty(std::string_view name, const PropertyValue& value) {
  // Each accessor uses std::get, which throws std::bad_variant_access when value holds a type
  // other than the one it asks for.
  const auto integer = [&] { return std::get<std::int32_t>(value); };
  const auto flag = [&] { return std::get<bool>(value); };
  const auto setFlag = [&](Qt::WindowType hint) {
    frame_->setWindowFlag(hint, flag());
  };
  // A width or height change keeps the other dimension of the stored size.
  if (SameName(name, "Width")) SetContentSize({integer(), designSize_.height()});
  else if (SameName(name, "Height")) SetContentSize({designSize_.width(), integer()});
  else if (SameName(name, "MinWidth")) SetMinimumSize({integer(), minimumSize_.height()});
  else if (SameName(name, "MinHeight")) SetMinimumSize({minimumSize_.width(), integer()});
  else if (SameName(name, "MaxWidth")) SetMaximumSize({integer(), maximumSize_.height()});
  else if (SameName(name, "MaxHeight")) SetMaximumSize({maximumSize_.width(), integer()});
  else if (SameName(name, "Title")) SetTitle(std::get<QString>(value));
  else if (SameName(name, "Visible")) SetVisible(flag());
  else if (SameName(name, "Resizeable")) SetResizeable(flag());
  else if (SameName(name, "CloseButton")) setFlag(Qt::WindowCloseButtonHint);
  else if (SameName(name, "MaximizeButton")) setFlag(Qt::WindowMaximizeButtonHint);
  else if (SameName(name, "MinimizeButton")) setFlag(Qt::WindowMinimizeButtonHint);
  else if (SameName(name, "MenuBarVisible")) {
    if (frame_->menuWidget() != nullptr) frame_->menuWidget()->setVisible(flag());
    // The limits are re-applied because the frame's maximum height includes the menu bar's height,
    // which counts as 0 while the bar is hidden.
    ApplySizeLimits();
  } else if (SameName(name, "FullScreen")) {
    // Only True acts: False leaves a full-screen window as it is.
    if (flag()) frame_->setWindowState(frame_->windowState() | Qt::WindowFullScreen);
  } else if (SameName(name, "HasBackColor") || SameName(name, "BackColor")) {
    // The window keeps the platform's own background: HasBackColor is False in this program.
  } else {
    // Placement, Frame, Composite, LiveResize and MacProcId choose behaviour that an ordinary Qt window
    // already has (a document window placed by the window manager, resized live).
  }
}

// Returns the first listed window whose ClassName matches, in construction order, or nullptr; no
// window is created here.
std::shared_ptr<Window> _GetImplicitWindow(const QString& className) {
  for (const auto& window : WindowList())
    if (window->ClassName() == className) return window;
  return nullptr;
}

const std::vector<std::shared_ptr<Window>>& Windows() { return WindowList(); }

// Windows that nothing else holds are destroyed here.
void ReleaseWindowLists() { WindowList().clear(); }

}  // namespace platform
