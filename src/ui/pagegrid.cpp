/*
 * Shows a model as a compact, read-only list with one selected row and turns Enter, Delete and
 * double-clicks into signals. It opens and deletes nothing itself; whoever receives the signals
 * acts on the current row. Home, End and callers that pick a row go through showRow(), which needs
 * a model to be set.
 */
#include "ui/pagegrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace kelvara::ui {

namespace {
constexpr int lineHeight = 17;
}

PageGrid::PageGrid(QWidget* parent) : QTableView(parent) {
    // A narrow sans-serif face, so that a date and a time fit the 95-pixel Date column.
    QFont small = font();
    small.setFamilies({"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"});
    small.setPointSize(8);
    setFont(small);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of from cell to cell.
    setTabKeyNavigation(false);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(lineHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    header->setFont(small);
    header->setFixedHeight(lineHeight);
    header->setMinimumSectionSize(1);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    // The selected row keeps its highlight when the grid loses focus.
    QPalette colours = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit openRequested();
    });
}

// Widths apply by position; columns beyond the end of the list keep the width they have.
void PageGrid::setColumnWidths(const QList<int>& widths) {
    for (int i = 0; i < widths.size(); ++i)
        setColumnWidth(i, widths[i]);
}

void PageGrid::showRow(int row) {
    // A row out of range, such as -1 for "not found", clears the selection and the current cell,
    // so Enter then emits nothing.
    if (!model() || row < 0 || row >= model()->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void PageGrid::keyPressEvent(QKeyEvent* event) {
    const int rows = model() ? model()->rowCount() : 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentIndex().isValid())
            emit openRequested();
        return;
    case Qt::Key_Delete:
        // Emitted even when no row is current, so the receiver has to check.
        emit deleteRequested();
        return;
    // QTableView would move to the first column of the same row; here Home and End go to the first
    // and last record. With 40 rows, End shows row 39.
    case Qt::Key_Home:
        if (rows > 0)
            showRow(0);
        return;
    case Qt::Key_End:
        if (rows > 0)
            showRow(rows - 1);
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

} // namespace kelvara::ui
