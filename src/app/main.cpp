#include "app/commandline.h"
#include "ui/shell/startup.h"

#include <QApplication>
#include <QTextStream>

namespace {

QStringList rawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Answers --help, --version and a faulty command line on the terminal, without a display.
int answer(const kelvara::app::CommandLine& line) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (line.action()) {
    case kelvara::app::CommandLine::Action::Help:
        out << line.helpText();
        return 0;
    case kelvara::app::CommandLine::Action::Version:
        out << kelvara::app::CommandLine::versionText() << "\n";
        return 0;
    default:
        err << "kelvara: " << line.errorText() << "\n"
            << "Try 'kelvara --help' for the options.\n";
        return 2;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("kelvara");
    QCoreApplication::setApplicationVersion(KELVARA_VERSION);
    const kelvara::app::CommandLine line(rawArguments(argc, argv));
    if (line.action() != kelvara::app::CommandLine::Action::Run) {
        QCoreApplication terminal(argc, argv);
        return answer(line);
    }
    QApplication app(argc, argv);
    // No application display name: Qt would append it to every window's caption.
    // Lets the desktop match the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName("example.kelvara.Kelvara");
    // Parsed again without the options the toolkit took for itself (-platform, -style, ...).
    const kelvara::app::CommandLine run(QApplication::arguments());
    kelvara::ui::Startup startup(run.startupArguments());
    return startup.run();
}
