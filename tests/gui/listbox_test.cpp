// The list control on its own, in a small window, driven with real Qt events: columns and headings, check
// boxes, clicks, keys, sorting and painting.
#include "check_box_geometry.h"

#include "platform/listbox.h"
#include "platform/properties.h"
#include "platform/text.h"
#include "platform/window.h"
#include "species_window/packed_properties.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::Listbox;

class ListWindow : public platform::Window {
 public:
  QString ClassName() const override { return QStringLiteral("ListTestWindow"); }
  void CreateControls() override {
    auto list = std::make_shared<Listbox>();
    list->Constructor(*this);
    _AddControl(QStringLiteral("List"), std::move(list));
    // The species list's own properties: five columns "0,*,80,100,80", headings, rows 30 pixels high.
    platform::_SetProperties(Control<Listbox>(QStringLiteral("List")), Main::packed::LBspecies);
  }
};

struct TextPaint {
  int row, column, x, y, width, height;
};

class ListboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_shared<ListWindow>();
    window_->SetContentSize({404, 515});
    window_->Constructor(window_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_->Widget()));
    list_ = &window_->Control<Listbox>(QStringLiteral("List"));
    view_ = qobject_cast<QTableView*>(list_->Widget());
    ASSERT_NE(view_, nullptr);
    // The columns as the species list sets them up when it opens.
    list_->SetColumnType(3, Listbox::CellType::CheckBox);
    list_->SetColumnAlignment(1, Listbox::Alignment::Centred);
    list_->SetColumnAlignment(2, Listbox::Alignment::Centred);
    list_->SetColumnAlignment(3, Listbox::Alignment::Right);
    list_->SetColumnAlignmentOffset(3, -8);
    list_->SetColumnAlignment(4, Listbox::Alignment::Right);
    list_->SetColumnAlignmentOffset(4, -8);
    Install();
  }

  void TearDown() override {
    list_ = nullptr;
    window_.reset();
    platform::ReleaseWindowLists();
  }

  void Install() {
    auto& events = list_->Events();
    events.Install(QStringLiteral("CellAction"), QStringLiteral("( Int32, Int32 )"),
                   Listbox::CellActionHandler([this](Listbox&, std::int32_t row, std::int32_t column) {
                     cellActions.emplace_back(row, column);
                   }));
    events.Install(QStringLiteral("CellClick"), QStringLiteral("( Int32, Int32, Int32, Int32 ) as Boolean"),
                   Listbox::CellClickHandler([this](Listbox&, std::int32_t row, std::int32_t column, std::int32_t x,
                                                    std::int32_t y) {
                     cellClicks.push_back({row, column, x, y});
                     return consumeClicks;
                   }));
    events.Install(QStringLiteral("KeyDown"), QStringLiteral("( String ) as Boolean"),
                   Listbox::KeyDownHandler([this](Listbox&, const QString& key) {
                     keys.push_back(key);
                     return consumeKeys;
                   }));
    events.Install(QStringLiteral("HeaderPressed"), QStringLiteral("( Int32 ) as Boolean"),
                   Listbox::HeaderPressedHandler([this](Listbox& me, std::int32_t column) {
                     headerPresses.push_back(column);
                     if (answerHeadings && column > 0) me.PressHeader(0);
                     return false;
                   }));
  }

  // A row as the species entry writes it: sort key, species, mass text and tag, decimal alignment, tick tag.
  void AddSpecies(const QString& species, double mass, bool decimal = true) {
    list_->AddRow(QString());
    const int row = list_->LastIndex();
    list_->SetCell(row, 1, species);
    list_->SetCell(row, 2, platform::Format(mass, QStringLiteral("#.000")));
    list_->SetCell(row, 0, platform::Format(mass, QStringLiteral("00000.000")));
    list_->SetCellTag(row, 2, mass);
    if (decimal) {
      list_->SetCellAlignment(row, 2, Listbox::Alignment::DecimalPoint);
      list_->SetCellAlignmentOffset(row, 2, -35);
    }
    list_->SetCellTag(row, 3, false);
  }

  QStringList SpeciesColumn() const {
    QStringList texts;
    for (int row = 0; row < list_->ListCount(); ++row) texts << list_->Cell(row, 1);
    return texts;
  }

  QRect CellRect(int row, int column) const { return view_->visualRect(view_->model()->index(row, column)); }

  QPoint CheckBoxCentre(int row) const { return gui_test::CheckBoxRect(*view_, row).center(); }

  void ClickCell(const QPoint& at) { QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, at); }

  // Where a cell's text may go, in the cell's own coordinates: the cell less its check box and the margin that
  // Qt's item views keep at each side of a text.
  QRect TextArea(int row, int column) const {
    const QRect cell = CellRect(row, column);
    int left = 0;
    if (list_->ColumnType(column) == Listbox::CellType::CheckBox)
      left = gui_test::CheckBoxRect(*view_, row, column).right() + 1 - cell.left();
    return QRect(left + Margin(), 0, cell.width() - left - 2 * Margin(), cell.height());
  }
  int Margin() const { return view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1; }

  // Records where the list begins each cell's text (the x and y it hands to CellTextPaint); the list draws
  // every text itself, or, with painterColumn, leaves that column's to the handler, which draws nothing.
  void RecordTextStarts(std::vector<TextPaint>& starts, int painterColumn = -1) {
    list_->Events().Install(QStringLiteral("CellTextPaint"),
                            QStringLiteral("( Graphics, Int32, Int32, Int32, Int32 ) as Boolean"),
                            Listbox::CellTextPaintHandler([&starts, painterColumn](
                                                              Listbox&, platform::Graphics& g, std::int32_t row,
                                                              std::int32_t column, std::int32_t x, std::int32_t y) {
                              starts.push_back({row, column, x, y, g.Width(), g.Height()});
                              return column == painterColumn;
                            }));
  }

  static const TextPaint* Find(const std::vector<TextPaint>& starts, int row, int column) {
    for (const TextPaint& start : starts)
      if (start.row == row && start.column == column) return &start;
    return nullptr;
  }

  // The cell (row, column) of the list as it paints now, at one image pixel per pixel.
  QImage CellImage(const QImage& list, int row, int column) const {
    const QRect cell = CellRect(row, column);
    return list.copy(QRect(cell.topLeft() * list.devicePixelRatio(), cell.size() * list.devicePixelRatio()))
        .scaled(cell.size());
  }

  // shown drawn as the list draws a cell's text, at (x, y) of an empty cell of the given size.
  QImage TextImage(const QString& shown, QSize size, int x, int y) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(view_->palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(view_->font());
    painter.setPen(view_->palette().color(QPalette::Text));
    painter.drawText(QPointF(x, y), shown);
    return image;
  }

  void ClickHeading(int column) {
    QHeaderView* header = view_->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }

  std::shared_ptr<ListWindow> window_;
  Listbox* list_ = nullptr;
  QTableView* view_ = nullptr;

  std::vector<std::pair<int, int>> cellActions;
  std::vector<std::array<int, 4>> cellClicks;
  std::vector<QString> keys;
  std::vector<int> headerPresses;
  bool consumeClicks = false;
  bool consumeKeys = false;
  bool answerHeadings = false;
};

TEST_F(ListboxTest, HeadingsHiddenKeyColumnAndStarWidth) {
  ASSERT_EQ(list_->ColumnCount(), 5);
  const QStringList headings{"x", "Species", "Mass [u]", "Diff. [mu]", "Diff. [V]"};
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(list_->ColumnHeading(column), headings[column]);
    EXPECT_EQ(view_->model()->headerData(column, Qt::Horizontal).toString(), headings[column]);
  }
  EXPECT_EQ(list_->ListCount(), 0);
  EXPECT_TRUE(view_->horizontalHeader()->isVisible());
  EXPECT_TRUE(view_->isColumnHidden(0));
  EXPECT_EQ(list_->ColumnWidth(0), 0);
  EXPECT_EQ(list_->ColumnWidth(2), 80);
  EXPECT_EQ(list_->ColumnWidth(3), 100);
  EXPECT_EQ(list_->ColumnWidth(4), 80);
  EXPECT_EQ(list_->ColumnWidth(1), view_->viewport()->width() - 260);
  EXPECT_EQ(view_->horizontalHeader()->sectionSize(1), list_->ColumnWidth(1));

  AddSpecies(QStringLiteral("56Fe"), 55.9349363);
  EXPECT_EQ(view_->rowHeight(0), 30);

  // Action: the window grows by 100 pixels; the list is locked on all sides.
  const int before = list_->ColumnWidth(1);
  window_->Widget()->resize(window_->Widget()->width() + 100, window_->Widget()->height());
  QTest::qWait(0);
  // Expected: the star column takes all of it.
  EXPECT_EQ(list_->ColumnWidth(1), before + 100);
  EXPECT_EQ(list_->ColumnWidth(2), 80);
}

TEST_F(ListboxTest, UsersClickOnCheckBoxTogglesItAndRaisesCellActionOnce) {
  AddSpecies(QStringLiteral("12C"), 12.0);
  AddSpecies(QStringLiteral("56Fe"), 55.9349363);

  ClickCell(CheckBoxCentre(1));
  EXPECT_TRUE(list_->CellCheck(1, 3));
  EXPECT_FALSE(list_->CellCheck(0, 3));
  ASSERT_EQ(cellActions.size(), 1u);
  EXPECT_EQ(cellActions[0], std::make_pair(1, 3));
  ASSERT_EQ(cellClicks.size(), 1u);
  EXPECT_EQ(cellClicks[0][0], 1);
  EXPECT_EQ(cellClicks[0][1], 3);
  const QRect cell = CellRect(1, 3);
  EXPECT_EQ(cellClicks[0][2], CheckBoxCentre(1).x() - cell.left());  // the position inside the cell
  EXPECT_EQ(cellClicks[0][3], CheckBoxCentre(1).y() - cell.top());

  ClickCell(CheckBoxCentre(1));
  EXPECT_FALSE(list_->CellCheck(1, 3));
  EXPECT_EQ(cellActions.size(), 2u);

  // The program's own changes raise nothing.
  list_->SetCellCheck(0, 3, true);
  list_->SetCellCheck(1, 3, true);
  list_->SetCellCheck(1, 3, false);
  EXPECT_TRUE(list_->CellCheck(0, 3));
  EXPECT_EQ(cellActions.size(), 2u);
}

TEST_F(ListboxTest, ConsumedCellClickNeitherSelectsNorToggles) {
  AddSpecies(QStringLiteral("12C"), 12.0);
  AddSpecies(QStringLiteral("56Fe"), 55.9349363);
  consumeClicks = true;

  ClickCell(CheckBoxCentre(1));
  ClickCell(CellRect(0, 1).center());
  EXPECT_FALSE(list_->CellCheck(1, 3));
  EXPECT_TRUE(cellActions.empty());
  EXPECT_EQ(list_->SelCount(), 0);
  EXPECT_EQ(list_->ListIndex(), -1);
  EXPECT_EQ(cellClicks.size(), 2u);

  consumeClicks = false;
  ClickCell(CellRect(1, 1).center());
  EXPECT_EQ(list_->ListIndex(), 1);
  EXPECT_EQ(list_->SelCount(), 1);
  // Single selection: another click moves it.
  ClickCell(CellRect(0, 2).center());
  EXPECT_EQ(list_->ListIndex(), 0);
  EXPECT_EQ(list_->SelCount(), 1);
}

TEST_F(ListboxTest, SortingMovesWholeRowsAndKeepsTagTypes) {
  // State: rows out of order; the middle one ticked, selected, added last and decimally aligned alone.
  AddSpecies(QStringLiteral("56Fe"), 55.9349363, false);
  AddSpecies(QStringLiteral("1H"), 1.00782503, true);
  AddSpecies(QStringLiteral("12C"), 12.0, false);
  list_->SetCellCheck(1, 3, true);
  list_->SetCellTag(1, 3, true);
  list_->SetCell(1, 3, QStringLiteral("------"));
  list_->SetListIndex(1);
  ASSERT_EQ(list_->LastIndex(), 2);

  // Action: sort ascending by the key column.
  list_->SetColumnSortDirection(0, Listbox::SortOrder::Ascending);
  list_->SetSortedColumn(0);
  list_->Sort();

  // Expected: every cell, tag, tick and alignment moved with its row; selection and last index followed.
  EXPECT_EQ(SpeciesColumn(), (QStringList{"1H", "12C", "56Fe"}));
  EXPECT_EQ(list_->Cell(0, 0), QStringLiteral("00001.008"));
  EXPECT_EQ(list_->Cell(0, 2), QStringLiteral("1.008"));
  EXPECT_EQ(list_->Cell(0, 3), QStringLiteral("------"));
  EXPECT_TRUE(list_->CellCheck(0, 3));
  EXPECT_FALSE(list_->CellCheck(2, 3));
  ASSERT_TRUE(std::holds_alternative<double>(list_->CellTag(0, 2)));
  EXPECT_EQ(std::get<double>(list_->CellTag(0, 2)), 1.00782503);
  EXPECT_EQ(std::get<double>(list_->CellTag(2, 2)), 55.9349363);
  ASSERT_TRUE(std::holds_alternative<bool>(list_->CellTag(0, 3)));
  EXPECT_TRUE(std::get<bool>(list_->CellTag(0, 3)));
  EXPECT_FALSE(std::get<bool>(list_->CellTag(1, 3)));
  EXPECT_EQ(list_->ListIndex(), 0);
  EXPECT_EQ(list_->LastIndex(), 1);

  // The decimal alignment went with "1H": only row 0 puts its point 35 pixels in from the right edge.
  std::vector<TextPaint> painted;
  list_->Events().Install(QStringLiteral("CellTextPaint"),
                          QStringLiteral("( Graphics, Int32, Int32, Int32, Int32 ) as Boolean"),
                          Listbox::CellTextPaintHandler([&](Listbox&, platform::Graphics& g, std::int32_t row,
                                                            std::int32_t column, std::int32_t x, std::int32_t y) {
                            painted.push_back({row, column, x, y, g.Width(), g.Height()});
                            return false;
                          }));
  view_->viewport()->grab();
  const QFontMetricsF metrics(view_->font());
  int checked = 0;
  for (const TextPaint& paint : painted) {
    if (paint.column != 2) continue;
    const QString text = list_->Cell(paint.row, 2);
    const double point = paint.x + metrics.horizontalAdvance(text.left(text.indexOf('.')));
    if (paint.row == 0) EXPECT_NEAR(point, paint.width - 35, 1.0);
    else EXPECT_GT(std::abs(point - (paint.width - 35)), 3.0) << "row " << paint.row;
    ++checked;
  }
  EXPECT_EQ(checked, 3);

  // Removing a row keeps the others in order, with their tags.
  list_->RemoveRow(0);
  EXPECT_EQ(SpeciesColumn(), (QStringList{"12C", "56Fe"}));
  EXPECT_EQ(std::get<double>(list_->CellTag(1, 2)), 55.9349363);
  EXPECT_FALSE(list_->CellCheck(0, 3));
}

TEST_F(ListboxTest, OrderFollowsTheNumbersTheKeysShowAndKeepsEqualKeysInPlace) {
  // Keys from 100000 u on have six integer digits and would sort before "99999.999" as plain text.
  AddSpecies(QStringLiteral("heavy"), 100000.5);
  AddSpecies(QStringLiteral("C"), 12.0);
  AddSpecies(QStringLiteral("first 99"), 99.0);
  AddSpecies(QStringLiteral("almost"), 99999.999);
  AddSpecies(QStringLiteral("second 99"), 99.0);
  AddSpecies(QStringLiteral("very heavy"), 1234567.0);
  AddSpecies(QStringLiteral("zero"), 0.0);
  list_->SetSortedColumn(0);

  list_->SetColumnSortDirection(0, Listbox::SortOrder::Ascending);
  list_->Sort();
  EXPECT_EQ(SpeciesColumn(),
            (QStringList{"zero", "C", "first 99", "second 99", "almost", "heavy", "very heavy"}));

  list_->SetColumnSortDirection(0, Listbox::SortOrder::Descending);
  list_->Sort();
  EXPECT_EQ(SpeciesColumn(),
            (QStringList{"very heavy", "heavy", "almost", "first 99", "second 99", "C", "zero"}));

  // Texts that are not numbers sort as text, after the numbers.
  list_->SetCell(0, 0, QStringLiteral("b"));
  list_->SetCell(1, 0, QStringLiteral("A"));
  list_->SetColumnSortDirection(0, Listbox::SortOrder::Ascending);
  list_->Sort();
  EXPECT_EQ(SpeciesColumn().mid(5), (QStringList{"heavy", "very heavy"}));
}

TEST_F(ListboxTest, SortingAgainReadsTheKeysAsTheyAreNow) {
  // State: sorted once, so every key has been read as a number.
  AddSpecies(QStringLiteral("C"), 12.0);
  AddSpecies(QStringLiteral("O"), 15.9949);
  AddSpecies(QStringLiteral("Fe"), 55.9349);
  list_->SetColumnSortDirection(0, Listbox::SortOrder::Ascending);
  list_->SetSortedColumn(0);
  list_->Sort();
  ASSERT_EQ(SpeciesColumn(), (QStringList{"C", "O", "Fe"}));

  // Action: the lightest row's key becomes the heaviest, and the heaviest's a text; then the list sorts again.
  list_->SetCell(0, 0, QStringLiteral("00100.000"));
  list_->SetCell(2, 0, QStringLiteral("none"));
  list_->Sort();

  // Expected: the order of the new keys, not of the ones read before.
  EXPECT_EQ(SpeciesColumn(), (QStringList{"O", "C", "Fe"}));
}

TEST_F(ListboxTest, HeadingPressLeavesTheOrderToTheProgram) {
  // State: rows added out of mass order; the key column is the sorted column but nothing has sorted yet.
  AddSpecies(QStringLiteral("b heavy"), 100000.5);
  AddSpecies(QStringLiteral("c light"), 12.0);
  AddSpecies(QStringLiteral("a middle"), 99999.999);
  list_->SetColumnSortDirection(0, Listbox::SortOrder::Ascending);
  list_->SetSortedColumn(0);
  const QStringList added = SpeciesColumn();

  // A press on a heading that is not the sorted column, with a handler that does nothing: no reordering.
  ClickHeading(1);
  EXPECT_EQ(headerPresses, (std::vector<int>{1}));
  EXPECT_EQ(SpeciesColumn(), added);

  // The program answers a visible heading with PressHeader(0), which raises HeaderPressed(0) once and sorts
  // by the key; the user's press itself does not sort by the pressed column afterwards.
  headerPresses.clear();
  answerHeadings = true;
  ClickHeading(1);
  EXPECT_EQ(headerPresses, (std::vector<int>{1, 0}));
  EXPECT_EQ(SpeciesColumn(), (QStringList{"c light", "a middle", "b heavy"}));
  EXPECT_EQ(list_->SortedColumn(), 0);

  headerPresses.clear();
  ClickHeading(2);
  EXPECT_EQ(headerPresses, (std::vector<int>{2, 0}));
  EXPECT_EQ(SpeciesColumn(), (QStringList{"c light", "a middle", "b heavy"}));
}

TEST_F(ListboxTest, KeysReachKeyDownFirstAndTrueConsumesThem) {
  AddSpecies(QStringLiteral("12C"), 12.0);
  AddSpecies(QStringLiteral("56Fe"), 55.9349363);
  view_->setFocus();
  list_->SetListIndex(0);

  QTest::keyClick(view_, Qt::Key_Backspace);
  QTest::keyClick(view_, Qt::Key_Delete);
  EXPECT_EQ(keys, (std::vector<QString>{platform::Chr(8), platform::Chr(127)}));

  // Typing a row's first character moves the selection to it, unless KeyDown consumes the key.
  consumeKeys = true;
  QTest::keyClick(view_, Qt::Key_5);
  EXPECT_EQ(keys.back(), QStringLiteral("5"));
  EXPECT_EQ(list_->ListIndex(), 0);

  consumeKeys = false;
  QTest::keyClick(view_, Qt::Key_5);
  EXPECT_EQ(list_->ListIndex(), 1);

  // An arrow key has no key text: it raises no KeyDown and moves the selection.
  keys.clear();
  QTest::keyClick(view_, Qt::Key_Up);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(list_->ListIndex(), 0);
}

TEST_F(ListboxTest, CellsPaintBackgroundThenHighlightThenText) {
  AddSpecies(QStringLiteral("12C"), 12.0);
  AddSpecies(QStringLiteral("56Fe"), 55.9349363);
  std::vector<std::tuple<int, int, int, int, int>> backgrounds;  // row, column, width, height, text size
  double smallWidth = 0, largeWidth = 0;
  list_->Events().Install(QStringLiteral("CellBackgroundPaint"), QStringLiteral("( Graphics, Int32, Int32 ) as Boolean"),
                          Listbox::CellBackgroundPaintHandler([&](Listbox&, platform::Graphics& g, std::int32_t row,
                                                                  std::int32_t column) {
                            backgrounds.emplace_back(row, column, g.Width(), g.Height(), g.TextSize());
                            g.SetForeColor(0x00FF00);
                            g.FillRect(0, 0, g.Width(), g.Height());
                            return false;
                          }));
  list_->Events().Install(QStringLiteral("CellTextPaint"),
                          QStringLiteral("( Graphics, Int32, Int32, Int32, Int32 ) as Boolean"),
                          Listbox::CellTextPaintHandler([&](Listbox&, platform::Graphics& g, std::int32_t,
                                                            std::int32_t column, std::int32_t, std::int32_t) {
                            if (column != 1) return false;
                            g.SetTextSize(11);
                            smallWidth = g.StringWidth(QStringLiteral("Fe"));
                            g.SetTextSize(14);
                            largeWidth = g.StringWidth(QStringLiteral("Fe"));
                            g.SetTextSize(0);
                            return true;  // draws nothing: the list must not draw the species either
                          }));
  list_->SetListIndex(1);
  const QImage image = view_->viewport()->grab().toImage();
  const auto colourAt = [&](const QPoint& at) { return image.pixelColor(at * image.devicePixelRatio()); };

  ASSERT_FALSE(backgrounds.empty());
  EXPECT_EQ(std::get<2>(backgrounds.front()), list_->ColumnWidth(std::get<1>(backgrounds.front())));
  EXPECT_EQ(std::get<3>(backgrounds.front()), 30);
  EXPECT_EQ(std::get<4>(backgrounds.front()), 0);
  EXPECT_GT(largeWidth, smallWidth);
  EXPECT_NE(largeWidth, std::floor(largeWidth));  // widths keep their fractions

  // Row 0 is not selected: the program's green fills the cell, and no text is drawn over the species cell.
  const QRect species = CellRect(0, 1);
  for (int x = species.left() + 1; x < species.right(); ++x)
    ASSERT_EQ(colourAt({x, species.center().y()}), QColor(0, 255, 0)) << "x " << x;
  // The mass cell has the list's own text on the green.
  const QRect mass = CellRect(0, 2);
  bool textSeen = false;
  for (int x = mass.left(); x < mass.right(); ++x) textSeen |= colourAt({x, mass.center().y()}) != QColor(0, 255, 0);
  EXPECT_TRUE(textSeen);
  // Row 1 is selected: the highlight lies over the program's background.
  const QColor highlight = view_->palette().color(QPalette::Inactive, QPalette::Highlight);
  const QColor activeHighlight = view_->palette().color(QPalette::Active, QPalette::Highlight);
  const QColor selectedCorner = colourAt(CellRect(1, 1).topLeft() + QPoint(2, 2));
  EXPECT_TRUE(selectedCorner == highlight || selectedCorner == activeHighlight) << selectedCorner.name().toStdString();
}

// ---- Texts too wide for their cells ------------------------------------------------------------------------

// Where two pictures of a cell differ in ink (dark enough to be text) between the columns from and to (cell
// coordinates, to excluded), as "x,y" of the first difference; empty when they agree.
std::string FirstInkDifference(const QImage& a, const QImage& b, int from, int to) {
  const auto ink = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
  for (int x = std::max(from, 0); x < std::min({to, a.width(), b.width()}); ++x)
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
      if (ink(a, x, y) != ink(b, x, y)) return std::to_string(x) + "," + std::to_string(y);
  return {};
}

// Where a cell's text begins: at its alignment, or, too wide for that, at the left end of the text area.
enum class Placement { AreaStart, RightEnd8In, DecimalPoint35In };

struct WideCase {
  const char* name;
  int column;
  const char* text;
  Placement placement;
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

class WideText : public ListboxTest, public ::testing::WithParamInterface<WideCase> {};

// State: row 0 holds a short text, row 1 the case's text: one of the widest that still fit at their column's
// alignment (right, 8 pixels in; or the mass column's decimal point 35 pixels in), or one that would begin
// left of the cell's text area there.
// Action: the list paints.
// Expected: a text that fits stands at its alignment; a wider one begins at the area's left end, and what
// shows is its beginning, whole or cut with "…" at the area's right end; left of the area (the margin, or the
// check box) looks as in the row with the short text.
TEST_P(WideText, ShowsItsBeginningInsideItsArea) {
  const WideCase& c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  AddSpecies(QStringLiteral("12C"), 12.0);
  AddSpecies(QStringLiteral("13C"), 13.003);
  list_->SetCell(0, c.column, QStringLiteral("+1"));
  list_->SetCell(1, c.column, text);
  std::vector<TextPaint> starts;
  RecordTextStarts(starts);

  const QImage image = view_->viewport()->grab().toImage();

  const TextPaint* start = Find(starts, 1, c.column);
  ASSERT_NE(start, nullptr);
  const QRect area = TextArea(1, c.column);
  const QFontMetricsF metrics(view_->font());
  switch (c.placement) {
    case Placement::AreaStart:
      EXPECT_EQ(start->x, area.left());
      break;
    case Placement::RightEnd8In:
      EXPECT_GT(start->x, area.left());
      EXPECT_NEAR(start->x + metrics.horizontalAdvance(text), area.left() + area.width() - 8, 0.5);
      break;
    case Placement::DecimalPoint35In:
      EXPECT_GT(start->x, area.left());
      EXPECT_NEAR(start->x + metrics.horizontalAdvance(text.left(text.indexOf(QLatin1Char('.')))),
                  CellRect(1, c.column).width() - 35, 0.5);
      break;
  }

  const double room = area.left() + area.width() - start->x;
  const QString shown =
      metrics.horizontalAdvance(text) <= room ? text : metrics.elidedText(text, Qt::ElideRight, room);
  ASSERT_TRUE(shown.startsWith(text.left(2))) << "the case's text does not let its beginning show here";
  if (c.placement != Placement::AreaStart) {
    EXPECT_EQ(shown, text) << "a text that fits is cut";
  }
  const QImage cell = CellImage(image, 1, c.column);
  const QImage expected = TextImage(shown, cell.size(), start->x, start->y);
  EXPECT_EQ(FirstInkDifference(cell, expected, area.left() - Margin(), cell.width()), "")
      << "expected " << shown.toStdString();
  EXPECT_EQ(FirstInkDifference(cell, CellImage(image, 0, c.column), 0, area.left()), "");
}

INSTANTIATE_TEST_SUITE_P(Cells, WideText, ::testing::Values(
    // The widest ordinary values keep their alignment.
    WideCase{"WidestDifferenceBelow", 3, "-999,999", Placement::RightEnd8In},
    WideCase{"WidestDifferenceAbove", 3, "+999,999", Placement::RightEnd8In},
    WideCase{"WidestVoltageBelow", 4, "-999,999", Placement::RightEnd8In},
    WideCase{"WidestVoltageAbove", 4, "+999,999", Placement::RightEnd8In},
    WideCase{"WidestVoltageInMillions", 4, "-9,999,999", Placement::RightEnd8In},
    WideCase{"WidestMass", 2, "99999.999", Placement::DecimalPoint35In},
    // Wider ones begin at the area's left end.
    WideCase{"VoltageKeepsItsMinusSign", 4, "-28,819,426", Placement::AreaStart},
    WideCase{"VoltageKeepsItsLeadingOne", 4, "+100,364,480", Placement::AreaStart},
    WideCase{"MassKeepsItsWholePart", 2, "1199988.000", Placement::AreaStart},
    WideCase{"DifferenceStaysOffTheCheckBox", 3, "+107,998,992", Placement::AreaStart},
    WideCase{"FarTooWideIsCutAtItsEnd", 4, "+123,456,789,012,345", Placement::AreaStart}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListboxTest, TextsThatFitKeepTheirAlignment) {
  // State: short texts, right-aligned 8 pixels in from the right end of their area, and centred.
  AddSpecies(QStringLiteral("56Fe"), 55.9349363);
  list_->SetCell(0, 4, QStringLiteral("+1,234"));
  std::vector<TextPaint> starts;
  RecordTextStarts(starts);
  const QImage image = view_->viewport()->grab().toImage();

  const QFontMetricsF metrics(view_->font());
  const TextPaint* volt = Find(starts, 0, 4);
  const TextPaint* species = Find(starts, 0, 1);
  ASSERT_TRUE(volt != nullptr && species != nullptr);
  const QRect voltArea = TextArea(0, 4);
  EXPECT_NEAR(volt->x + metrics.horizontalAdvance(QStringLiteral("+1,234")), voltArea.left() + voltArea.width() - 8,
              0.5);
  const QRect speciesArea = TextArea(0, 1);
  EXPECT_NEAR(species->x + metrics.horizontalAdvance(QStringLiteral("56Fe")) / 2,
              speciesArea.left() + speciesArea.width() / 2.0, 0.5);
  // Drawn whole, with no "…".
  const QImage cell = CellImage(image, 0, 4);
  EXPECT_EQ(FirstInkDifference(cell, TextImage(QStringLiteral("+1,234"), cell.size(), volt->x, volt->y), 0,
                               cell.width()),
            "");
}

TEST_F(ListboxTest, LongTextOfTheProgramsPainterBeginsAtItsAreasLeftEnd) {
  // State: a centred species text far wider than its cell, which the program's painter draws.
  QString formula = QStringLiteral("2H");
  while (formula.size() < 2000) formula += QStringLiteral(" 12C");
  AddSpecies(formula, 2000.0);
  std::vector<TextPaint> starts;
  RecordTextStarts(starts, 1);
  // Action: the list paints.
  view_->viewport()->grab();
  // Expected: the list asks for the text at the left end of the cell's text area, so its beginning shows.
  const TextPaint* start = Find(starts, 0, 1);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->x, TextArea(0, 1).left());
}

}  // namespace
