#include "ui/shell/mainsubwindow.h"

#include <QCloseEvent>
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
    QRect frame = geometry();
    frame.moveCenter(area->viewport()->rect().center());
    move(frame.topLeft());
}

void MainSubWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace kelvara::ui
