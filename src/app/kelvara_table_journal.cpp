// kelvara-table-journal: the backup and restore commands of kelvara-table. They live in a program
// of their own so that reading a table loads neither the zip nor the checksum libraries;
// kelvara-table runs this one in its place with the same arguments.

#include "journalcommands.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // The lock file of a home names the program from the application object.
    const QCoreApplication app(argc, argv);
    if (const int rc = runJournalCommand(app.arguments().mid(1)); rc >= 0)
        return rc;
    QTextStream(stderr) << "usage: kelvara-table backup|restore HOME FILE\n";
    return 2;
}
