/*
 * Watches the application's events and turns a plain Return or Enter on a focused push button into
 * an animated click; other events pass through.
 */
#include "ui/widgets/returnpressesbutton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace kelvara::ui {

ReturnPressesButton::ReturnPressesButton(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

ReturnPressesButton::~ReturnPressesButton() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ReturnPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad arrives with KeypadModifier, so that one is masked out. With Ctrl,
    // Shift or Alt the key is left alone.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() || button->autoDefault() ||
        button->isDefault())
        return false;
    button->animateClick();
    return true;
}

} // namespace kelvara::ui
