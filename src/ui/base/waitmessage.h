#pragma once

#include <QString>
#include <memory>

class QLabel;
class QWidget;

namespace kelvara::ui {

// A small modeless window without buttons that shows one line of text while a long operation
// runs, until it is cleared. Showing a new text replaces the old one; the window is drawn at once,
// since the operation does not return to the event loop meanwhile.
class WaitMessage {
public:
    WaitMessage();
    ~WaitMessage();

    void show(const QString& text);
    void clear();

    // The window itself (objectName "waitmessage", its label "lblmsg"), for tests.
    QWidget* window() const { return window_.get(); }

private:
    std::unique_ptr<QWidget> window_;
    QLabel* lblmsg;
};

} // namespace kelvara::ui
