/*
 * Sets up a table view as a list of whole rows and reports the wish to open one. The constructor
 * fixes look and behaviour, and showRow moves the current row from code. Enter and a double-click
 * both end in openRequested, which carries no row, so a receiver has to look at the current index.
 */
#include "ui/widgets/recordgrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace kelvara::ui {

RecordGrid::RecordGrid(int lineHeight, bool gridLines, QWidget* parent) : QTableView(parent) {
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setShowGrid(gridLines);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabKeyNavigation(false);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    // The style's own minimum can be higher than lineHeight and would then limit the rows.
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(lineHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    header->setFont(small);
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

void RecordGrid::showRow(int row) {
    if (!model() || row < 0 || row >= model()->rowCount()) {
        // Drops the current index along with the selection, so Enter opens nothing afterwards.
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    // The index names only the cell in column 0; the Rows flag widens the selection to the whole
    // row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void RecordGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (currentIndex().isValid())
            emit openRequested();
        // Accepted even without a current row, so that Enter does not travel on to the parent
        // window.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace kelvara::ui
