#include "platform/listbox.h"

#include "platform/control_support.h"
#include "platform/listbox_model.h"
#include "platform/painter_graphics.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace platform {
namespace {

using support::DeclaredProperty;
using support::FindDeclared;
using support::SameName;

// Properties of the list beyond those of every control.
constexpr std::array<DeclaredProperty, 26> kListboxProperties{{
    {"TabStop", PropertyType::Boolean},           {"Border", PropertyType::Boolean},
    {"ColumnCount", PropertyType::Int32},         {"ColumnWidths", PropertyType::String},
    {"HasHeading", PropertyType::Boolean},        {"UseFocusRing", PropertyType::Boolean},
    {"InitialValue", PropertyType::String},       {"HeadingIndex", PropertyType::Int32},
    {"ScrollBarHorizontal", PropertyType::Boolean}, {"ScrollBarVertical", PropertyType::Boolean},
    {"GridLinesHorizontal", PropertyType::Int32}, {"GridLinesVertical", PropertyType::Int32},
    {"DefaultRowHeight", PropertyType::Int32},    {"_ScrollWidth", PropertyType::Int32},
    {"TextFont", PropertyType::String},           {"TextSize", PropertyType::Int32},
    {"Bold", PropertyType::Boolean},              {"Italic", PropertyType::Boolean},
    {"Underline", PropertyType::Boolean},         {"Hierarchical", PropertyType::Boolean},
    {"EnableDrag", PropertyType::Boolean},        {"EnableDragReorder", PropertyType::Boolean},
    {"RequiresSelection", PropertyType::Boolean}, {"SelectionType", PropertyType::Int32},
    {"ColumnsResizable", PropertyType::Boolean},  {"AutoHideScrollbars", PropertyType::Boolean},
}};

// The first characters of text, enough to fill `pixels` pixels: nearly every character is at least a pixel wide,
// so this beginning is, as a rule, all of the text that a cell of that width can show.
QString Beginning(const QString& text, double pixels) {
  const double count = std::ceil(std::max(0.0, pixels)) + 2.0;
  return count < static_cast<double>(text.size()) ? text.left(static_cast<qsizetype>(count)) : text;
}

// The width of text, exact up to `limit` pixels; a text wider than that may give any width above limit,
// measured on a beginning of it. Placing and cutting a text of tens of thousands of characters so costs what
// a cell can show, not what the whole text would take.
double WidthUpTo(const QString& text, double limit, const QFontMetricsF& metrics) {
  const QString beginning = Beginning(text, limit);
  if (beginning.size() < text.size()) {
    const double width = metrics.horizontalAdvance(beginning);
    if (width > limit) return width;
  }
  return metrics.horizontalAdvance(text);
}

// text cut at its end with "…" to `room` pixels, as Qt's item views cut a text, looking at no more of a long
// text than can show.
QString Elided(const QString& text, double room, const QFontMetricsF& metrics) {
  const QString beginning = Beginning(text, room);
  const bool beginningTooWide = beginning.size() < text.size() && metrics.horizontalAdvance(beginning) > room;
  return metrics.elidedText(beginningTooWide ? beginning : text, Qt::ElideRight, room);
}

}  // namespace

class Listbox::Impl {
 public:
  class View;
  class Delegate;

  explicit Impl(Listbox& owner) : owner_(owner) {
    model.onUserCheck = [this](int row, int column) { RaiseCellAction(row, column); };
  }
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Settings; the view takes them when it is made and whenever they change.
  QStringList widthEntries;
  std::vector<int> widths;  // the current width of each column in pixels, 0 for a hidden column
  bool hasHeading = true;
  bool border = true;
  bool tabStop = true;
  bool useFocusRing = true;
  bool columnsResizable = false;
  bool horizontalScrollBar = false;
  bool verticalScrollBar = true;
  bool autoHideScrollBars = true;
  std::int32_t gridLinesHorizontal = 0;
  std::int32_t gridLinesVertical = 0;
  std::int32_t defaultRowHeight = 0;  // 0: the style's row height
  std::int32_t selectionType = 0;
  QString textFont = QStringLiteral("System");
  std::int32_t textSize = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::int32_t sortedColumn = -1;

  ListboxModel model;
  QPointer<QTableView> view;

  QTableView* MakeView(QWidget* parent);
  void ApplyAll();
  void ApplyColumnWidths();
  void ApplyFont();
  void ApplyRowHeight();
  void ApplyScrollBars();
  void ApplyAppearance();
  void ApplySelectionType();

  std::set<int> SelectedRows() const;
  void HeaderPress(int column);

  bool RaiseKeyDown(const QString& key) {
    return owner_.events_.Raise<bool, Listbox, const QString&>(QStringLiteral("KeyDown"), owner_, key).value_or(false);
  }
  bool RaiseCellClick(int row, int column, int x, int y) {
    return owner_.events_
        .Raise<bool, Listbox, std::int32_t, std::int32_t, std::int32_t, std::int32_t>(QStringLiteral("CellClick"),
                                                                                      owner_, row, column, x, y)
        .value_or(false);
  }
  bool RaiseCellBackgroundPaint(Graphics& g, int row, int column) {
    return owner_.events_
        .Raise<bool, Listbox, Graphics&, std::int32_t, std::int32_t>(QStringLiteral("CellBackgroundPaint"), owner_,
                                                                      g, row, column)
        .value_or(false);
  }
  bool RaiseCellTextPaint(Graphics& g, int row, int column, int x, int y) {
    return owner_.events_
        .Raise<bool, Listbox, Graphics&, std::int32_t, std::int32_t, std::int32_t, std::int32_t>(
            QStringLiteral("CellTextPaint"), owner_, g, row, column, x, y)
        .value_or(false);
  }
  void RaiseCellAction(int row, int column) {
    owner_.events_.Raise<void, Listbox, std::int32_t, std::int32_t>(QStringLiteral("CellAction"), owner_, row,
                                                                    column);
  }

 private:
  Listbox& owner_;
};

// Paints a cell in the order the program's painters expect: the program's background, the selection
// highlight, the check box, then the program's text or, when it draws none, the list's own.
class Listbox::Impl::Delegate : public QStyledItemDelegate {
 public:
  Delegate(Impl& impl, QObject* parent) : QStyledItemDelegate(parent), impl_(impl) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // Where the list begins a cell's text, in the cell's own coordinates (x the left end, y the baseline), and
  // whether the text fits between there and the right end of the text area.
  struct TextPlace {
    QPoint start;
    bool fits = true;
  };
  TextPlace PlaceText(const QString& text, int row, int column, const QRect& textArea, int cellWidth,
                      const QFontMetricsF& metrics) const;

  Impl& impl_;
};

// The table view: the heading row, keyboard navigation, selection and scrolling are Qt's; the list adds its
// events in front of the view's own handling of keys and clicks, and shares out the column widths.
class Listbox::Impl::View : public QTableView {
 public:
  View(Impl& impl, QWidget* parent) : QTableView(parent), impl_(impl) {
    setModel(&impl.model);
    setItemDelegate(new Delegate(impl, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A heading press sorts only through the program (PressHeader, Sort), never by Qt's own sorting.
    setSortingEnabled(false);
    // Tab leaves the list for the next control, as in a form.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) { impl_.HeaderPress(section); });
  }

 protected:
  bool event(QEvent* event) override {
    // Every key, Tab included, goes to KeyDown before the view handles it.
    if (event->type() == QEvent::KeyPress) {
      const QString key = support::KeyDownText(*static_cast<QKeyEvent*>(event));
      if (!key.isEmpty() && impl_.RaiseKeyDown(key)) {
        event->accept();
        return true;
      }
    }
    return QTableView::event(event);
  }

  void mousePressEvent(QMouseEvent* event) override {
    pressPending_ = true;
    swallowing_ = ClickConsumed(*event);
    if (swallowing_) event->accept();
    else QTableView::mousePressEvent(event);
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    // The second press of a double click comes as a press and then a double click; CellClick is raised once
    // for it, and the double click shares the press's answer.
    if (!pressPending_) swallowing_ = ClickConsumed(*event);
    pressPending_ = true;
    if (swallowing_) event->accept();
    else QTableView::mouseDoubleClickEvent(event);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (swallowing_) event->accept();
    else QTableView::mouseMoveEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    pressPending_ = false;
    if (swallowing_) {
      swallowing_ = false;
      event->accept();
      return;
    }
    QTableView::mouseReleaseEvent(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    QTableView::resizeEvent(event);
    impl_.ApplyColumnWidths();
  }

 private:
  bool ClickConsumed(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return false;
    const QPoint at = event.position().toPoint();
    const QModelIndex index = indexAt(at);
    if (!index.isValid()) return false;
    const QRect cell = visualRect(index);
    return impl_.RaiseCellClick(index.row(), index.column(), at.x() - cell.left(), at.y() - cell.top());
  }

  Impl& impl_;
  bool pressPending_ = false;  // a press has been reported and its release has not come yet
  bool swallowing_ = false;    // the program consumed the press: the view sees nothing until the release
};

Listbox::Impl::~Impl() {
  // The view's delegate and the view itself reach back into this object; they go first.
  delete view.data();
}

QTableView* Listbox::Impl::MakeView(QWidget* parent) {
  view = new View(*this, parent);
  ApplyAll();
  return view;
}

void Listbox::Impl::ApplyAll() {
  ApplyAppearance();
  ApplyFont();
  ApplyRowHeight();
  ApplyScrollBars();
  ApplySelectionType();
  ApplyColumnWidths();
}

void Listbox::Impl::ApplyColumnWidths() {
  const int count = model.columnCount();
  widths.assign(static_cast<std::size_t>(count), 0);
  const int available = view != nullptr ? view->viewport()->width() : 0;

  // Whole numbers are widths in pixels; "*" columns (and columns without a width) share what is left equally.
  std::vector<bool> shared(static_cast<std::size_t>(count), false);
  int shares = 0;
  int used = 0;
  for (int column = 0; column < count; ++column) {
    const auto i = static_cast<std::size_t>(column);
    const QString entry = column < widthEntries.size() ? widthEntries[column].trimmed() : QString();
    if (entry.isEmpty() || entry == QStringLiteral("*")) {
      shared[i] = true;
      ++shares;
      continue;
    }
    bool ok = false;
    widths[i] = std::max(0, entry.toInt(&ok));
    if (!ok) widths[i] = 0;
    used += widths[i];
  }
  const int rest = std::max(0, available - used);
  int given = 0;
  int lastShared = -1;
  for (int column = 0; column < count; ++column) {
    const auto i = static_cast<std::size_t>(column);
    if (!shared[i]) continue;
    widths[i] = rest / shares;
    given += widths[i];
    lastShared = column;
  }
  // Rounding leftovers go to the last shared column, so the columns fill the list exactly.
  if (lastShared >= 0) widths[static_cast<std::size_t>(lastShared)] += rest - given;

  if (view == nullptr) return;
  QHeaderView* header = view->horizontalHeader();
  for (int column = 0; column < count; ++column) {
    const int width = widths[static_cast<std::size_t>(column)];
    // A column of width 0 is hidden, so keyboard navigation and screen readers pass over it too.
    view->setColumnHidden(column, width == 0);
    if (width > 0) header->resizeSection(column, width);
    header->setSectionResizeMode(column, columnsResizable ? QHeaderView::Interactive : QHeaderView::Fixed);
  }
}

void Listbox::Impl::ApplyFont() {
  if (view != nullptr) view->setFont(support::ResolveFont(textFont, textSize, bold, italic, underline));
}

void Listbox::Impl::ApplyRowHeight() {
  if (view == nullptr || defaultRowHeight <= 0) return;
  QHeaderView* rows = view->verticalHeader();
  rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), static_cast<int>(defaultRowHeight)));
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(defaultRowHeight);
}

void Listbox::Impl::ApplyScrollBars() {
  if (view == nullptr) return;
  const auto policy = [this](bool shown) {
    if (!shown) return Qt::ScrollBarAlwaysOff;
    return autoHideScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
  };
  view->setHorizontalScrollBarPolicy(policy(horizontalScrollBar));
  view->setVerticalScrollBarPolicy(policy(verticalScrollBar));
}

void Listbox::Impl::ApplyAppearance() {
  if (view == nullptr) return;
  view->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
  view->horizontalHeader()->setVisible(hasHeading);
  // Grid-line codes 0 and 1 draw no lines (the program's painters draw their own separators); higher codes
  // draw Qt's grid.
  view->setShowGrid(gridLinesHorizontal > 1 || gridLinesVertical > 1);
  view->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  view->setAttribute(Qt::WA_MacShowFocusRect, useFocusRing);
}

void Listbox::Impl::ApplySelectionType() {
  if (view == nullptr) return;
  view->setSelectionMode(selectionType == 0 ? QAbstractItemView::SingleSelection
                                            : QAbstractItemView::ExtendedSelection);
}

std::set<int> Listbox::Impl::SelectedRows() const {
  std::set<int> rows;
  if (view == nullptr || view->selectionModel() == nullptr) return rows;
  for (const QItemSelectionRange& range : view->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.insert(row);
  return rows;
}

void Listbox::Impl::HeaderPress(int column) {
  if (!model.HasColumn(column)) return;
  const bool handled =
      owner_.events_.Raise<bool, Listbox, std::int32_t>(QStringLiteral("HeaderPressed"), owner_, column)
          .value_or(false);
  if (handled) return;
  // The list's own answer to a heading press: the sorted column is sorted again, in its direction; a press
  // on any other heading changes nothing, so the order the program keeps is never replaced by another.
  if (column == sortedColumn) owner_.Sort();
}

void Listbox::Impl::Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QWidget* widget = opt.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  const int row = index.row();
  const int column = index.column();
  if (!impl_.model.HasCell(row, column)) return;
  const QRect cell = opt.rect;
  const bool selected = opt.state.testFlag(QStyle::State_Selected);
  const QPalette::ColorGroup group = !opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                     : opt.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                : QPalette::Inactive;
  const QColor textColor = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
  const QFont font = opt.font;

  painter->save();
  painter->setClipRect(cell, Qt::IntersectClip);

  // 1. The program's background, drawn on the cell with the origin at its top-left corner.
  painter->save();
  painter->translate(cell.topLeft());
  PainterGraphics background(*painter, cell.size(), font, impl_.textSize, textColor);
  const bool backgroundDrawn = impl_.RaiseCellBackgroundPaint(background, row, column);
  painter->restore();

  // 2. The selection highlight over it.
  if (selected && !backgroundDrawn) painter->fillRect(cell, opt.palette.brush(group, QPalette::Highlight));

  // 3. The check box, where the style puts it (and where the delegate's own click handling looks for it).
  QRect textArea = cell;
  if (opt.features.testFlag(QStyleOptionViewItem::HasCheckIndicator)) {
    QStyleOptionViewItem check(opt);
    check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
    check.state &= ~QStyle::State_HasFocus;
    check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
    textArea.setLeft(check.rect.right() + 1);
  }
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  textArea.adjust(margin, 0, -margin, 0);

  // 4. The text: the program's, or else the list's own at the cell's alignment.
  const QString text = impl_.model.Cell(row, column).text;
  const QFontMetricsF metrics(font, painter->device());
  const QRect area = textArea.translated(-cell.topLeft());
  const TextPlace place = PlaceText(text, row, column, area, cell.width(), metrics);
  painter->save();
  painter->translate(cell.topLeft());
  PainterGraphics foreground(*painter, cell.size(), font, impl_.textSize, textColor);
  const bool textDrawn = impl_.RaiseCellTextPaint(foreground, row, column, place.start.x(), place.start.y());
  painter->restore();
  if (!textDrawn && !text.isEmpty()) {
    // A text too wide for the room left to it shows its beginning and "…", as Qt's own item views cut it,
    // so that a cut number never passes for a shorter one.
    const QString shown =
        place.fits ? text : Elided(text, area.left() + area.width() - place.start.x(), metrics);
    painter->setFont(font);
    painter->setPen(textColor);
    painter->drawText(QPointF(cell.topLeft() + place.start), shown);
  }
  painter->restore();
}

Listbox::Impl::Delegate::TextPlace Listbox::Impl::Delegate::PlaceText(const QString& text, int row, int column,
                                                                     const QRect& textArea, int cellWidth,
                                                                     const QFontMetricsF& metrics) const {
  const std::int32_t offset = impl_.model.EffectiveOffset(row, column);
  const double areaLeft = textArea.left();
  const double areaRight = textArea.left() + textArea.width();  // the first pixel right of the area
  // Wider than this, a text or its whole part lands left of the area at any alignment, and so is placed at the
  // area's left end whatever its exact width.
  const double enough = cellWidth + 2.0 * std::abs(static_cast<double>(offset)) + 2.0;
  const double width = WidthUpTo(text, enough, metrics);
  double x = areaLeft;
  switch (impl_.model.EffectiveAlignment(row, column)) {
    case Listbox::Alignment::Centred: x = areaLeft + (textArea.width() - width) / 2.0; break;
    case Listbox::Alignment::Right: x = areaRight - width; break;
    case Listbox::Alignment::DecimalPoint: {
      const qsizetype point = text.indexOf(QLatin1Char('.'));
      x = cellWidth - (point < 0 ? width : WidthUpTo(text.left(point), enough, metrics));
      break;
    }
    default: break;
  }
  x += offset;
  // A text never begins left of its area: what a cell cannot hold is cut at the text's end, never at its
  // beginning, where a lost sign or leading digit would leave a different, plausible number. Nor does it begin
  // right of the cell, where nothing of it could show.
  x = std::clamp(std::round(x), areaLeft, std::max(areaLeft, static_cast<double>(cellWidth)));
  const double baseline = textArea.top() + (textArea.height() - metrics.height()) / 2.0 + metrics.ascent();
  // Half a pixel of slack: a text that fits its area exactly may overhang it by the rounding of its start.
  const bool fits = x + width <= areaRight + 0.5;
  return {{static_cast<int>(x), static_cast<int>(std::lround(baseline))}, fits};
}

Listbox::Listbox() : impl_(std::make_unique<Impl>(*this)) {
  events_.Declare(QStringLiteral("Open"), QStringLiteral("(  )"));
  events_.Declare(QStringLiteral("HeaderPressed"), QStringLiteral("( Int32 ) as Boolean"));
  events_.Declare(QStringLiteral("CellTextPaint"),
                  QStringLiteral("( Graphics, Int32, Int32, Int32, Int32 ) as Boolean"));
  events_.Declare(QStringLiteral("CellBackgroundPaint"), QStringLiteral("( Graphics, Int32, Int32 ) as Boolean"));
  events_.Declare(QStringLiteral("CellClick"), QStringLiteral("( Int32, Int32, Int32, Int32 ) as Boolean"));
  events_.Declare(QStringLiteral("KeyDown"), QStringLiteral("( String ) as Boolean"));
  events_.Declare(QStringLiteral("CellAction"), QStringLiteral("( Int32, Int32 )"));
}

Listbox::~Listbox() = default;

QWidget* Listbox::CreateWidget(QWidget* parent) { return impl_->MakeView(parent); }

void Listbox::RaiseOpen() { events_.Raise<void, Listbox>(QStringLiteral("Open"), *this); }

std::int32_t Listbox::ColumnCount() const { return impl_->model.columnCount(); }

void Listbox::SetColumnCount(std::int32_t count) {
  impl_->model.SetColumnCount(count);
  impl_->ApplyColumnWidths();
}

void Listbox::SetColumnWidths(const QString& widths) {
  impl_->widthEntries = widths.isEmpty() ? QStringList() : widths.split(QLatin1Char(','));
  impl_->ApplyColumnWidths();
}

void Listbox::SetInitialValue(const QString& headings) {
  if (headings.isEmpty()) return;
  const QStringList texts = headings.split(QLatin1Char('\t'));
  for (int column = 0; column < ColumnCount(); ++column)
    impl_->model.SetHeading(column, column < texts.size() ? texts[column] : QString());
}

QString Listbox::ColumnHeading(std::int32_t column) const {
  return impl_->model.HasColumn(column) ? impl_->model.Column(column).heading : QString();
}

std::int32_t Listbox::ColumnWidth(std::int32_t column) const {
  if (column < 0 || static_cast<std::size_t>(column) >= impl_->widths.size()) return 0;
  return impl_->widths[static_cast<std::size_t>(column)];
}

void Listbox::SetColumnType(std::int32_t column, std::int32_t type) { impl_->model.SetColumnType(column, type); }

std::int32_t Listbox::ColumnType(std::int32_t column) const {
  return impl_->model.HasColumn(column) ? impl_->model.Column(column).type : CellType::Unset;
}

void Listbox::SetColumnAlignment(std::int32_t column, std::int32_t alignment) {
  if (!impl_->model.HasColumn(column)) return;
  impl_->model.Column(column).alignment = alignment;
  impl_->model.ColumnAppearanceChanged(column);
}

void Listbox::SetColumnAlignmentOffset(std::int32_t column, std::int32_t offset) {
  if (!impl_->model.HasColumn(column)) return;
  impl_->model.Column(column).alignmentOffset = offset;
  impl_->model.ColumnAppearanceChanged(column);
}

void Listbox::SetDefaultRowHeight(std::int32_t height) {
  impl_->defaultRowHeight = height;
  impl_->ApplyRowHeight();
}

std::int32_t Listbox::DefaultRowHeight() const {
  if (impl_->view != nullptr) return impl_->view->verticalHeader()->defaultSectionSize();
  return impl_->defaultRowHeight;
}

void Listbox::AddRow(const QString& firstCellText) { impl_->model.AddRow(firstCellText); }
std::int32_t Listbox::LastIndex() const { return impl_->model.LastIndex(); }
void Listbox::RemoveRow(std::int32_t row) { impl_->model.RemoveRow(row); }
std::int32_t Listbox::ListCount() const { return impl_->model.rowCount(); }

std::int32_t Listbox::ListIndex() const {
  const std::set<int> rows = impl_->SelectedRows();
  return rows.empty() ? -1 : *rows.begin();
}

void Listbox::SetListIndex(std::int32_t row) {
  QTableView* view = impl_->view;
  if (view == nullptr) return;
  if (row < 0 || row >= ListCount()) {
    view->clearSelection();
    return;
  }
  int column = 0;
  while (column < ColumnCount() - 1 && view->isColumnHidden(column)) ++column;
  view->selectionModel()->setCurrentIndex(impl_->model.index(row, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::int32_t Listbox::SelCount() const { return static_cast<std::int32_t>(impl_->SelectedRows().size()); }

QString Listbox::Cell(std::int32_t row, std::int32_t column) const {
  return impl_->model.HasCell(row, column) ? impl_->model.Cell(row, column).text : QString();
}

void Listbox::SetCell(std::int32_t row, std::int32_t column, const QString& text) {
  impl_->model.SetText(row, column, text);
}

CellTagValue Listbox::CellTag(std::int32_t row, std::int32_t column) const {
  return impl_->model.HasCell(row, column) ? impl_->model.Cell(row, column).tag : CellTagValue{};
}

void Listbox::SetCellTag(std::int32_t row, std::int32_t column, const CellTagValue& tag) {
  impl_->model.SetTag(row, column, tag);
}

bool Listbox::CellCheck(std::int32_t row, std::int32_t column) const {
  return impl_->model.HasCell(row, column) && impl_->model.Cell(row, column).checked;
}

void Listbox::SetCellCheck(std::int32_t row, std::int32_t column, bool checked) {
  impl_->model.SetChecked(row, column, checked);
}

void Listbox::SetCellAlignment(std::int32_t row, std::int32_t column, std::int32_t alignment) {
  impl_->model.SetCellAlignment(row, column, alignment);
}

void Listbox::SetCellAlignmentOffset(std::int32_t row, std::int32_t column, std::int32_t offset) {
  impl_->model.SetCellAlignmentOffset(row, column, offset);
}

void Listbox::SetColumnSortDirection(std::int32_t column, std::int32_t direction) {
  if (impl_->model.HasColumn(column)) impl_->model.Column(column).sortDirection = direction;
}

void Listbox::SetSortedColumn(std::int32_t column) { impl_->sortedColumn = column; }
std::int32_t Listbox::SortedColumn() const { return impl_->sortedColumn; }

void Listbox::Sort() {
  const std::int32_t column = impl_->sortedColumn;
  if (!impl_->model.HasColumn(column)) return;
  impl_->model.SortBy(column, impl_->model.Column(column).sortDirection);
}

void Listbox::PressHeader(std::int32_t column) { impl_->HeaderPress(column); }

std::optional<PropertyType> Listbox::ClassPropertyType(std::string_view name) const {
  return FindDeclared(kListboxProperties, name);
}

void Listbox::SetClassProperty(std::string_view name, const PropertyValue& value) {
  Impl& impl = *impl_;
  const auto flag = [&] { return std::get<bool>(value); };
  const auto integer = [&] { return std::get<std::int32_t>(value); };
  const auto text = [&] { return std::get<QString>(value); };
  if (SameName(name, "TabStop")) { impl.tabStop = flag(); impl.ApplyAppearance(); }
  else if (SameName(name, "Border")) { impl.border = flag(); impl.ApplyAppearance(); }
  else if (SameName(name, "HasHeading")) { impl.hasHeading = flag(); impl.ApplyAppearance(); }
  else if (SameName(name, "UseFocusRing")) { impl.useFocusRing = flag(); impl.ApplyAppearance(); }
  else if (SameName(name, "GridLinesHorizontal")) { impl.gridLinesHorizontal = integer(); impl.ApplyAppearance(); }
  else if (SameName(name, "GridLinesVertical")) { impl.gridLinesVertical = integer(); impl.ApplyAppearance(); }
  else if (SameName(name, "ColumnCount")) SetColumnCount(integer());
  else if (SameName(name, "ColumnWidths")) SetColumnWidths(text());
  else if (SameName(name, "InitialValue")) SetInitialValue(text());
  else if (SameName(name, "DefaultRowHeight")) SetDefaultRowHeight(integer());
  else if (SameName(name, "ScrollBarHorizontal")) { impl.horizontalScrollBar = flag(); impl.ApplyScrollBars(); }
  else if (SameName(name, "ScrollBarVertical")) { impl.verticalScrollBar = flag(); impl.ApplyScrollBars(); }
  else if (SameName(name, "AutoHideScrollbars")) { impl.autoHideScrollBars = flag(); impl.ApplyScrollBars(); }
  else if (SameName(name, "TextFont")) { impl.textFont = text(); impl.ApplyFont(); }
  else if (SameName(name, "TextSize")) { impl.textSize = integer(); impl.ApplyFont(); }
  else if (SameName(name, "Bold")) { impl.bold = flag(); impl.ApplyFont(); }
  else if (SameName(name, "Italic")) { impl.italic = flag(); impl.ApplyFont(); }
  else if (SameName(name, "Underline")) { impl.underline = flag(); impl.ApplyFont(); }
  else if (SameName(name, "SelectionType")) { impl.selectionType = integer(); impl.ApplySelectionType(); }
  else if (SameName(name, "ColumnsResizable")) { impl.columnsResizable = flag(); impl.ApplyColumnWidths(); }
  else {
    // HeadingIndex (which heading shows as pressed), _ScrollWidth, Hierarchical, EnableDrag,
    // EnableDragReorder and RequiresSelection take no effect: this list is flat, its rows are not dragged, no
    // heading is shown pressed, its scrolled width is that of its columns, and an empty selection is always
    // allowed (RequiresSelection True is not supported).
  }
}

}  // namespace platform
