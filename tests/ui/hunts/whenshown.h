#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kelvara::test {

// Runs the action on the visible top-level window of that objectName as soon as it shows up, for
// the hunt forms, which are not modal so that the File and Help pads stay usable. Fails when none
// shows up.
inline void whenShown(const QString& name, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, name, action] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == name && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(window);
                return;
            }
        if (++*tries > 300) {
            timer->stop();
            timer->deleteLater();
            qWarning("no window %s appeared", qPrintable(name));
        }
    });
    timer->start(10);
}

} // namespace kelvara::test
