// The keys that commit what is typed in one of the window's fields.
#pragma once

#include "platform/text.h"

#include <QString>

namespace Main {

// Return, keypad Enter or Tab, as the key texts Chr(13), Chr(3) and Chr(9), tested in that order.
inline bool IsCommitKey(const QString& key) {
  return key == platform::Chr(13) || key == platform::Chr(3) || key == platform::Chr(9);
}

}  // namespace Main
