// Where the style puts a list cell's check box: the list draws it there and looks for clicks on it there, so
// tests click and measure at the same place.
#pragma once

#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

namespace gui_test {

inline QRect CheckBoxRect(const QTableView& view, int row, int column = 3) {
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.rect = view.visualRect(view.model()->index(row, column));
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.widget = &view;
  return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
}

// The user clicks a row's check box.
inline void ClickCheckBox(QTableView& view, int row, int column = 3) {
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CheckBoxRect(view, row, column).center());
}

}  // namespace gui_test
