// Helpers that the controls share and that are no part of the platform's public API: property names compared
// without regard to case, the fonts that the font names stand for, the key texts of key-down events, and
// colours.
#pragma once

#include "platform/properties.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class QKeyEvent;

namespace platform::support {

// ASCII letters compared without regard to case, as property names are matched.
bool SameName(std::string_view a, std::string_view b);

// One declared property of a class: its name and the type that decides how its value is coded.
struct DeclaredProperty {
  std::string_view name;
  PropertyType type;
};

// The declared type of name among declarations, names compared without regard to case.
std::optional<PropertyType> FindDeclared(std::span<const DeclaredProperty> declarations, std::string_view name);

// The font for a control's TextFont, TextSize (points; 0 the platform's default size), Bold, Italic and
// Underline. "System" is the platform's default font; "SmallSystem" a smaller one whose lines fit in 14
// pixels, for captions; any other name is a family, with sans-serif families standing in where it is missing.
QFont ResolveFont(const QString& name, std::int32_t size, bool bold, bool italic, bool underline);

// The text that a key-down event passes for a key press: Backspace Chr(8), Tab and Shift+Tab Chr(9), Return
// Chr(13), keypad Enter Chr(3), Delete Chr(127), and the typed text for other keys; a letter typed with Ctrl
// gives the letter, not a control character. Empty for keys that type nothing (Escape, the arrow and page
// keys, Home and End, a modifier alone, a function key): those raise no key-down event and go straight to
// the control.
QString KeyDownText(const QKeyEvent& event);

inline QColor ToQColor(const Color& color) { return QColor(color.red, color.green, color.blue); }

}  // namespace platform::support
