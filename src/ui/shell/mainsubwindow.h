#pragma once

#include <QMdiSubWindow>

class QMdiArea;

namespace kelvara::ui {

// The frame of the main window inside the application window: movable, of fixed size, with a
// title bar but no control box, and not closable (the program ends through File, Close).
class MainSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    // Puts the window into the area, centred.
    MainSubWindow(QWidget* window, QMdiArea* area);

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace kelvara::ui
