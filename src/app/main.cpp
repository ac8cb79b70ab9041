#include "ui/shell/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // No application display name: Qt would append it to every window's caption.
    QApplication::setApplicationName("kelvara");
    kelvara::ui::Startup startup(QApplication::arguments().mid(1));
    return startup.run();
}
