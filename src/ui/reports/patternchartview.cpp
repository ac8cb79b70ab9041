/*
 * Sends window activation events past QChartView straight to QAbstractScrollArea, which skips the
 * graphics view's own handling; other events take the usual way.
 */
#include "ui/reports/patternchartview.h"

#include <QEvent>

namespace kelvara::ui {

PatternChartView::PatternChartView(QWidget* parent) : QChartView(parent) {}

bool PatternChartView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        return QAbstractScrollArea::viewportEvent(event);
    default:
        return QChartView::viewportEvent(event);
    }
}

} // namespace kelvara::ui
