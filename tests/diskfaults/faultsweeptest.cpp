/*
 * Runs a save once undisturbed to count its disk calls, then again with a chosen call failing each
 * time. Homes descend from one template: base_ is copied to an origin, which the path may prepare,
 * and the origin is copied for each run. Two digests taken first, of the origin started unsaved
 * and of the finished save, are the only outcomes accepted later. A run is judged by whether it
 * reported the failure, by its raw bytes, and by its digest after a new start.
 */
#include "common/diskfaults.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "faulthome.h"
#include "savepaths.h"
#include "store/storeerror.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <cerrno>
#include <memory>

using namespace kelvara;
using test::SavePath;

namespace {

// A home in a fresh folder, copied from the path's template.
QString freshCopy(const test::ScratchDir& dir, const QString& from, int n) {
    // The reference runs take 0 and -1, which leaves the positive numbers to the failing calls.
    const QString home = dir.file(QStringLiteral("run%1").arg(n));
    test::copyFolder(from, home);
    return home;
}

// The start comes first, so the tables are checked and read as recovery leaves them. A failing
// start or table check throws a StoreError, which the sweep turns into a test failure.
QString startedDigest(const QString& home) {
    test::startAndClose(home);
    test::requireSoundTables(home);
    return test::homeDigest(home);
}

// Looked for before the next start, because homeDigest passes over these files and would not show
// one left behind.
bool holdsTemporaryFiles(const QString& home) {
    QDirIterator it(home, {"*.kvwrite"}, QDir::Files | QDir::System, QDirIterator::Subdirectories);
    return it.hasNext();
}

} // namespace

// Every save path run once for each of its disk calls, that call failing with a full disk or an
// I/O error: the save reports the failure, the home is as before or as after, its tables check
// and it starts.
class FaultSweepTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Has to come before the ScratchDir below, which is why base_ is a pointer and not a plain
        // member.
        test::useMemoryForScratch();
        base_ = std::make_unique<test::ScratchDir>();
        test::DiskFaults noSyncs;
        noSyncs.skipSyncs();
        test::makeJournalHome(base_->file("home"));
    }
    void everyCallFailsCleanly_data();
    void everyCallFailsCleanly();

private:
    std::unique_ptr<test::ScratchDir> base_;
};

void FaultSweepTest::everyCallFailsCleanly_data() {
    test::addSavePathRows();
}

void FaultSweepTest::everyCallFailsCleanly() {
    QFETCH(int, index);
    const SavePath& path = test::savePaths()[std::size_t(index)];
    // Syncs only wait for the disk here; what they keep is the power cut test's matter.
    test::DiskFaults noSyncs;
    noSyncs.disarm();
    noSyncs.skipSyncs();
    test::ScratchDir dir;
    const QString origin = dir.file("origin");
    test::copyFolder(base_->file("home"), origin);
    if (path.prepare)
        path.prepare(origin);
    // Taken before a start, which may itself change files. The copies a save runs on haven't been
    // started either, so their bytes can be compared with these.
    const test::FolderBytes before = test::folderBytes(origin);
    const QString beforeDigest = startedDigest(freshCopy(dir, origin, 0));

    long calls = 0;
    QString afterDigest;
    {
        const QString home = freshCopy(dir, origin, -1);
        {
            test::DiskFaults counting;
            counting.disarm();
            counting.skipSyncs();
            // The path calls this itself when its set-up is done, so opening the home isn't
            // counted. The count is read and the hook dropped before startedDigest, whose own
            // calls stay out of it too.
            path.run(home, [&counting] { counting.arm(); });
            calls = counting.calls();
        }
        afterDigest = startedDigest(home);
    }
    // With no calls counted there would be nothing to fail, and the sweep would pass without
    // testing anything.
    QVERIFY(calls > 0);

    int asBefore = 0;
    int asAfter = 0;
    int recovered = 0;
    QSet<QString> workedAround;
    const QList<long> chosen = test::callsToRun(calls);
    for (const long n : chosen) {
        const QString home = freshCopy(dir, origin, int(n));
        // Runs on continue and on the early return of a failed QVERIFY as well, so homes don't
        // pile up in the scratch folder.
        const auto removeHome = qScopeGuard([&home] { QDir(home).removeRecursively(); });
        // Odd calls meet a full disk and even ones an I/O error: call 7 gets ENOSPC, call 8 EIO.
        const int error = n % 2 ? ENOSPC : EIO;
        const QString run = QStringLiteral("%1, call %2 of %3 failing with %4")
                                .arg(path.name)
                                .arg(n)
                                .arg(calls)
                                .arg(error == ENOSPC ? "ENOSPC" : "EIO");
        bool reported = false;
        QString failedCall;
        {
            test::DiskFaults faults(n, error);
            faults.disarm();
            faults.skipSyncs();
            try {
                path.run(home, [&faults] { faults.arm(); });
            } catch (const store::StoreError& e) {
                reported = true;
                QVERIFY2(!e.message().isEmpty(), qPrintable(run));
            }
            // The run must get as far as call n, as the counting run did; otherwise its result
            // would say nothing about a failure.
            QVERIFY2(faults.failed(), qPrintable(run + ": the call was never made"));
            failedCall = faults.failedCall();
        }
        QVERIFY2(!holdsTemporaryFiles(home), qPrintable(run + ": a temporary file was left"));
        const bool untouched = test::folderBytes(home) == before;
        // Identical bytes need no start, since beforeDigest already covers them. An untouched home
        // whose save reported success goes on, and must match afterDigest.
        if (untouched && reported) {
            ++asBefore;
            continue;
        }
        QString digest;
        try {
            digest = startedDigest(home);
        } catch (const store::StoreError& e) {
            QFAIL(qPrintable(run + ": the next start fails: " + e.message()));
        }
        if (!reported) {
            // A failure the save worked around (a link that falls back to a copy) must leave
            // the finished change.
            QVERIFY2(digest == afterDigest, qPrintable(run + ": reported success, not saved:\n" +
                                                       test::firstDifference(digest, afterDigest)));
            ++recovered;
            // The last word is cut down to its file name: "open /x/run7/a.dbf" becomes "open
            // a.dbf". Without that the run's folder would make each entry unique and the set would
            // merge nothing.
            workedAround.insert(failedCall.section(' ', 0, -2) + ' ' +
                                QFileInfo(failedCall.section(' ', -1)).fileName());
        } else {
            QVERIFY2(digest == beforeDigest || digest == afterDigest,
                     qPrintable(run + ": the home is neither as before nor as after:\n" +
                                test::firstDifference(digest, afterDigest) + "\nagainst before: " +
                                test::firstDifference(digest, beforeDigest)));
            // A digest equal to both counts as after.
            ++(digest == afterDigest ? asAfter : asBefore);
        }
    }
    qInfo("%s: %ld calls, %lld of them failed in turn: %d left the home as before, %d as after "
          "(in place, or finished by the next start), %d worked around",
          qPrintable(path.name), calls, qlonglong(chosen.size()), asBefore, asAfter, recovered);
    if (!workedAround.isEmpty())
        qInfo("  worked around: %s", qPrintable(QStringList(workedAround.values()).join(", ")));
}

KELVARA_TEST(FaultSweepTest);
#include "faultsweeptest.moc"
