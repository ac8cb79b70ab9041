#pragma once

#include <QObject>

namespace kelvara::ui {

// Return and Enter press the push button that has the focus, in every window of the program, as
// Space does. Buttons that answer Return themselves (a dialog's default or auto-default button)
// are left to it. Installed on the application while it lives.
class ReturnPressesButton : public QObject {
public:
    explicit ReturnPressesButton(QObject* parent = nullptr);
    ~ReturnPressesButton() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kelvara::ui
