// A multi-column list on Qt's model/view classes: a heading row, hidden and star-width columns, a check-box
// column, per-cell texts, typed tags, check states and alignments, sorting by a column, single selection,
// and the events that let the program paint cells and act on clicks, keys and check boxes.
#pragma once

#include "platform/control.h"
#include "platform/graphics.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <variant>

namespace platform {

// A value stored with a cell and never shown; it keeps its type: a Double stays a Double.
using CellTagValue = std::variant<std::monostate, double, bool, std::int32_t, QString>;

class Listbox : public RectControl {
 public:
  // The codes the program passes for a column's cell type, a column's or cell's alignment and a sort order.
  struct CellType {
    static constexpr std::int32_t Unset = 0, PlainText = 1, CheckBox = 2;
  };
  struct Alignment {
    static constexpr std::int32_t Unset = 0, Left = 1, Centred = 2, Right = 3, DecimalPoint = 4;
  };
  struct SortOrder {
    static constexpr std::int32_t Ascending = 1, Descending = -1;
  };

  Listbox();
  ~Listbox() override;

  // Columns: count, widths ("0,*,80,100,80": pixels, "*" shares what the others leave), headings.
  std::int32_t ColumnCount() const;
  void SetColumnCount(std::int32_t count);
  void SetColumnWidths(const QString& widths);
  // The heading texts, TAB-separated, one per column.
  void SetInitialValue(const QString& headings);
  QString ColumnHeading(std::int32_t column) const;
  std::int32_t ColumnWidth(std::int32_t column) const;  // the current width in pixels
  void SetColumnType(std::int32_t column, std::int32_t type);
  std::int32_t ColumnType(std::int32_t column) const;
  // Alignment places a cell's text inside the cell, less a small margin at each side: Unset and Left
  // from the left, Centred centred, Right ending at the right. The offset moves the text by
  // that many pixels, to the right when positive. DecimalPoint puts the text's decimal point (its first ".")
  // at offset pixels from the cell's right edge, so the points of all such cells with one offset stand on one
  // vertical line (-35 puts it 35 pixels in from the right edge); a text without a point ends there. A cell's
  // own alignment and offset, where set, take the place of its column's. Whatever the alignment, a text never
  // begins left of its text area (the cell less the check box and the margins): one too wide for the cell
  // starts at the area's left end and, where the list draws it, is cut at its end with "…".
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
  // Orders all rows by the sorted column's texts in that column's direction (1 ascending, -1 descending);
  // whole rows move, and rows with equal texts keep their order. Texts that are both numbers compare by value
  // ("100000.000" after "99999.999"); numbers come before other texts.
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
  // Handlers are std::function<R(Listbox&, Args...)>, with these types:
  using OpenHandler = std::function<void(Listbox&)>;
  using HeaderPressedHandler = std::function<bool(Listbox&, std::int32_t column)>;
  using CellTextPaintHandler = std::function<bool(Listbox&, Graphics& g, std::int32_t row, std::int32_t column,
                                                  std::int32_t x, std::int32_t y)>;
  using CellBackgroundPaintHandler =
      std::function<bool(Listbox&, Graphics& g, std::int32_t row, std::int32_t column)>;
  using CellClickHandler =
      std::function<bool(Listbox&, std::int32_t row, std::int32_t column, std::int32_t x, std::int32_t y)>;
  using KeyDownHandler = std::function<bool(Listbox&, const QString& key)>;
  using CellActionHandler = std::function<void(Listbox&, std::int32_t row, std::int32_t column)>;
  //
  // HeaderPressed is raised for the user's click on a heading and for PressHeader; unless the handler returns
  // True, the list then sorts again if that column is the sorted column, and does nothing for another column
  // (a heading press never changes the sorted column or its direction).
  // CellBackgroundPaint and CellTextPaint are raised for every cell the list paints, in that order, with a
  // Graphics whose origin is the cell's top-left corner and whose size is the cell's. Between them the list
  // draws the selection highlight (skipped when the background handler returns True) and the check box.
  // CellTextPaint's x and y are where the list would begin the text: x its left end, y its baseline; x is
  // bounded as above, so a text too wide for the cell begins at the left end of its area. When the handler
  // returns True the list draws no text in that cell.
  // CellClick is raised for a press of the left button on a cell, with the position inside the cell; True
  // consumes the click (no selection, no check-box toggle).
  // KeyDown gets every key first, as a one-character text (Backspace Chr(8), Return Chr(13), keypad Enter
  // Chr(3), Tab Chr(9), Delete Chr(127)); True consumes the key.
  // CellAction is raised after the user has toggled a check box (a click on it, or Space on its cell), never
  // for SetCellCheck.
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
