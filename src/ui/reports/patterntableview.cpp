/*
 * Skips the item view's handling of window activation where it would change nothing on screen, and
 * leaves other events to QTableView.
 */
#include "ui/reports/patterntableview.h"

#include <QEvent>

namespace kelvara::ui {

PatternTableView::PatternTableView(QWidget* parent) : QTableView(parent) {}

bool PatternTableView::viewportEvent(QEvent* event) {
    const bool activation =
        event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    // focusWidget() still names the table while its window is inactive, when hasFocus() would
    // already be false.
    if (activation && window()->focusWidget() != this &&
        palette().isEqual(QPalette::Active, QPalette::Inactive))
        return QAbstractScrollArea::viewportEvent(event);
    return QTableView::viewportEvent(event);
}

} // namespace kelvara::ui
