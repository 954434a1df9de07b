/*
 * Both tests look only at the first UTF-16 unit; accented letters, other scripts and full-width
 * digits pass neither.
 */
#include "species_window/global_universal.h"

namespace GlobalUniversal {

bool IsLetter(const QString& text) {
  if (text.isEmpty()) return false;
  const char16_t c = text.front().unicode();
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(const QString& text) {
  if (text.isEmpty()) return false;
  const char16_t c = text.front().unicode();
  return c >= u'0' && c <= u'9';
}

}  // namespace GlobalUniversal
