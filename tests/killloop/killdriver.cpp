// The kill loop's driver: makes a stream of changes to a journal home through the engine and the
// data layer, checks a home after a kill, and runs the kill loop itself.
//
//   kelvara-killdriver init HOME    starts HOME for the first time
//   kelvara-killdriver run HOME     starts and checks HOME, then makes changes until it is killed
//                                   (the changes made through windows run offscreen)
//   kelvara-killdriver check HOME   starts and checks HOME, as the next start after a kill
//   kelvara-killdriver loop HOME KILLS SEED READER
//                                   kills "run HOME" KILLS times, checking HOME after each kill
//                                   (READER: read_home.py)
//
// After each change returns, its number goes to HOME/acked with fsync, and the driver writes
// "begin KIND" and "end KIND MICROSECONDS" around each step on its output (the start counts as a
// step of kind "start"). A check starts the home as the program does, which finishes what a kill
// interrupted, then finds every table sound, every change up to the acknowledged one whole, the
// next one either whole or not there at all, every backup zip whole or absent, and the first start
// of a home whole.
#include "changestream.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "homecheck.h"
#include "homestart.h"
#include "journalmodel.h"
#include "killloop.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "windowsteps.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace kelvara;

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

// Tells the kill loop, unbuffered, that a step begins or ends.
void say(const QByteArray& line) {
    const QByteArray whole = line + '\n';
    if (::write(1, whole.constData(), size_t(whole.size())) != whole.size())
        throw store::StoreError("Cannot tell the kill loop about a step");
}

// Starts the home of a first start and requires it whole.
void checkFirstStart(const QString& folder) {
    data::Database first{data::HomeFolder(folder)};
    killloop::startHome(first);
    first.closeAll();
    killloop::requireSoundTables(first);
    killloop::requireFinishedStart(first);
    killloop::requireInitialTables(first);
}

// Starts the home as the program does and checks it; returns the last change found in it.
int startAndCheck(data::Database& db) {
    const QString home = db.home().path();
    killloop::startHome(db);
    // The check opens each table itself, which tables held open would refuse.
    db.closeAll();
    killloop::requireSoundTables(db);
    killloop::requireFinishedStart(db);
    db.open();
    const int acked = readAcked(home);
    const int seq = killloop::huntsState(db.table("hunts"), acked);
    killloop::requireHunter(db.table("hunters"), acked);
    killloop::requireGpxExport(killloop::gpxExportFile(home), acked);
    killloop::requireWholeBackups(home, acked);
    // The last first start begun: one acknowledged must be there, the next may have begun.
    const int first = killloop::lastFirstStart(seq + 1);
    const QString folder = killloop::firstStartHome(home, first);
    if (first > 0 && QFileInfo::exists(folder))
        checkFirstStart(folder);
    else if (first > 0 && first <= seq)
        throw store::StoreError(
            QStringLiteral("The home of first start %1 is missing: %2").arg(first).arg(folder));
    return seq;
}

// What checked homes no longer need goes, so that a long loop does not fill the disk: the homes
// of earlier first starts, the zips of earlier backups and the copies the conversions and
// restores kept.
void tidy(const QString& home, int seq) {
    const QString kept[] = {QString::number(killloop::lastFirstStart(seq)),
                            QString::number(killloop::lastFirstStart(seq + 1))};
    const QDir firsts(QDir(home).filePath("first"));
    for (const QString& name : firsts.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name != kept[0] && name != kept[1])
            QDir(firsts.filePath(name)).removeRecursively();
    const QStringList zips{
        QFileInfo(killloop::backupZip(home, killloop::lastBackup(seq))).fileName(),
        QFileInfo(killloop::backupZip(home, killloop::lastBackup(seq + 1))).fileName()};
    QDir backups(QFileInfo(killloop::backupZip(home, 1)).absolutePath());
    for (const QString& name : backups.entryList(QDir::Files))
        if (!zips.contains(name))
            backups.remove(name);
    QDir(QDir(home).filePath("backup")).removeRecursively();
}

// The location every appended hunt is at, with a fix, so that its kills and sightings export.
void addFixedLocation(data::Database& db) {
    store::RecordEdit::newRecord(db.table("locations"))
        .replace("rkey", killloop::fixedLocation)
        .replace("name", "FIXED STAND")
        .replace("ngps", 45.5)
        .replace("wgps", -93.25)
        .commit();
}

int run(const QString& home) {
    data::Database db{data::HomeFolder(home)};
    QElapsedTimer timer;
    say("begin start");
    timer.start();
    int seq = startAndCheck(db);
    writeAcked(home, seq);
    say("end start " + QByteArray::number(timer.nsecsElapsed() / 1000));
    for (;;) {
        const QByteArray kind = killloop::stepName(killloop::stepOf(++seq)).toLatin1();
        say("begin " + kind);
        timer.restart();
        killloop::makeChange(db, seq);
        writeAcked(home, seq);
        say("end " + kind + ' ' + QByteArray::number(timer.nsecsElapsed() / 1000));
    }
}

int loop(const QStringList& args) {
    killloop::LoopSetup setup;
    setup.driver = QCoreApplication::applicationFilePath();
    setup.home = args[2];
    setup.kills = args[3].toInt();
    setup.seed = args[4].toUInt();
    setup.reader = args[5];
    setup.work = QFileInfo(setup.home).absolutePath();
    return killloop::KillLoop(setup).run();
}

} // namespace

// The windows of the steps that go through them need a widget application; they are offscreen.
std::unique_ptr<QCoreApplication> application(int& argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "run") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = application(argc, argv);
    const QStringList args = app->arguments();
    if (!(args.size() == 3 || (args.size() == 6 && args[1] == "loop"))) {
        std::fprintf(stderr, "usage: kelvara-killdriver init|run|check HOME\n"
                             "       kelvara-killdriver loop HOME KILLS SEED READER\n");
        return 2;
    }
    const QString home = args[2];
    try {
        if (args[1] == "loop")
            return loop(args);
        if (args[1] == "init") {
            QDir().mkpath(home);
            data::Database db{data::HomeFolder(home)};
            killloop::startHome(db);
            addFixedLocation(db);
            writeAcked(home, 0);
            return 0;
        }
        if (args[1] == "run")
            return run(home);
        data::Database db{data::HomeFolder(home)};
        const int seq = startAndCheck(db);
        db.closeAll();
        tidy(home, seq);
        std::printf("%d\n", seq);
        return 0;
    } catch (const store::StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
