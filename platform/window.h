// A top-level window: title, size limits, a menu bar, and the controls it owns by name. Its content area,
// in which the controls' positions count from the top left, is the part below the menu bar.
#pragma once

#include "platform/control.h"
#include "platform/properties.h"

#include <QSize>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QMainWindow;
class QWidget;

namespace platform {

class MenuBar;

class Window : public PropertyTarget {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The name under which the window's class is known; the single-instance accessors look windows up by it.
  virtual QString ClassName() const = 0;

  // Builds the window: raises Layout, then CreateControls, then each control's Open in creation order, and
  // shows the window when it is visible. The framework's list of windows holds it from here on.
  void Constructor(const std::shared_ptr<Window>& self);

  // Construction events and the close event, overridden by the program's window classes.
  virtual void Layout() {}
  virtual void CreateControls() {}
  virtual void Event_Close() {}

  void SetMenuBar(std::shared_ptr<platform::MenuBar> menuBar);
  std::shared_ptr<platform::MenuBar> GetMenuBar() const { return menuBar_; }

  QString Title() const;
  void SetTitle(const QString& title);
  // Content-area size: the size the window is set to, and its current size.
  QSize DesignSize() const { return designSize_; }
  QSize ContentSize() const;
  QSize MinimumSize() const { return minimumSize_; }
  QSize MaximumSize() const { return maximumSize_; }
  void SetContentSize(const QSize& size);
  void SetMinimumSize(const QSize& size);
  void SetMaximumSize(const QSize& size);
  void SetResizeable(bool resizeable);
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }

  // Registers control under name; the window holds it from then on.
  void _AddControl(const QString& name, std::shared_ptr<RectControl> control);
  // The control registered under name, or nullptr.
  RectControl* RuntimeWindowControlByName(const QString& name) const;
  // The control registered under name as type T; throws MissingObjectError when there is none of that type.
  template <class T>
  T& Control(const QString& name) const {
    auto* control = dynamic_cast<T*>(RuntimeWindowControlByName(name));
    if (control == nullptr) throw MissingObjectError("no control of that name and class");
    return *control;
  }
  std::vector<RectControl*> Controls() const;

  // Closes the window as the user's close button does: raises Event_Close and hides the window.
  void Close();

  QMainWindow* Widget() const { return frame_.get(); }
  QWidget* ContentArea() const { return content_; }

  std::optional<PropertyType> DeclaredType(std::string_view name) const override;
  void SetProperty(std::string_view name, const PropertyValue& value) override;

 private:
  class Frame;
  class Content;
  friend class Frame;
  friend class Content;
  void PlaceControls();
  void ApplyTabOrder();
  void ApplySizeLimits();
  // The height the menu bar takes from the frame above the content area; 0 without a shown one.
  int MenuBarHeight() const;

  std::unique_ptr<QMainWindow> frame_;
  QWidget* content_ = nullptr;
  std::shared_ptr<platform::MenuBar> menuBar_;
  std::map<QString, std::shared_ptr<RectControl>> controls_;
  std::vector<RectControl*> creationOrder_;
  QSize designSize_{400, 300};
  QSize minimumSize_{0, 0};
  QSize maximumSize_{32000, 32000};
  bool resizeable_ = true;
  bool visible_ = true;
  bool constructed_ = false;
};

// The framework's list of windows: every constructed window until shut-down releases the list.
std::shared_ptr<Window> _GetImplicitWindow(const QString& className);
const std::vector<std::shared_ptr<Window>>& Windows();
void ReleaseWindowLists();

}  // namespace platform
