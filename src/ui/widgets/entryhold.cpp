#include "ui/widgets/entryhold.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace kelvara::ui {

namespace {

bool isMouseButtonEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

} // namespace

EntryHold::EntryHold(QWidget* control, std::function<bool()> refusing)
    : control_(control), refusing_(std::move(refusing)) {
    qApp->installEventFilter(this);
}

EntryHold::~EntryHold() {
    qApp->removeEventFilter(this);
}

bool EntryHold::eventFilter(QObject* watched, QEvent* event) {
    if (!isMouseButtonEvent(event->type()) || !refusing_())
        return false;
    if (!isElsewhereInWindow(targetOf(watched, event)))
        return false;
    if (!control_->hasFocus())
        control_->setFocus(Qt::OtherFocusReason);
    return true;
}

// A press reaches the window first, before the window picks the control under the mouse and
// gives it the focus; tests and other code may send it to the control directly.
QWidget* EntryHold::targetOf(QObject* watched, const QEvent* event) const {
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget;
    QWidget* window = control_->window();
    if (watched != window->windowHandle())
        return nullptr;
    const QPoint at = static_cast<const QMouseEvent*>(event)->position().toPoint();
    QWidget* child = window->childAt(at);
    return child ? child : window;
}

bool EntryHold::isElsewhereInWindow(const QWidget* target) const {
    if (!target || target->window() != control_->window())
        return false;
    return target != control_ && !control_->isAncestorOf(target);
}

} // namespace kelvara::ui
