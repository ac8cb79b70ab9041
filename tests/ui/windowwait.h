#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kelvara::test {

namespace detail {

// Runs the action on the window that find returns as soon as it is shown and active: keys and
// shortcuts reach a window only once the window system has activated it, which comes a moment
// after it is shown, and later still on a loaded machine. The wait ends with the test function
// that started it, so a window that never came cannot be acted on by a later test. A window the
// action failed on, or that did not become active in time, is closed, so that the loop it runs
// ends and the test fails at once instead of hanging.
inline void whenReady(std::function<QWidget*()> find, std::function<void(QWidget*)> action,
                      QByteArray what) {
    auto* timer = new QTimer;
    const QByteArray startedIn =
        QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    const QDeadlineTimer deadline(20000);
    QObject::connect(timer, &QTimer::timeout, [=] {
        const auto stop = [timer] {
            timer->stop();
            timer->deleteLater();
        };
        if (QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag() != startedIn)
            return stop();
        QWidget* window = find();
        if (window && window->isActiveWindow()) {
            stop();
            action(window);
            if (QTest::currentTestFailed())
                window->close();
            return;
        }
        if (deadline.hasExpired()) {
            stop();
            QTest::qFail(window ? what + " did not become the active window"
                                : what + " did not appear",
                         __FILE__, __LINE__);
            if (QWidget* modal = window ? window : QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start(10);
}

} // namespace detail

// Runs the action on the visible top-level window of that objectName, for the hunt forms, which
// are not modal so that the File and Help pads stay usable.
inline void whenShown(const QString& name, std::function<void(QWidget*)> action) {
    detail::whenReady(
        [name]() -> QWidget* {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == name && window->isVisible())
                    return window;
            return nullptr;
        },
        std::move(action), "the window " + name.toUtf8());
}

// Runs the action on the modal window of that objectName, shown by an exec() the test is about to
// start.
inline void whenModal(const QString& name, std::function<void(QWidget*)> action) {
    detail::whenReady(
        [name]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal->objectName() == name && modal->isVisible() ? modal : nullptr;
        },
        std::move(action), "the modal window " + name.toUtf8());
}

} // namespace kelvara::test
