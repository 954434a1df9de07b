/*
 * Keeps each event's declared signature text and accepts a handler only for a declared name whose
 * signature text matches exactly, replacing any handler installed before it.
 */
#include "platform/events.h"

#include <utility>

namespace platform {

// Declaring a name again overwrites its signature text but leaves an installed handler in place.
void EventTable::Declare(const QString& name, const QString& signature) { signatures_[name] = signature; }

void EventTable::Install(const QString& name, const QString& signature, std::any handler) {
  const auto declared = signatures_.find(name);
  if (declared == signatures_.end())
    throw std::invalid_argument("no such event: " + name.toStdString());
  if (declared->second != signature)
    throw std::invalid_argument("event " + name.toStdString() + " has the signature " +
                                declared->second.toStdString() + ", not " + signature.toStdString());
  handlers_[name] = std::move(handler);
}

}  // namespace platform
