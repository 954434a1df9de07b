#include "platform/edit_field.h"

#include "platform/control_support.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <array>
#include <limits>

namespace platform {
namespace {

using support::DeclaredProperty;
using support::FindDeclared;
using support::SameName;

// Properties beyond those of every control.
constexpr std::array<DeclaredProperty, 22> kEditFieldProperties{{
    {"TabStop", PropertyType::Boolean},   {"Border", PropertyType::Boolean},
    {"MultiLine", PropertyType::Boolean}, {"ScrollBarHorizontal", PropertyType::Boolean},
    {"ScrollBarVertical", PropertyType::Boolean}, {"Styled", PropertyType::Boolean},
    {"Password", PropertyType::Boolean},  {"UseFocusRing", PropertyType::Boolean},
    {"TextColor", PropertyType::Color},   {"BackColor", PropertyType::Color},
    {"Format", PropertyType::String},     {"TextFont", PropertyType::String},
    {"TextSize", PropertyType::Int32},    {"Bold", PropertyType::Boolean},
    {"Italic", PropertyType::Boolean},    {"Underline", PropertyType::Boolean},
    {"Text", PropertyType::String},       {"Mask", PropertyType::String},
    {"ReadOnly", PropertyType::Boolean},  {"LimitText", PropertyType::Int32},
    {"AcceptTabs", PropertyType::Boolean}, {"Alignment", PropertyType::Int32},
}};

constexpr std::array<DeclaredProperty, 9> kStaticTextProperties{{
    {"Text", PropertyType::String},       {"TextAlign", PropertyType::Int32},
    {"TextColor", PropertyType::Color},   {"MultiLine", PropertyType::Boolean},
    {"TextFont", PropertyType::String},   {"TextSize", PropertyType::Int32},
    {"Bold", PropertyType::Boolean},      {"Italic", PropertyType::Boolean},
    {"Underline", PropertyType::Boolean},
}};

constexpr std::array<DeclaredProperty, 8> kPopupMenuProperties{{
    {"TabStop", PropertyType::Boolean},   {"InitialValue", PropertyType::String},
    {"ListIndex", PropertyType::Int32},   {"TextFont", PropertyType::String},
    {"TextSize", PropertyType::Int32},    {"Bold", PropertyType::Boolean},
    {"Italic", PropertyType::Boolean},    {"Underline", PropertyType::Boolean},
}};

// The font properties that the three classes share; applied whenever one of them changes.
struct FontSettings {
  QString name = QStringLiteral("System");
  std::int32_t size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  // Takes the value when name is one of the font properties.
  bool Take(std::string_view property, const PropertyValue& value) {
    if (SameName(property, "TextFont")) name = std::get<QString>(value);
    else if (SameName(property, "TextSize")) size = std::get<std::int32_t>(value);
    else if (SameName(property, "Bold")) bold = std::get<bool>(value);
    else if (SameName(property, "Italic")) italic = std::get<bool>(value);
    else if (SameName(property, "Underline")) underline = std::get<bool>(value);
    else return false;
    return true;
  }
  QFont Font() const { return support::ResolveFont(name, size, bold, italic, underline); }
};

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, const Color& color) {
  QPalette palette = widget.palette();
  palette.setColor(role, support::ToQColor(color));
  widget.setPalette(palette);
}

// A LimitText of 0 (or below) means no length limit. The line edit's own default stops at 32767 characters,
// which would silently cut a long pasted species; its largest length is as good as none.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// EditField

// The line edit behind an edit field: hands every key and every press of a mouse button to the field's events
// before it handles them itself.
class EditField::Field : public QLineEdit {
 public:
  Field(EditField& owner, QWidget* parent) : QLineEdit(parent), owner_(&owner) {}
  ~Field() override {
    if (owner_ != nullptr) owner_->field_ = nullptr;
  }
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  // Called by the field when it goes first, so that this widget no longer reaches it.
  void Detach() { owner_ = nullptr; }

  // A text the program writes is shown from its beginning: with the caret at the end, a number too long for
  // the field would show only its last digits, which read as another number.
  void ShowText(const QString& text) {
    setText(text);
    setCursorPosition(0);
  }

  FontSettings fontSettings;

 protected:
  bool event(QEvent* event) override {
    if (owner_ == nullptr) return QLineEdit::event(event);
    switch (event->type()) {
      case QEvent::KeyPress: {
        // Overriding event() rather than keyPressEvent() lets KeyDown see Tab before focus moves on.
        const QString key = support::KeyDownText(*static_cast<QKeyEvent*>(event));
        if (key.isEmpty()) break;
        if (owner_->events_.Raise<bool, EditField, const QString&>(QStringLiteral("KeyDown"), *owner_, key)
                .value_or(false)) {
          event->accept();
          return true;
        }
        break;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        // A double click arrives as a press followed by a double-click event for the same press; MouseDown
        // is raised once for it, and the double click shares the press's answer.
        const bool samePress = event->type() == QEvent::MouseButtonDblClick && pressPending_;
        if (!samePress) {
          const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
          swallowing_ = owner_->events_
                            .Raise<bool, EditField, std::int32_t, std::int32_t>(QStringLiteral("MouseDown"),
                                                                                *owner_, at.x(), at.y())
                            .value_or(false);
        }
        pressPending_ = true;
        if (swallowing_) {
          event->accept();
          return true;
        }
        break;
      }
      case QEvent::MouseMove:
        if (swallowing_) {
          event->accept();
          return true;
        }
        break;
      case QEvent::MouseButtonRelease:
        pressPending_ = false;
        if (swallowing_) {
          // The consumed click ends here; the field never saw it, so its selection stays as the handler left it.
          swallowing_ = false;
          event->accept();
          return true;
        }
        break;
      default: break;
    }
    return QLineEdit::event(event);
  }

 private:
  EditField* owner_;
  bool pressPending_ = false;  // a press has been reported and its release has not come yet
  bool swallowing_ = false;    // the program consumed the press: the field sees nothing until the release
};

EditField::EditField() {
  events_.Declare(QStringLiteral("KeyDown"), QStringLiteral("( String ) as Boolean"));
  events_.Declare(QStringLiteral("MouseDown"), QStringLiteral("( Int32, Int32 ) as Boolean"));
  events_.Declare(QStringLiteral("Open"), QStringLiteral("(  )"));
}

EditField::~EditField() {
  if (field_ != nullptr) {
    field_->Detach();
    delete field_;
  }
}

QWidget* EditField::CreateWidget(QWidget* parent) {
  field_ = new Field(*this, parent);
  field_->setFocusPolicy(Qt::StrongFocus);
  field_->setFont(field_->fontSettings.Font());
  field_->setMaxLength(kNoLengthLimit);
  return field_;
}

QString EditField::Text() const { return field_ != nullptr ? field_->text() : QString(); }

void EditField::SetText(const QString& text) {
  if (field_ != nullptr) field_->ShowText(text);
}

void EditField::SelectAll() {
  if (field_ != nullptr) field_->selectAll();
}

std::int32_t EditField::SelectionStart() const {
  if (field_ == nullptr) return 0;
  return static_cast<std::int32_t>(field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition());
}

std::int32_t EditField::SelectionLength() const {
  return field_ != nullptr ? static_cast<std::int32_t>(field_->selectedText().size()) : 0;
}

void EditField::RaiseOpen() { events_.Raise<void, EditField>(QStringLiteral("Open"), *this); }

std::optional<PropertyType> EditField::ClassPropertyType(std::string_view name) const {
  return FindDeclared(kEditFieldProperties, name);
}

void EditField::SetClassProperty(std::string_view name, const PropertyValue& value) {
  if (field_ == nullptr) return;
  Field& field = *field_;
  const auto flag = [&] { return std::get<bool>(value); };
  const auto integer = [&] { return std::get<std::int32_t>(value); };
  if (field.fontSettings.Take(name, value)) field.setFont(field.fontSettings.Font());
  else if (SameName(name, "Text")) field.ShowText(std::get<QString>(value));
  else if (SameName(name, "TabStop")) field.setFocusPolicy(flag() ? Qt::StrongFocus : Qt::ClickFocus);
  else if (SameName(name, "Border")) field.setFrame(flag());
  else if (SameName(name, "Password")) field.setEchoMode(flag() ? QLineEdit::Password : QLineEdit::Normal);
  else if (SameName(name, "UseFocusRing")) field.setAttribute(Qt::WA_MacShowFocusRect, flag());
  else if (SameName(name, "TextColor")) SetPaletteColor(field, QPalette::Text, std::get<Color>(value));
  else if (SameName(name, "BackColor")) SetPaletteColor(field, QPalette::Base, std::get<Color>(value));
  else if (SameName(name, "ReadOnly")) field.setReadOnly(flag());
  else if (SameName(name, "LimitText")) field.setMaxLength(integer() > 0 ? integer() : kNoLengthLimit);
  else if (SameName(name, "Alignment")) {
    // 0 the platform's default (left), 1 centred, 2 and 3 right.
    const std::int32_t code = integer();
    const Qt::Alignment horizontal = code == 1 ? Qt::AlignHCenter : code >= 2 ? Qt::AlignRight : Qt::AlignLeft;
    field.setAlignment(horizontal | Qt::AlignVCenter);
  } else {
    // MultiLine, the scroll bars, Styled, Format, Mask and AcceptTabs: the field is always a single line of
    // plain text without a display format or input mask, and Tab never types into it, which is what every
    // field of this program is.
  }
}

// ---------------------------------------------------------------------------------------------------------------
// StaticText

namespace {

class Label : public QLabel {
 public:
  using QLabel::QLabel;
  FontSettings fontSettings;
};

}  // namespace

StaticText::StaticText() = default;
StaticText::~StaticText() = default;

QWidget* StaticText::CreateWidget(QWidget* parent) {
  auto* label = new Label(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFocusPolicy(Qt::NoFocus);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setFont(label->fontSettings.Font());
  return label;
}

std::optional<PropertyType> StaticText::ClassPropertyType(std::string_view name) const {
  return FindDeclared(kStaticTextProperties, name);
}

void StaticText::SetClassProperty(std::string_view name, const PropertyValue& value) {
  auto* label = static_cast<Label*>(Widget());
  if (label == nullptr) return;
  if (label->fontSettings.Take(name, value)) label->setFont(label->fontSettings.Font());
  else if (SameName(name, "Text")) label->setText(std::get<QString>(value));
  else if (SameName(name, "TextColor")) SetPaletteColor(*label, QPalette::WindowText, std::get<Color>(value));
  else if (SameName(name, "MultiLine")) label->setWordWrap(std::get<bool>(value));
  else if (SameName(name, "TextAlign")) {
    // 0 left, 1 centred, 2 right.
    const std::int32_t code = std::get<std::int32_t>(value);
    const Qt::Alignment horizontal = code == 1 ? Qt::AlignHCenter : code == 2 ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignVCenter);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// PopupMenu

namespace {

class Combo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  FontSettings fontSettings;
};

}  // namespace

PopupMenu::PopupMenu() { events_.Declare(QStringLiteral("Open"), QStringLiteral("(  )")); }
PopupMenu::~PopupMenu() = default;

QWidget* PopupMenu::CreateWidget(QWidget* parent) {
  auto* combo = new Combo(parent);
  combo->setFocusPolicy(Qt::StrongFocus);
  combo->setFont(combo->fontSettings.Font());
  return combo;
}

void PopupMenu::AddRow(const QString& text) {
  if (auto* combo = static_cast<QComboBox*>(Widget())) combo->addItem(text);
}

std::int32_t PopupMenu::ListCount() const {
  const auto* combo = static_cast<const QComboBox*>(Widget());
  return combo != nullptr ? combo->count() : 0;
}

QString PopupMenu::ItemText(std::int32_t index) const {
  const auto* combo = static_cast<const QComboBox*>(Widget());
  return combo != nullptr && index >= 0 && index < combo->count() ? combo->itemText(index) : QString();
}

std::int32_t PopupMenu::ListIndex() const {
  const auto* combo = static_cast<const QComboBox*>(Widget());
  return combo != nullptr ? combo->currentIndex() : -1;
}

void PopupMenu::SetListIndex(std::int32_t index) {
  auto* combo = static_cast<QComboBox*>(Widget());
  if (combo == nullptr) return;
  // An index beyond the items changes nothing, as when the popup has no items yet.
  if (index >= -1 && index < combo->count()) combo->setCurrentIndex(index);
}

void PopupMenu::RaiseOpen() { events_.Raise<void, PopupMenu>(QStringLiteral("Open"), *this); }

std::optional<PropertyType> PopupMenu::ClassPropertyType(std::string_view name) const {
  return FindDeclared(kPopupMenuProperties, name);
}

void PopupMenu::SetClassProperty(std::string_view name, const PropertyValue& value) {
  auto* combo = static_cast<Combo*>(Widget());
  if (combo == nullptr) return;
  if (combo->fontSettings.Take(name, value)) combo->setFont(combo->fontSettings.Font());
  else if (SameName(name, "TabStop")) combo->setFocusPolicy(std::get<bool>(value) ? Qt::StrongFocus : Qt::ClickFocus);
  else if (SameName(name, "ListIndex")) SetListIndex(std::get<std::int32_t>(value));
  // InitialValue: the popup starts empty; its items come from its Open event.
}

}  // namespace platform
