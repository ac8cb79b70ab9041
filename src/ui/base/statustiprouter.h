#pragma once

#include <QObject>

class QMainWindow;

namespace kelvara::ui {

// Brings the status-bar texts of the program's other windows to the application window's status
// bar: Qt hands a status tip only to the main window that holds the control, so the texts of
// dialog buttons would never be seen. A control's text shows while the mouse is over it, as Qt
// does in the main window, and while the control has the focus; a control without one clears it,
// and so does the focus coming back to the application window.
class StatusTipRouter : public QObject {
public:
    explicit StatusTipRouter(QMainWindow* frame);
    ~StatusTipRouter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QString& text);

    QMainWindow* frame_;
    bool routed_ = false;
};

} // namespace kelvara::ui
