/*
 * Adds to RecordGrid a width that follows from its columns and a way to ask which row is current.
 */
#include "ui/lists/listgrid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace kelvara::ui {

ListGrid::ListGrid(QWidget* parent) : RecordGrid(lineHeight, true, parent) {
    // Narrow columns such as "Default" keep their whole caption.
    horizontalHeader()->setStyleSheet("QHeaderView::section { padding: 0px 1px; }");
}

void ListGrid::setColumnWidths(const QList<int>& widths) {
    int total = 0;
    for (int i = 0; i < widths.size(); ++i) {
        setColumnWidth(i, widths[i]);
        total += widths[i];
    }
    // Widths of 105 and 320 give 425 pixels, plus the scroll bar and both frame edges.
    setFixedWidth(total + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

int ListGrid::shownRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

} // namespace kelvara::ui
