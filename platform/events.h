// Named events of the platform's objects. A window installs a handler for an event by the event's name and
// signature text, as its construction code does for every control; the control raises the event by name.
// A handler receives the object that raised the event first ("Me"), then the event's arguments.
#pragma once

#include "platform/runtime.h"

#include <QString>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace platform {

class EventTable {
 public:
  // Declares an event that the object can raise, with the signature text its handlers are installed with.
  void Declare(const QString& name, const QString& signature);

  // Installs handler, a std::function<R(Object&, Args...)>, for the declared event name. Throws
  // std::invalid_argument for an undeclared event or a signature text that differs from the declared one.
  void Install(const QString& name, const QString& signature, std::any handler);

  // Raises the event: runs the installed handler and gives its result; nothing when no handler is installed
  // or when the handler let an exception escape, which is reported (the event loop never sees it).
  template <class R, class Object, class... Args>
  std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> Raise(const QString& name, Object& me,
                                                                     Args... args) const {
    const auto found = handlers_.find(name);
    if (found == handlers_.end() || !found->second.has_value()) return std::nullopt;
    const auto* handler = std::any_cast<std::function<R(Object&, Args...)>>(&found->second);
    if (handler == nullptr || !*handler)
      throw std::logic_error("event handler installed with the wrong type: " + name.toStdString());
    try {
      if constexpr (std::is_void_v<R>) {
        (*handler)(me, args...);
        return true;
      } else {
        return (*handler)(me, args...);
      }
    } catch (...) {
      ReportUnhandledException(std::current_exception());
      return std::nullopt;
    }
  }

 private:
  std::map<QString, QString> signatures_;
  std::map<QString, std::any> handlers_;
};

}  // namespace platform
