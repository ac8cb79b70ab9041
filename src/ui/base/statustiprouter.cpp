#include "ui/base/statustiprouter.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace kelvara::ui {

StatusTipRouter::StatusTipRouter(QMainWindow* frame) : QObject(frame), frame_(frame) {
    qApp->installEventFilter(this);
}

StatusTipRouter::~StatusTipRouter() {
    qApp->removeEventFilter(this);
}

// The application window's own controls are left to Qt; once the focus is back among them, a
// text brought from a window that has closed is cleared.
bool StatusTipRouter::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (widget->window() == frame_) {
        if (event->type() == QEvent::FocusIn && routed_)
            show(QString());
        return false;
    }
    if (event->type() == QEvent::StatusTip)
        show(static_cast<QStatusTipEvent*>(event)->tip());
    else if (event->type() == QEvent::FocusIn && !widget->isWindow())
        show(widget->statusTip());
    return false;
}

// Drawn at once: a window may start long work as soon as a control gets the focus (the
// conversion does).
void StatusTipRouter::show(const QString& text) {
    routed_ = !text.isEmpty();
    QStatusBar* bar = frame_->statusBar();
    if (bar->currentMessage() == text)
        return;
    bar->showMessage(text);
    if (bar->isVisible())
        bar->repaint();
}

} // namespace kelvara::ui
