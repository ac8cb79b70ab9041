#pragma once

#include <QMainWindow>
#include <QSize>

class QMdiArea;

namespace kelvara::ui {

// The application window's size for a screen of the given width: 900 by 510 on screens wider
// than 800 pixels, else 725 by 460.
QSize applicationWindowSize(int screenWidth);

// The program's frame: caption, icon, fixed size centred on the screen, the wallpaper behind an
// MDI area that holds the main window, the menu bar and a status bar for the messages of the
// menus and of the controls of every window.
// It starts hidden. Closing it by its close box quits the application at once (closeRequested is
// emitted first, then QCoreApplication::quit()).
class ApplicationWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ApplicationWindow(const QString& title, QWidget* parent = nullptr);

    QMdiArea* mdiarea() const { return mdiarea_; }
    // Shows the window in front of the others and makes it the active one (a second copy of the
    // program asks for this).
    void bringToFront();

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* mdiarea_;
};

} // namespace kelvara::ui
