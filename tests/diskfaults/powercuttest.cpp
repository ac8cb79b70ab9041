/*
 * Runs each save path against a simulated power cut and judges the outcome by digests of the
 * journal home. One base home is built at the start; a row copies it, runs its save once uncut to
 * count the disk calls and to take the digests before and after, then repeats the save on a new
 * copy for each chosen call and seed. A cut is addressed by its call number alone, so the counting
 * run and the cut runs must make the same calls. Each cut copy is then started again and its
 * digest held against the two references.
 */
#include "powercut.h"
#include "common/diskfaults.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "faulthome.h"
#include "savepaths.h"
#include "store/storeerror.h"

#include <QDir>
#include <QTest>

using namespace kelvara;
using test::SavePath;

namespace {

QString copyOf(const test::ScratchDir& dir, const QString& from, const QString& name) {
    const QString home = dir.file(name);
    test::copyFolder(from, home);
    return home;
}

// The home is started and closed before the digest is taken, so what a start itself changes is on
// both sides of a comparison.
QString startedDigest(const QString& home) {
    test::startAndClose(home);
    test::requireSoundTables(home);
    return test::homeDigest(home);
}

// The seeds to run: KELVARA_POWERCUT_SEEDS=FIRST:COUNT, one seed (1) unless set.
QList<unsigned> seeds() {
    // "5:3" runs seeds 5, 6 and 7, and "5" alone runs seed 5, the count falling back to 1.
    const QStringList range = qEnvironmentVariable("KELVARA_POWERCUT_SEEDS", "1:1").split(':');
    QList<unsigned> chosen;
    for (unsigned n = 0; n < range.value(1, "1").toUInt(); ++n)
        chosen.append(range.value(0).toUInt() + n);
    return chosen;
}

} // namespace

// Every save path with the power cut at each of its disk calls in turn, and once right after it
// returned: what was not synced is lost in part, and the next start finds the home as before or
// as after (after, once the save returned), with every table sound.
class PowerCutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { qInfo("%ld power cuts simulated, every one survived", total_); }
    void everyCutIsSurvived_data();
    void everyCutIsSurvived();

private:
    std::unique_ptr<test::ScratchDir> base_;
    long total_ = 0;
};

void PowerCutTest::initTestCase() {
    test::useMemoryForScratch();
    base_ = std::make_unique<test::ScratchDir>();
    // Lasts to the end of the function. No cut is simulated while the base home is built, so the
    // syncs can be left out.
    test::DiskFaults noSyncs;
    noSyncs.skipSyncs();
    test::makeJournalHome(base_->file("home"));
}

void PowerCutTest::everyCutIsSurvived_data() {
    test::addSavePathRows();
}

void PowerCutTest::everyCutIsSurvived() {
    QFETCH(int, index);
    const SavePath& path = test::savePaths()[std::size_t(index)];
    test::ScratchDir dir;
    QString origin;
    QString beforeDigest;
    QString afterDigest;
    long calls = 0;
    {
        test::DiskFaults counting;
        counting.skipSyncs();
        // Stays disarmed while the copies are prepared and started; the path arms it when its save
        // begins, which puts call 1 at the same place here and in the cut runs.
        counting.disarm();
        origin = copyOf(dir, base_->file("home"), "origin");
        if (path.prepare)
            path.prepare(origin);
        // Taken from a copy of its own, because a start may change the home and every cut begins
        // from origin.
        beforeDigest = startedDigest(copyOf(dir, origin, "before"));
        const QString after = copyOf(dir, origin, "after");
        path.run(after, [&counting] { counting.arm(); });
        // Read after run has returned, so calls made while the path's objects are destroyed count
        // too, and before the start below makes calls of its own.
        calls = counting.calls();
        afterDigest = startedDigest(after);
    }
    long cuts = 0;
    for (const unsigned seed : seeds()) {
        // calls + 1: the cut comes after the save returned, which must have kept it.
        QList<long> chosen = test::callsToRun(calls);
        chosen.append(calls + 1);
        for (const long n : chosen) {
            const QString home = copyOf(dir, origin, QStringLiteral("cut%1-%2").arg(seed).arg(n));
            const QString run = QStringLiteral("%1, seed %2, power cut at call %3 of %4")
                                    .arg(path.name)
                                    .arg(seed)
                                    .arg(n)
                                    .arg(calls);
            bool returned = false;
            QStringList losses;
            {
                // The number passed differs from call to call yet repeats for the same pair: seed
                // 1 at call 3 gives 7922.
                test::PowerCut cut(n, seed * 7919u + unsigned(n));
                try {
                    path.run(home, [&cut] { cut.arm(); });
                    // Tells whether run threw, not where the cut fell: if a save returns in spite
                    // of a cut, its change must be there.
                    returned = true;
                } catch (const store::StoreError&) {
                }
                // With 12 calls, cuts 1 to 12 must have struck and cut 13 must not.
                QVERIFY2(cut.cut() == (n <= calls), qPrintable(run + ": the calls differ"));
                // Comes once run has ended, when the path's own objects are gone.
                cut.lose();
                losses = cut.losses();
            }
            QString digest;
            {
                test::DiskFaults noSyncs;
                noSyncs.skipSyncs();
                try {
                    digest = startedDigest(home);
                } catch (const store::StoreError& e) {
                    QFAIL(qPrintable(run + ": the next start fails: " + e.message() +
                                     "\nlost: " + losses.join("; ")));
                }
            }
            if (returned)
                QVERIFY2(digest == afterDigest,
                         qPrintable(run + ": the save returned, yet the cut took it:\n" +
                                    test::firstDifference(digest, afterDigest) +
                                    "\nlost: " + losses.join("; ")));
            else
                QVERIFY2(
                    digest == beforeDigest || digest == afterDigest,
                    qPrintable(run + ": the home is neither as before nor as after:\n" +
                               test::firstDifference(digest, afterDigest) +
                               "\nagainst before: " + test::firstDifference(digest, beforeDigest) +
                               "\nlost: " + losses.join("; ")));
            QDir(home).removeRecursively();
            ++cuts;
        }
    }
    // A failed check has left the slot already, so a row adds its cuts only when all of them
    // passed.
    total_ += cuts;
    qInfo("%s: %ld calls, %ld power cuts (%lld seeds), every one survived", qPrintable(path.name),
          calls, cuts, qlonglong(seeds().size()));
}

KELVARA_TEST(PowerCutTest);
#include "powercuttest.moc"
