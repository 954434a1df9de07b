// Single-line edit field, static text and popup menu.
#pragma once

#include "platform/control.h"

#include <QString>

namespace platform {

// A single-line text field. Its KeyDown event gets each key before the field handles it, as a one-character
// text: Return is Chr(13), keypad Enter Chr(3), Tab Chr(9), Backspace Chr(8); a True result consumes the key.
// MouseDown gets each press of a mouse button inside it; a True result consumes the click. A LimitText above 0
// caps the length of its text, whether typed, pasted or set; 0 leaves it without a limit.
//   KeyDown   "( String ) as Boolean"
//   MouseDown "( Int32, Int32 ) as Boolean"
//   Open      "(  )"
class EditField : public RectControl {
 public:
  EditField();
  ~EditField() override;

  QString Text() const;
  // Replaces the text and shows it from its beginning, the caret before its first character.
  void SetText(const QString& text);
  void SelectAll();
  // The selected text's start (0-based) and length.
  std::int32_t SelectionStart() const;
  std::int32_t SelectionLength() const;

  void RaiseOpen() override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  std::optional<PropertyType> ClassPropertyType(std::string_view name) const override;
  void SetClassProperty(std::string_view name, const PropertyValue& value) override;

 private:
  class Field;
  Field* field_ = nullptr;
};

// A label. It raises no events.
class StaticText : public RectControl {
 public:
  StaticText();
  ~StaticText() override;
  void RaiseOpen() override {}

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  std::optional<PropertyType> ClassPropertyType(std::string_view name) const override;
  void SetClassProperty(std::string_view name, const PropertyValue& value) override;
};

// A popup menu of text items with one selected.
//   Open "(  )"
class PopupMenu : public RectControl {
 public:
  PopupMenu();
  ~PopupMenu() override;
  void AddRow(const QString& text);
  std::int32_t ListCount() const;
  QString ItemText(std::int32_t index) const;
  std::int32_t ListIndex() const;  // -1 when nothing is selected
  void SetListIndex(std::int32_t index);
  void RaiseOpen() override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  std::optional<PropertyType> ClassPropertyType(std::string_view name) const override;
  void SetClassProperty(std::string_view name, const PropertyValue& value) override;
};

}  // namespace platform
