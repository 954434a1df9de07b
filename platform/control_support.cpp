#include "platform/control_support.h"

#include "platform/text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>

namespace platform::support {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::optional<PropertyType> FindDeclared(std::span<const DeclaredProperty> declarations, std::string_view name) {
  for (const DeclaredProperty& property : declarations)
    if (SameName(property.name, name)) return property.type;
  return std::nullopt;
}

namespace {

// The captions under and over the fields are 14 pixels high; their font is the default one made smaller
// until a line fits.
QFont SmallSystemFont() {
  QFont font = QGuiApplication::font();
  constexpr int kCaptionHeight = 14;
  if (font.pointSizeF() <= 0) {
    font.setPixelSize(kCaptionHeight - 3);
    return font;
  }
  for (double points = font.pointSizeF() - 1.0; points >= 6.0; points -= 0.5) {
    font.setPointSizeF(points);
    if (QFontMetrics(font).height() <= kCaptionHeight) break;
  }
  return font;
}

}  // namespace

QFont ResolveFont(const QString& name, std::int32_t size, bool bold, bool italic, bool underline) {
  QFont font;
  if (name.isEmpty() || name.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0) {
    font = QGuiApplication::font();
  } else if (name.compare(QStringLiteral("SmallSystem"), Qt::CaseInsensitive) == 0) {
    font = SmallSystemFont();
  } else {
    font = QGuiApplication::font();
    // Font matching takes the first family that is installed; the style hint covers a system with none.
    font.setFamilies({name, QStringLiteral("Lucida Sans"), QStringLiteral("Lucida Grande"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
  }
  if (size > 0) font.setPointSize(size);
  if (bold) font.setBold(true);
  if (italic) font.setItalic(true);
  if (underline) font.setUnderline(true);
  return font;
}

QString KeyDownText(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace: return Chr(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Chr(9);
    case Qt::Key_Return: return Chr(13);
    case Qt::Key_Enter: return Chr(3);
    case Qt::Key_Delete: return Chr(127);
    default: break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return {};
  const char16_t first = text.front().unicode();
  if (first < 0x20 || first == 0x7F) {
    // Ctrl with a letter types a control character; the program sees the letter, so that Ctrl+C is never
    // taken for Chr(3), the Enter key.
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
      const char letter = static_cast<char>('a' + (event.key() - Qt::Key_A));
      return QString(QChar(event.modifiers() & Qt::ShiftModifier ? letter - 'a' + 'A' : letter));
    }
    return {};
  }
  return text;
}

}  // namespace platform::support
