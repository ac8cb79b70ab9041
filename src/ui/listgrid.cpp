/*
 * Sets up a table view as a fixed-width, read-only list in which the current index stands for the
 * highlighted row. showRow() moves that index and the selection together, shownRow() reads it
 * back, and Enter or a double-click on it emits openRequested() for the owner to act on.
 */
#include "ui/listgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace kelvara::ui {

ListGrid::ListGrid(QWidget* parent) : QTableView(parent) {
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setShowGrid(true);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabKeyNavigation(false);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    // The minimum is lowered first, so that the style's own minimum does not stand in the way of
    // 16-pixel rows.
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(lineHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    header->setFont(small);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    // Narrow columns such as "Default" keep their whole caption.
    header->setStyleSheet("QHeaderView::section { padding: 0px 1px; }");
    QPalette colours = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit openRequested();
    });
}

// The model must be set before this, as widths for columns the view does not have are ignored.
// Widths of 105, 280 and 40 give 425 pixels, plus the scroll bar and the frame on both sides, so
// no horizontal scroll bar is needed.
void ListGrid::setColumnWidths(const QList<int>& widths) {
    int total = 0;
    for (int i = 0; i < widths.size(); ++i) {
        setColumnWidth(i, widths[i]);
        total += widths[i];
    }
    setFixedWidth(total + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

void ListGrid::showRow(int row) {
    if (!model() || row < 0 || row >= model()->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    // Sets the current index as well as the selection, because shownRow() and the Enter key go by
    // the current index.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

int ListGrid::shownRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ListGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (currentIndex().isValid())
            emit openRequested();
        // Accepted even when no row is current, so that Enter does not travel on to the parent and
        // press a dialog's default button.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace kelvara::ui
