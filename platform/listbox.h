// A multi-column list on Qt's model/view classes: a heading row, hidden and star-width columns, a check-box
// column, per-cell texts, typed tags, check states and alignments, sorting by a column, single selection,
// and the events that let the program paint cells and act on clicks, keys and check boxes.
#pragma once

#include "platform/control.h"
#include "platform/graphics.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace platform {

// A value stored with a cell and never shown; it keeps its type: a Double stays a Double.
using CellTagValue = std::variant<std::monostate, double, bool, std::int32_t, QString>;

class Listbox : public RectControl {
 public:
  // Column types and alignments as the program passes them.
  static constexpr std::int32_t TypeDefault = 0, TypeNormal = 1, TypeCheckBox = 2;
  static constexpr std::int32_t AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3,
                                AlignDecimal = 4;
  static constexpr std::int32_t SortAscending = 1, SortDescending = -1;

  Listbox();
  ~Listbox() override;

  // Columns: count, widths ("0,*,80,100,80": pixels, "*" shares what the others leave), headings.
  std::int32_t ColumnCount() const;
  void SetColumnCount(std::int32_t count);
  void SetColumnWidths(const QString& widths);
  // The heading texts, TAB-separated, one per column.
  void SetInitialValue(const QString& headings);
  QString Heading(std::int32_t column) const;
  std::int32_t ColumnWidth(std::int32_t column) const;  // the current width in pixels
  void SetColumnType(std::int32_t column, std::int32_t type);
  std::int32_t ColumnType(std::int32_t column) const;
  void SetColumnAlignment(std::int32_t column, std::int32_t alignment);
  void SetColumnAlignmentOffset(std::int32_t column, std::int32_t offset);
  void SetDefaultRowHeight(std::int32_t height);
  std::int32_t DefaultRowHeight() const;

  // Rows.
  void AddRow(const QString& firstCellText);
  std::int32_t LastIndex() const;  // the row added last, -1 when none
  void RemoveRow(std::int32_t row);
  std::int32_t ListCount() const;
  std::int32_t ListIndex() const;  // the selected row, -1 when none
  void SetListIndex(std::int32_t row);
  std::int32_t SelCount() const;

  // Cells. A row or column out of range: the getters give an empty value, the setters change nothing.
  QString Cell(std::int32_t row, std::int32_t column) const;
  void SetCell(std::int32_t row, std::int32_t column, const QString& text);
  CellTagValue CellTag(std::int32_t row, std::int32_t column) const;
  void SetCellTag(std::int32_t row, std::int32_t column, const CellTagValue& tag);
  bool CellCheck(std::int32_t row, std::int32_t column) const;
  // Changes a check box for the program; raises no CellAction.
  void SetCellCheck(std::int32_t row, std::int32_t column, bool checked);
  void SetCellAlignment(std::int32_t row, std::int32_t column, std::int32_t alignment);
  void SetCellAlignmentOffset(std::int32_t row, std::int32_t column, std::int32_t offset);

  // Sorting.
  void SetColumnSortDirection(std::int32_t column, std::int32_t direction);
  void SetSortedColumn(std::int32_t column);
  std::int32_t SortedColumn() const;
  // Orders all rows by the sorted column's texts in that column's direction; whole rows move.
  void Sort();
  // Acts as if the user had pressed that column's heading.
  void PressHeader(std::int32_t column);

  // Events, with their signature texts:
  //   Open                "(  )"
  //   HeaderPressed       "( Int32 ) as Boolean"
  //   CellTextPaint       "( Graphics, Int32, Int32, Int32, Int32 ) as Boolean"
  //   CellBackgroundPaint "( Graphics, Int32, Int32 ) as Boolean"
  //   CellClick           "( Int32, Int32, Int32, Int32 ) as Boolean"
  //   KeyDown             "( String ) as Boolean"
  //   CellAction          "( Int32, Int32 )"
  // Handlers are std::function<R(Listbox&, Args...)>; Graphics arrives as platform::Graphics&.
  void RaiseOpen() override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  std::optional<PropertyType> ClassPropertyType(std::string_view name) const override;
  void SetClassProperty(std::string_view name, const PropertyValue& value) override;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
