// The kill loop's driver: makes a stream of changes to a journal home through the engine and the
// data layer, and checks a home after a kill.
//
//   kelvara-killdriver init HOME    writes the first start's tables into HOME
//   kelvara-killdriver run HOME     checks HOME, then makes changes until it is killed
//   kelvara-killdriver check HOME   opens HOME as the program does and checks it
//
// After each change returns, its number goes to HOME/acked with fsync. A check finds every
// change up to that number whole, and the next one either whole or not there at all.
#include "data/appvars.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "data/initialtables.h"
#include "data/schema.h"
#include "journalmodel.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace kelvara;
using killloop::Hunt;
using killloop::Hunts;
using killloop::Step;

namespace {

QString ackPath(const QString& home) {
    return QDir(home).filePath("acked");
}

int readAcked(const QString& home) {
    QFile file(ackPath(home));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
}

void writeAcked(const QString& home, int seq) {
    const int fd = ::open(QFile::encodeName(ackPath(home)).constData(), O_WRONLY | O_CREAT, 0644);
    const QByteArray text = QByteArray::number(seq).rightJustified(10, '0') + '\n';
    if (fd < 0 || ::pwrite(fd, text.constData(), size_t(text.size()), 0) != text.size() ||
        ::fsync(fd) != 0)
        throw store::StoreError("Cannot write " + ackPath(home));
    ::close(fd);
}

Hunts readHunts(store::Table& hunts) {
    Hunts found;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        found.insert(hunts.text("huntkey"),
                     {int(hunts.number("status")), hunts.text("details"), hunts.text("detailstr")});
    return found;
}

bool goToKey(store::Table& hunts, const QString& key) {
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (hunts.text("huntkey") == key)
            return true;
    return false;
}

void change(data::Database& db, int seq) {
    store::Table& hunts = db.table("hunts");
    switch (killloop::stepOf(seq)) {
    case Step::Append: {
        Hunts one;
        killloop::apply(seq, one);
        const Hunt& made = one.first();
        store::RecordEdit::newRecord(hunts)
            .replace("huntkey", killloop::huntKey(seq))
            .replace("status", made.status)
            .replace("details", made.details)
            .replace("detailstr", made.detailstr)
            .commit();
        break;
    }
    case Step::Edit:
        if (goToKey(hunts, killloop::huntKey(seq - 3))) {
            Hunts one{{killloop::huntKey(seq - 3), {}}};
            killloop::apply(seq, one);
            const Hunt& made = one.first();
            store::RecordEdit::current(hunts)
                .replace("status", made.status)
                .replace("details", made.details)
                .replace("detailstr", made.detailstr)
                .commit();
        }
        break;
    case Step::Delete:
        if (goToKey(hunts, killloop::huntKey(seq - 4)))
            hunts.deleteRecord();
        break;
    case Step::BulkDelete: {
        const QStringList keys = killloop::bulkDeleted(seq, readHunts(hunts));
        QList<int> recnos;
        for (const QString& key : keys)
            if (goToKey(hunts, key))
                recnos.append(hunts.recNo());
        hunts.deleteRecords(recnos);
        break;
    }
    case Step::Pack:
        hunts.pack();
        break;
    case Step::IndexBuild: {
        data::AppVars vars;
        db.closeAll();
        db.ndxfilesAll(true, vars);
        db.open();
        break;
    }
    }
}

// Opens the home as the program does and checks it; returns the last change found in it.
int check(const QString& home, data::Database& db) {
    db.open();
    db.closeAll();
    const int acked = readAcked(home);
    for (const QString& file : QDir(db.home().dataDir()).entryList({"*.dbf"}, QDir::Files)) {
        const QStringList faults = store::checkTable(QDir(db.home().dataDir()).filePath(file));
        if (!faults.isEmpty())
            throw store::StoreError(faults.join('\n'));
    }
    db.open();
    const Hunts found = readHunts(db.table("hunts"));
    if (found == killloop::huntsAfter(acked))
        return acked;
    if (found == killloop::huntsAfter(acked + 1))
        return acked + 1;
    throw store::StoreError(QStringLiteral("The hunts after change %1 are neither as change %1 "
                                           "nor as change %2 left them (%3 hunts found, %4 "
                                           "expected)")
                                .arg(acked)
                                .arg(acked + 1)
                                .arg(found.size())
                                .arg(killloop::huntsAfter(acked).size()));
}

int run(const QString& home) {
    data::Database db{data::HomeFolder(home)};
    int seq = check(home, db);
    writeAcked(home, seq);
    for (;;) {
        change(db, ++seq);
        writeAcked(home, seq);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kelvara-killdriver init|run|check HOME\n");
        return 2;
    }
    const QString home = args[2];
    try {
        if (args[1] == "init") {
            data::takeOverInstallation(data::HomeFolder(home));
            writeAcked(home, 0);
            return 0;
        }
        if (args[1] == "run")
            return run(home);
        data::Database db{data::HomeFolder(home)};
        const int last = check(home, db);
        std::printf("%d\n", last);
        return 0;
    } catch (const store::StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
