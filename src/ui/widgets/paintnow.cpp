#include "ui/widgets/paintnow.h"

#include <QCoreApplication>
#include <QWidget>

namespace kelvara::ui {

void paintNow(QWidget* window) {
    if (!window->isVisible())
        return;
    // A window shown just now is drawn only once the window system has exposed it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
    window->repaint();
}

} // namespace kelvara::ui
