#pragma once

#include <QEvent>
#include <QObject>

namespace kelvara::bench {

// Installed as an event filter: tells when the widget has been painted since `seen` was reset.
class PaintSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

} // namespace kelvara::bench
