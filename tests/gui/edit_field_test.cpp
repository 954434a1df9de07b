// Edit fields and the popup menu in a small window, driven with real key presses and clicks.
#include "platform/edit_field.h"
#include "platform/properties.h"
#include "platform/text.h"
#include "platform/window.h"
#include "species_window/packed_properties.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using platform::EditField;
using platform::PopupMenu;

// Two fields, so that Tab has somewhere to go, and a popup; each made from the main window's records.
class FormWindow : public platform::Window {
 public:
  QString ClassName() const override { return QStringLiteral("FormTestWindow"); }
  void CreateControls() override {
    Add<EditField>(QStringLiteral("EF_Radius"), Main::packed::EF_Radius);
    Add<EditField>(QStringLiteral("EF_BField"), Main::packed::EF_BField);
    Add<PopupMenu>(QStringLiteral("PM_ExitSlits"), Main::packed::PM_ExitSlits);
  }

 private:
  template <class T>
  void Add(const QString& name, std::span<const std::uint8_t> record) {
    auto control = std::make_shared<T>();
    control->Constructor(*this);
    _AddControl(name, std::move(control));
    platform::_SetProperties(Control<T>(name), record);
  }
};

class EditFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_shared<FormWindow>();
    window_->Constructor(window_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_->Widget()));
    window_->Widget()->activateWindow();
    field_ = &window_->Control<EditField>(QStringLiteral("EF_Radius"));
    line_ = qobject_cast<QLineEdit*>(field_->Widget());
    ASSERT_NE(line_, nullptr);
    field_->Events().Install(QStringLiteral("KeyDown"), QStringLiteral("( String ) as Boolean"),
                             std::function<bool(EditField&, const QString&)>([this](EditField&, const QString& key) {
                               keys.push_back(key);
                               return consumeKeys;
                             }));
    field_->Events().Install(QStringLiteral("MouseDown"), QStringLiteral("( Int32, Int32 ) as Boolean"),
                             std::function<bool(EditField&, std::int32_t, std::int32_t)>(
                                 [this](EditField& me, std::int32_t x, std::int32_t y) {
                                   mouseDowns.emplace_back(x, y);
                                   if (!selectAllOnClick) return false;
                                   me.SetFocus();
                                   me.SelectAll();
                                   return true;
                                 }));
    field_->SetFocus();
  }

  void TearDown() override {
    field_ = nullptr;
    window_.reset();
    platform::ReleaseWindowLists();
  }

  std::shared_ptr<FormWindow> window_;
  EditField* field_ = nullptr;
  QLineEdit* line_ = nullptr;
  std::vector<QString> keys;
  std::vector<std::pair<int, int>> mouseDowns;
  bool consumeKeys = false;
  bool selectAllOnClick = false;
};

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString expected;           // null: the key raises no key-down event
  QString platformText = {};  // the text a real keyboard sends with the key, where QTest would make another
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyText : public EditFieldTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyText, ReachesKeyDownBeforeTheField) {
  const KeyCase& c = GetParam();
  if (c.platformText.isNull()) QTest::keyClick(line_, c.key, c.modifiers);
  else QTest::sendKeyEvent(QTest::Click, line_, c.key, c.platformText, c.modifiers);
  if (c.expected.isNull()) {
    EXPECT_TRUE(keys.empty()) << keys.front().toStdString();
    return;
  }
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyText,
    ::testing::Values(KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, platform::Chr(13)},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, platform::Chr(3)},
                      KeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, platform::Chr(9)},
                      KeyCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, platform::Chr(8)},
                      KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, platform::Chr(127)},
                      KeyCase{"Letter", Qt::Key_F, Qt::NoModifier, QStringLiteral("f")},
                      KeyCase{"Digit", Qt::Key_5, Qt::NoModifier, QStringLiteral("5")},
                      KeyCase{"CtrlCIsNotEnter", Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"), platform::Chr(3)},
                      KeyCase{"CtrlShiftV", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier,
                              QStringLiteral("V"), platform::Chr(22)},
                      // Keys that type nothing have no key text.
                      KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, QString(), platform::Chr(27)},
                      KeyCase{"ArrowLeft", Qt::Key_Left, Qt::NoModifier, QString()},
                      KeyCase{"Home", Qt::Key_Home, Qt::NoModifier, QString()},
                      KeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, QString()}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EditFieldTest, ConsumedKeysNeverReachTheField) {
  line_->setText(QStringLiteral("12"));
  line_->end(false);

  // A handler that consumes every key: typing, Backspace and Tab change nothing, and the focus stays.
  consumeKeys = true;
  QTest::keyClicks(line_, QStringLiteral("34"));
  QTest::keyClick(line_, Qt::Key_Backspace);
  QTest::keyClick(line_, Qt::Key_Tab);
  EXPECT_EQ(field_->Text(), QStringLiteral("12"));
  EXPECT_TRUE(field_->HasFocus());
  EXPECT_EQ(keys.size(), 4u);

  // Keys the handler lets through are the field's: typed, erased, and Tab moves the focus on.
  consumeKeys = false;
  QTest::keyClicks(line_, QStringLiteral("34"));
  QTest::keyClick(line_, Qt::Key_Backspace);
  EXPECT_EQ(field_->Text(), QStringLiteral("123"));
  QTest::keyClick(line_, Qt::Key_Tab);
  EXPECT_EQ(keys.back(), platform::Chr(9));
  EXPECT_FALSE(field_->HasFocus());
  EXPECT_TRUE(window_->Control<EditField>(QStringLiteral("EF_BField")).HasFocus());
}

TEST_F(EditFieldTest, ConsumedMouseDownKeepsTheHandlersSelection) {
  field_->SetText(QStringLiteral("12 345"));
  window_->Control<EditField>(QStringLiteral("EF_BField")).SetFocus();
  const QPoint middle = line_->rect().center();

  // State: the handler selects all and consumes. Action: a click in the middle. Expected: all stays selected.
  selectAllOnClick = true;
  QTest::mouseClick(line_, Qt::LeftButton, {}, middle);
  ASSERT_EQ(mouseDowns.size(), 1u);
  EXPECT_EQ(mouseDowns[0], std::make_pair(middle.x(), middle.y()));
  EXPECT_TRUE(field_->HasFocus());
  EXPECT_EQ(field_->SelectionStart(), 0);
  EXPECT_EQ(field_->SelectionLength(), 6);

  // A drag that began with a consumed press does not move the selection either.
  QTest::mousePress(line_, Qt::LeftButton, {}, middle);
  QTest::mouseMove(line_, QPoint(2, middle.y()));
  QTest::mouseRelease(line_, Qt::LeftButton, {}, QPoint(2, middle.y()));
  EXPECT_EQ(mouseDowns.size(), 2u);
  EXPECT_EQ(field_->SelectionLength(), 6);

  // A double click is a press too, and consuming it keeps the field from selecting a word.
  QTest::mouseDClick(line_, Qt::LeftButton, {}, middle);
  EXPECT_EQ(mouseDowns.size(), 3u);
  EXPECT_EQ(field_->SelectionLength(), 6);

  // Not consumed, the click is the field's: it places the caret and the selection is gone.
  selectAllOnClick = false;
  QTest::mouseClick(line_, Qt::LeftButton, {}, middle);
  EXPECT_EQ(mouseDowns.size(), 4u);
  EXPECT_EQ(field_->SelectionLength(), 0);
}

TEST_F(EditFieldTest, FieldsTakeTheirRecordsAlignmentAndFont) {
  EXPECT_EQ(field_->Name, QStringLiteral("EF_Radius"));
  EXPECT_EQ(field_->Bounds(), QRect(112, 88, 80, 22));
  EXPECT_TRUE(line_->alignment() & Qt::AlignRight);
  EXPECT_TRUE(line_->hasFrame());
  EXPECT_FALSE(line_->isReadOnly());
  EXPECT_EQ(line_->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(field_->Text(), QString());
  EXPECT_EQ(line_->font().pointSizeF(), QApplication::font().pointSizeF());
}

TEST_F(EditFieldTest, LimitTextCapsTheLengthAndZeroMeansNoLimit) {
  // State: the field's record says LimitText 0. Action: a text longer than a line edit's default cap of
  // 32767 is set, then typed on. Expected: all of it is kept.
  const QString longText(40000, QLatin1Char('7'));
  field_->SetText(longText);
  line_->end(false);
  QTest::keyClicks(line_, QStringLiteral("89"));
  EXPECT_EQ(field_->Text().size(), longText.size() + 2);
  EXPECT_TRUE(field_->Text().endsWith(QStringLiteral("789")));

  // A positive LimitText still caps whatever the text, and typing beyond it adds nothing.
  field_->SetProperty("LimitText", std::int32_t{5});
  EXPECT_EQ(field_->Text().toStdString(), "77777");
  QTest::keyClicks(line_, QStringLiteral("12"));
  EXPECT_EQ(field_->Text().toStdString(), "77777");
  field_->SetText(QStringLiteral("1234567"));
  EXPECT_EQ(field_->Text().toStdString(), "12345");

  // Back to 0, and below it: no limit again.
  for (const std::int32_t none : {0, -1}) {
    field_->SetProperty("LimitText", std::int32_t{5});
    field_->SetProperty("LimitText", none);
    field_->SetText(longText);
    EXPECT_EQ(field_->Text().size(), longText.size()) << "LimitText " << none;
  }
}

TEST_F(EditFieldTest, PopupStartsEmptyAndSelectsAmongItsItems) {
  auto& popup = window_->Control<PopupMenu>(QStringLiteral("PM_ExitSlits"));
  auto* combo = qobject_cast<QComboBox*>(popup.Widget());
  ASSERT_NE(combo, nullptr);
  // ListIndex 0 in its record selects nothing while there are no items.
  EXPECT_EQ(popup.ListCount(), 0);
  EXPECT_EQ(popup.ListIndex(), -1);

  for (const char* item : {"80\u00B5m", "50\u00B5m", "25\u00B5m"}) popup.AddRow(QString::fromUtf8(item));
  popup.SetListIndex(1);
  EXPECT_EQ(popup.ListCount(), 3);
  EXPECT_EQ(popup.ListIndex(), 1);
  EXPECT_EQ(popup.ItemText(2), QStringLiteral("25\u00B5m"));
  EXPECT_EQ(combo->currentText(), QStringLiteral("50\u00B5m"));

  popup.SetListIndex(7);  // no such item: nothing changes
  EXPECT_EQ(popup.ListIndex(), 1);

  // The user's choice by keyboard.
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(popup.ListIndex(), 2);
}

}  // namespace
