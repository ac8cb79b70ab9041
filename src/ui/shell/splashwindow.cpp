/*
 * Lays two text labels over a picture and keeps the window up for a limited time. present() draws
 * it and starts the clock that shownFor() reads. waitForKeyOrTimeout() then runs a local event
 * loop, which eventFilter() ends early on a key press.
 */
#include "ui/shell/splashwindow.h"

#include "ui/widgets/paintnow.h"
#include "ui/widgets/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace kelvara::ui {

namespace {

QLabel* overlayLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet("color: #e8dcc0; background: transparent;");
    return label;
}

} // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), imgsplash(new QLabel(this)),
      lblloading(overlayLabel(this, "lblloading", "Loading...")),
      lblfile(overlayLabel(this, "lblfile", QString())) {
    setObjectName("splashwindow");
    const QPixmap picture(":/splash.jpg");
    imgsplash->setObjectName("imgsplash");
    imgsplash->setPixmap(picture);
    imgsplash->setGeometry(QRect(QPoint(0, 0), picture.size()));
    setFixedSize(picture.size());
    const int line = lblloading->sizeHint().height();
    // Leaves 8 pixels below the text: a picture 400 high with a line of 16 puts it at 376.
    const int top = height() - line - 8;
    lblloading->setGeometry(10, top, 100, line);
    lblfile->setGeometry(115, top, width() - 125, line);
    centreOnScreen(this);
}

void SplashWindow::present() {
    show();
    paintNow(this);
    shown_.start();
}

int SplashWindow::shownFor() const {
    // Gives 0 before present() has started the timer.
    return shown_.isValid() ? int(shown_.elapsed()) : 0;
}

bool SplashWindow::waitForKeyOrTimeout(int timeoutMs) {
    paintNow(this);
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    keyPressed_ = false;
    waiting_ = &loop;
    // Filtering on the application catches a key whichever object receives it. The filter is
    // removed and waiting_ cleared before the local loop is destroyed.
    qApp->installEventFilter(this);
    loop.exec();
    qApp->removeEventFilter(this);
    waiting_ = nullptr;
    return keyPressed_;
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (waiting_ && event->type() == QEvent::KeyPress) {
        keyPressed_ = true;
        waiting_->quit();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvara::ui
