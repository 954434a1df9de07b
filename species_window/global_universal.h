// Character classes of the species notation: only ASCII letters and digits count.
#pragma once

#include <QString>

namespace GlobalUniversal {

// True when text is not empty and its first character is one of the 52 ASCII letters.
bool IsLetter(const QString& text);
// True when text is not empty and its first character is one of the ten ASCII digits.
bool IsDigit(const QString& text);

}  // namespace GlobalUniversal
