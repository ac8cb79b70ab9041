#include "ui/journal/pagegrid.h"

#include "ui/journal/pagegridmodel.h"
#include "ui/widgets/fittingfont.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace kelvara::ui {

namespace {

constexpr int lineHeight = 17;

// The widest text of the Date column of the Planned and Active pages: a date, two blanks and a
// time.
QString widestDateAndTime(const QFont& font) {
    return QStringLiteral("%1%1/%1%1/%1%1%1%1  %1%1:%1%1").arg(widestDigit(font));
}

} // namespace

PageGrid::PageGrid(QWidget* parent) : RecordGrid(lineHeight, false, parent) {
    // The columns are measured for an Arial-metric face; where none is installed, the face found
    // instead is made small enough for a date and a time to fit the Date column.
    QFont narrow = font();
    narrow.setFamilies({"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"});
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int dateWidth = pageColumns(1).first().width - 2 * margin;
    narrow = fontFitting(narrow, widestDateAndTime(narrow), dateWidth);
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
