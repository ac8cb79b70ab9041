#include "data/initialtables.h"
#include "common/testregistry.h"
#include "data/homefolder.h"
#include "data/schema.h"
#include "homefixture.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvara;
using kelvara::test::HomeFixture;

namespace {

// True when convert/ holds every initial table, each readable, and the configuration file.
bool completeSet(const HomeFixture& home) {
    if (!QFile::exists(home.convert("config.fpw")))
        return false;
    for (const data::TableSchema& schema : data::allSchemas()) {
        if (schema.name == "textfile")
            continue;
        try {
            if (store::Table::open(home.convert(schema.name + ".dbf"))->fields().size() !=
                schema.fields.size())
                return false;
        } catch (const store::StoreError&) {
            return false;
        }
    }
    return true;
}

// Writes the initial tables in a child process and kills it after the delay.
void writeAndKill(const HomeFixture& home, int delayUs) {
    const pid_t child = fork();
    if (child == 0) {
        data::writeInitialTables(home.folder());
        _exit(0);
    }
    QVERIFY(child > 0);
    usleep(useconds_t(delayUs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

class InitialTablesTest : public QObject {
    Q_OBJECT
private slots:
    // A first start killed while it writes the initial tables leaves either no convert/ (and the
    // next start writes them again) or the whole set.
    void killedWriteLeavesAllOrNothing() {
        QElapsedTimer timer;
        {
            HomeFixture home;
            timer.start();
            data::writeInitialTables(home.folder());
        }
        const int spanUs = int(timer.nsecsElapsed() / 1000) + 1;
        QRandomGenerator random(17);
        int partial = 0;
        for (int kill = 0; kill < 40; ++kill) {
            HomeFixture home;
            writeAndKill(home, int(random.bounded(spanUs)));
            if (data::isNewHome(home.folder())) {
                data::writeInitialTables(home.folder());
            } else if (!completeSet(home)) {
                ++partial;
                continue;
            }
            QVERIFY(completeSet(home));
        }
        QCOMPARE(partial, 0);
    }
};

KELVARA_TEST(InitialTablesTest);
#include "initialtablestest.moc"
