#include "ui/shell/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("kelvara");
    QApplication::setApplicationDisplayName("Kelvara");
    kelvara::ui::Startup startup(QApplication::arguments().mid(1));
    return startup.run();
}
