#include "data/homelock.h"
#include "common/testregistry.h"
#include "homefixture.h"
#include "store/storeerror.h"

#include <QTest>

using namespace kelvara;

// A backup or restore from outside the program holds the home's lock, as the running program
// does, so that it never reads or replaces tables the program is changing.
class HomeLockTest : public QObject {
    Q_OBJECT
private slots:
    void aRunningProgramKeepsOutABackup() {
        test::HomeFixture home;
        QLockFile program(home.home() + "/kelvara.lock");
        QVERIFY(program.tryLock(0));
        try {
            data::HomeLock lock(home.folder(), "back it up");
            QFAIL("the lock was taken from the running program");
        } catch (const store::StoreError& error) {
            QVERIFY2(error.message().contains("Close Kelvara, then back it up again"),
                     qPrintable(error.message()));
        }
        program.unlock();
        const data::HomeLock lock(home.folder(), "back it up");
        QVERIFY(!program.tryLock(0));
    }
};

KELVARA_TEST(HomeLockTest);
#include "homelocktest.moc"
