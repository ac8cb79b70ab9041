#pragma once

#include <QWidget>

namespace kelvara::ui {

// What other windows need of the main window: its caption and its enableit, which they call to
// disable it while they are open and enable it again when they close.
class MainWindowBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void enableit(bool on) = 0;
};

} // namespace kelvara::ui
