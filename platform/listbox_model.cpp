/*
 * Holds a list's columns and rows of cells and hands them to Qt's item views as a flat table,
 * answering the display, check-state and alignment roles from each cell and its column. Setters
 * change one cell or column and emit the matching change signal so the view repaints only that
 * cell or column, while row and column changes are wrapped in Qt's begin and end calls. A check
 * toggled in the view comes in through setData, which stores it and then calls onUserCheck. SortBy
 * reorders whole rows, keeping the last-added row index and every persistent index on the row it
 * pointed at.
 */
#include "platform/listbox_model.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {
namespace {

// Reads with the C locale after trimming, so " 12.5 " gives 12.5 while "1,5" is not a number;
// infinity and NaN are refused so that every number compares with every other.
std::optional<double> AsNumber(const QString& text) {
  bool ok = false;
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Qt has no decimal-point alignment, so DecimalPoint maps to right alignment here, and Unset or
// any unknown code falls to left.
Qt::Alignment ToQtAlignment(std::int32_t alignment) {
  switch (alignment) {
    case Listbox::Alignment::Centred: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Listbox::Alignment::Right:
    case Listbox::Alignment::DecimalPoint: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// A sort key's text with its number, read once per sort (and kept with the cell until its text changes):
// reading the number is what a comparison costs most, and a sort compares each key about log2(rows) times.
struct SortKey {
  const QString* text;
  std::optional<double> number;
};

// Reads the number only when no reading is kept; SetText drops the kept reading, so a changed text
// is read again.
SortKey MakeSortKey(const ListboxCell& cell) {
  if (!cell.sortNumber) cell.sortNumber = AsNumber(cell.text);
  return {&cell.text, *cell.sortNumber};
}

// Two numbers compare by value ("9" before "10"); a number always comes before a non-number; two
// texts compare without case first and with case only to break a tie ("ABC" before "abc").
bool KeyLess(const SortKey& a, const SortKey& b) {
  if (a.number && b.number) return *a.number < *b.number;
  if (a.number || b.number) return a.number.has_value();  // numbers first
  const int folded = QString::compare(*a.text, *b.text, Qt::CaseInsensitive);
  if (folded != 0) return folded < 0;
  return QString::compare(*a.text, *b.text, Qt::CaseSensitive) < 0;
}

}  // namespace

// A table has no children, so any valid parent has zero rows and zero columns.
int ListboxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListboxModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListboxModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !HasCell(index.row(), index.column())) return {};
  const ListboxCell& cell = Cell(index.row(), index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return cell.text;
    // Only check-box columns answer this role, so the view draws no check box in the other
    // columns.
    case Qt::CheckStateRole:
      if (Column(index.column()).type != Listbox::CellType::CheckBox) return {};
      return cell.checked ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ToQtAlignment(EffectiveAlignment(index.row(), index.column())));
    default: return {};
  }
}

// Vertical headers and out-of-range sections get the base class's default answer.
QVariant ListboxModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || !HasColumn(section)) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Column(section).heading;
  return {};
}

Qt::ItemFlags ListboxModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  // Without this flag the view does not let the user toggle the box, and setData would never
  // receive a check state for the cell.
  if (HasColumn(index.column()) && Column(index.column()).type == Listbox::CellType::CheckBox)
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// Only a check state in a check-box column is accepted; all other edits return false and leave the
// cell as it is.
bool ListboxModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || !HasCell(index.row(), index.column()) ||
      Column(index.column()).type != Listbox::CellType::CheckBox)
    return false;
  const int row = index.row();
  const int column = index.column();
  SetChecked(row, column, value.value<Qt::CheckState>() == Qt::Checked);
  // Runs after the state is stored, so the callback reads the new value; SetChecked alone, the
  // program's path, calls no callback.
  if (onUserCheck) onUserCheck(row, column);
  return true;
}

void ListboxModel::SetColumnCount(int count) {
  // A negative count is taken as zero; shrinking drops the removed columns' cells from every row.
  count = std::max(0, count);
  const int current = columnCount();
  if (count == current) return;
  if (count > current) {
    beginInsertColumns(QModelIndex(), current, count - 1);
    columns_.resize(static_cast<std::size_t>(count));
    for (Row& row : rows_) row.resize(static_cast<std::size_t>(count));
    endInsertColumns();
  } else {
    beginRemoveColumns(QModelIndex(), count, current - 1);
    columns_.resize(static_cast<std::size_t>(count));
    for (Row& row : rows_) row.resize(static_cast<std::size_t>(count));
    endRemoveColumns();
  }
}

void ListboxModel::SetHeading(int column, const QString& heading) {
  if (!HasColumn(column)) return;
  Column(column).heading = heading;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListboxModel::SetColumnType(int column, std::int32_t type) {
  if (!HasColumn(column)) return;
  Column(column).type = type;
  ColumnAppearanceChanged(column);
}

void ListboxModel::ColumnAppearanceChanged(int column) {
  // With no rows there is no cell to repaint; otherwise the whole column, top to bottom, is
  // reported changed.
  if (rows_.empty() || !HasColumn(column)) return;
  emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void ListboxModel::AddRow(const QString& firstCellText) {
  const int row = rowCount();
  beginInsertRows(QModelIndex(), row, row);
  // The new row gets one empty cell per column; with no columns the first text has nowhere to go
  // and is dropped.
  rows_.emplace_back(columns_.size());
  if (!columns_.empty()) rows_.back().front().text = firstCellText;
  lastIndex_ = row;
  endInsertRows();
}

void ListboxModel::RemoveRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  // Removing the last-added row leaves no last index (-1); removing an earlier row moves it up by
  // one, so it still names the same row.
  if (lastIndex_ == row) lastIndex_ = -1;
  else if (lastIndex_ > row) --lastIndex_;
  endRemoveRows();
}

const ListboxCell& ListboxModel::Cell(int row, int column) const {
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

ListboxCell& ListboxModel::MutableCell(int row, int column) {
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void ListboxModel::CellChanged(int row, int column, const QList<int>& roles) {
  const QModelIndex changed = index(row, column);
  emit dataChanged(changed, changed, roles);
}

void ListboxModel::SetText(int row, int column, const QString& text) {
  // Writing a cell's own text again changes nothing, and the view is not asked to repaint it: the differences
  // rewrite every row at every entry, and most rows keep their texts.
  if (!HasCell(row, column) || Cell(row, column).text == text) return;
  ListboxCell& cell = MutableCell(row, column);
  cell.text = text;
  // The kept number belongs to the old text, and a stale one would sort the cell by its former
  // value.
  cell.sortNumber.reset();
  CellChanged(row, column, {Qt::DisplayRole, Qt::AccessibleTextRole});
}

void ListboxModel::SetTag(int row, int column, const CellTagValue& tag) {
  if (!HasCell(row, column)) return;
  // No role shows the tag, so no change signal is emitted.
  MutableCell(row, column).tag = tag;  // never shown
}

void ListboxModel::SetChecked(int row, int column, bool checked) {
  if (!HasCell(row, column)) return;
  MutableCell(row, column).checked = checked;
  CellChanged(row, column, {Qt::CheckStateRole});
}

void ListboxModel::SetCellAlignment(int row, int column, std::int32_t alignment) {
  if (!HasCell(row, column)) return;
  MutableCell(row, column).alignment = alignment;
  CellChanged(row, column, {Qt::TextAlignmentRole});
}

void ListboxModel::SetCellAlignmentOffset(int row, int column, std::int32_t offset) {
  if (!HasCell(row, column)) return;
  MutableCell(row, column).alignmentOffset = offset;
  CellChanged(row, column, {Qt::TextAlignmentRole});
}

std::int32_t ListboxModel::EffectiveAlignment(int row, int column) const {
  const std::int32_t own = Cell(row, column).alignment;
  return own != Listbox::Alignment::Unset ? own : Column(column).alignment;
}

std::int32_t ListboxModel::EffectiveOffset(int row, int column) const {
  // A cell offset that is set, even 0, replaces the column's offset.
  return Cell(row, column).alignmentOffset.value_or(Column(column).alignmentOffset);
}

void ListboxModel::SortBy(int column, std::int32_t direction) {
  // No column, or fewer than two rows, leaves nothing to reorder.
  if (!HasColumn(column) || rows_.size() < 2) return;
  std::vector<int> order(rows_.size());  // order[new position] = old position
  std::iota(order.begin(), order.end(), 0);
  std::vector<SortKey> keys;
  keys.reserve(rows_.size());
  for (int row = 0; row < rowCount(); ++row) keys.push_back(MakeSortKey(Cell(row, column)));
  const auto key = [&keys](int row) -> const SortKey& { return keys[static_cast<std::size_t>(row)]; };
  // A negative direction swaps the arguments, so stable_sort still keeps equal rows in their old
  // order, and numbers end up after texts.
  if (direction >= 0)
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return KeyLess(key(a), key(b)); });
  else
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return KeyLess(key(b), key(a)); });
  // Rows already in order stay as they are, and the view has nothing to lay out again.
  if (std::is_sorted(order.begin(), order.end())) return;

  // The view must be told before any row moves, so it can save its selection and scroll state
  // against the old rows.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> newPosition(rows_.size());
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  for (std::size_t position = 0; position < order.size(); ++position) {
    const auto old = static_cast<std::size_t>(order[position]);
    // For texts "b","a","c", order is {1,0,2}, so newPosition becomes {1,0,2}: old row 0 goes to
    // place 1, old row 1 to place 0.
    newPosition[old] = static_cast<int>(position);
    sorted.push_back(std::move(rows_[old]));
  }
  rows_ = std::move(sorted);
  // The last-added row keeps pointing at the same row after it moves.
  if (lastIndex_ >= 0) lastIndex_ = newPosition[static_cast<std::size_t>(lastIndex_)];

  // Remapping each persistent index by newPosition keeps the view's selection and current cell on
  // the row the user chose, not on the place it was in.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& moved : before)
    after.push_back(index(newPosition[static_cast<std::size_t>(moved.row())], moved.column()));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace platform
