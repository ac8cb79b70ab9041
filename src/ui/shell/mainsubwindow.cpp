#include "ui/shell/mainsubwindow.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>

namespace kelvara::ui {

MainSubWindow::MainSubWindow(QWidget* window, QMdiArea* area)
    : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("main_");
    // No control box: the drawn title bar offers no system menu (Move, Size, Stay on Top).
    setSystemMenu(nullptr);
    setWidget(window);
    setAttribute(Qt::WA_DeleteOnClose, false);
    area->addSubWindow(this);
    adjustSize();
    setFixedSize(size());
    // Centred in the area as laid out, which holds before the application window first shows.
    area->window()->layout()->activate();
    QRect frame = geometry();
    frame.moveCenter(QRect(QPoint(), area->contentsRect().size()).center());
    move(frame.topLeft());
}

void MainSubWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace kelvara::ui
