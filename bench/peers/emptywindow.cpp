// The floor of the start-up: an empty Qt main window with a menu bar, a status bar and a table,
// shown as soon as the application is set up. The bench times it from process start to its first
// paint, next to the program's own start.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    auto* table = new QTableWidget(20, 5, &window);
    window.setCentralWidget(table);
    window.resize(900, 510);
    window.show();
    return QApplication::exec();
}
