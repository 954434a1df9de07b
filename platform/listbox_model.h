// The list's data: its columns and rows with every cell's text, tag, check box and alignment, as a Qt table
// model, so that the view, selection and accessibility work on it. Whole rows are stored together, so sorting
// and removing rows carry each cell's text, tag, check box and alignment with its row.
#pragma once

#include "platform/listbox.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

struct ListboxCell {
  QString text;
  CellTagValue tag;
  bool checked = false;
  std::int32_t alignment = Listbox::Alignment::Unset;  // Unset: the column's alignment
  std::optional<std::int32_t> alignmentOffset;     // none: the column's offset
  // The text read as a number by the last sort, kept until the text changes: a list sorted again after every
  // new row reads each text once, not at every sort.
  mutable std::optional<std::optional<double>> sortNumber;
};

struct ListboxColumn {
  QString heading;
  std::int32_t type = Listbox::CellType::Unset;
  std::int32_t alignment = Listbox::Alignment::Unset;
  std::int32_t alignmentOffset = 0;
  std::int32_t sortDirection = Listbox::SortOrder::Ascending;
};

class ListboxModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The view's way to change a check box, used for the user's clicks and key presses only: it toggles the cell
  // and then calls onUserCheck. The program's changes go through SetChecked.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  std::function<void(int row, int column)> onUserCheck;

  // Columns.
  void SetColumnCount(int count);
  bool HasColumn(int column) const { return column >= 0 && column < columnCount(); }
  ListboxColumn& Column(int column) { return columns_[static_cast<std::size_t>(column)]; }
  const ListboxColumn& Column(int column) const { return columns_[static_cast<std::size_t>(column)]; }
  void SetHeading(int column, const QString& heading);
  void SetColumnType(int column, std::int32_t type);
  void ColumnAppearanceChanged(int column);

  // Rows and cells; the callers check the ranges with HasCell.
  void AddRow(const QString& firstCellText);
  void RemoveRow(int row);
  int LastIndex() const { return lastIndex_; }
  bool HasCell(int row, int column) const { return row >= 0 && row < rowCount() && HasColumn(column); }
  const ListboxCell& Cell(int row, int column) const;
  void SetText(int row, int column, const QString& text);
  void SetTag(int row, int column, const CellTagValue& tag);
  void SetChecked(int row, int column, bool checked);
  void SetCellAlignment(int row, int column, std::int32_t alignment);
  void SetCellAlignmentOffset(int row, int column, std::int32_t offset);
  // The alignment and offset that a cell is drawn with: its own where set, else its column's.
  std::int32_t EffectiveAlignment(int row, int column) const;
  std::int32_t EffectiveOffset(int row, int column) const;

  // Orders the rows by the texts of column, ascending for a direction >= 0 and descending below; rows with
  // equal texts keep their order. Selection and the row added last follow their rows.
  void SortBy(int column, std::int32_t direction);

 private:
  using Row = std::vector<ListboxCell>;
  ListboxCell& MutableCell(int row, int column);
  void CellChanged(int row, int column, const QList<int>& roles);

  std::vector<ListboxColumn> columns_;
  std::vector<Row> rows_;
  int lastIndex_ = -1;
};

}  // namespace platform
