/*
 * Builds the fixed-size outer window around an MDI area, brings it to the front on request, and
 * ends the program when it is closed.
 */
#include "ui/shell/applicationwindow.h"

#include "ui/base/statustiprouter.h"
#include "ui/widgets/returnpressesbutton.h"
#include "ui/widgets/windowplacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>

namespace kelvara::ui {

namespace {

// Without a screen the width is 0, which leads to the smaller window size.
int screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

constexpr Qt::WindowFlags frameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowCloseButtonHint;

} // namespace

// The limit itself counts as small: a width of 800 gives 725 by 460, and 801 gives 900 by 510.
QSize applicationWindowSize(int screenWidth) {
    return screenWidth > 800 ? QSize(900, 510) : QSize(725, 460);
}

ApplicationWindow::ApplicationWindow(const QString& title, QWidget* parent)
    : QMainWindow(parent, frameFlags), mdiarea_(new QMdiArea(this)) {
    setObjectName("applicationwindow");
    setWindowTitle(title);
    setWindowIcon(QIcon(":/kelvara.ico"));
    mdiarea_->setObjectName("mdiarea");
    mdiarea_->setBackground(QPixmap(":/wallpaper.jpg"));
    mdiarea_->viewport()->setCursor(Qt::BusyCursor);
    setCentralWidget(mdiarea_);
    statusBar()->setObjectName("statusbar");
    new StatusTipRouter(this);
    new ReturnPressesButton(this);
    // The size is settled before the window is centred.
    setFixedSize(applicationWindowSize(screenWidth()));
    centreOnScreen(this);
}

void ApplicationWindow::bringToFront() {
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void ApplicationWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Slots connected directly run to their end before quit() is called, so they can still finish
    // their work.
    emit closeRequested();
    QCoreApplication::quit();
}

} // namespace kelvara::ui
