#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace kelvara::ui {

// Keeps a window from acting while one of its controls refuses to be left: mouse presses,
// releases and double-clicks aimed at any other control of that window are swallowed, and the
// focus goes back to the control, without a message. Other windows are not held. It watches the
// whole application from its creation to its destruction; the control decides, through refusing,
// when it holds.
class EntryHold : public QObject {
public:
    EntryHold(QWidget* control, std::function<bool()> refusing);
    ~EntryHold() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* targetOf(QObject* watched, const QEvent* event) const;
    bool isElsewhereInWindow(const QWidget* target) const;

    QWidget* control_;
    std::function<bool()> refusing_;
};

} // namespace kelvara::ui
