#include "ui/journal/pagegrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace kelvara::ui {

namespace {
constexpr int lineHeight = 17;
}

PageGrid::PageGrid(QWidget* parent) : RecordGrid(lineHeight, false, parent) {
    // A narrow sans-serif face, so that a date and a time fit the 95-pixel Date column.
    QFont narrow = font();
    narrow.setFamilies({"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"});
    setFont(narrow);
    QHeaderView* header = horizontalHeader();
    header->setFont(narrow);
    header->setFixedHeight(lineHeight);
    header->setMinimumSectionSize(1);
}

void PageGrid::setColumnWidths(const QList<int>& widths) {
    for (int i = 0; i < widths.size(); ++i)
        setColumnWidth(i, widths[i]);
}

void PageGrid::keyPressEvent(QKeyEvent* event) {
    const int rows = model() ? model()->rowCount() : 0;
    switch (event->key()) {
    case Qt::Key_Delete:
        emit deleteRequested();
        return;
    case Qt::Key_Home:
        if (rows > 0)
            showRow(0);
        return;
    case Qt::Key_End:
        if (rows > 0)
            showRow(rows - 1);
        return;
    default:
        RecordGrid::keyPressEvent(event);
    }
}

} // namespace kelvara::ui
