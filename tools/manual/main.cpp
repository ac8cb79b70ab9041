// kelvara-manual-pdf: builds the users' manual.
//   kelvara-manual-pdf MANUAL.html OUT.pdf

#include "manualbook.h"

#include <QGuiApplication>
#include <QTextStream>

#include <stdexcept>

int main(int argc, char** argv) {
    // Text layout and fonts need a QGuiApplication, so it exists before any document does.
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    QTextStream err(stderr);
    // The program name counts as an argument, so two paths make three. Wrong usage exits with 2, a
    // failed build with 1.
    if (args.size() != 3) {
        err << "usage: kelvara-manual-pdf MANUAL.html OUT.pdf\n";
        return 2;
    }
    try {
        kelvara::manual::writeManualPdf(args.at(1), args.at(2));
    } catch (const std::runtime_error& error) {
        err << "kelvara-manual-pdf: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
