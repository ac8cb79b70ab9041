/*
 * Checks that one copy of the program runs per home folder. claim() takes the lock file
 * kelvara.lock in that folder; a copy that finds it held gets false, and the holder is told
 * through activateRequested. Both copies live in one test process here, so the signal needs a
 * running event loop to arrive.
 */
#include "ui/shell/singleinstance.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <sys/stat.h>

using kelvara::ui::SingleInstance;

class TestShellSingleInstance : public QObject {
    Q_OBJECT

private slots:
    // A FIFO or a device standing as the lock is named; opening it would wait for ever.
    void lockThatIsNoFileIsNamed() {
        kelvara::test::ScratchDir home;
        QCOMPARE(::mkfifo(QFile::encodeName(home.file("kelvara.lock")).constData(), 0600), 0);
        SingleInstance copy(home.path());
        QVERIFY(!copy.claim());
        QVERIFY2(copy.failure().contains("kelvara.lock is a FIFO, not a file"),
                 qPrintable(copy.failure()));
    }
    void secondCopyActivatesTheFirst() {
        kelvara::test::ScratchDir home;
        SingleInstance first(home.path());
        QSignalSpy activate(&first, &SingleInstance::activateRequested);
        QVERIFY(first.claim());
        SingleInstance second(home.path());
        QVERIFY(!second.claim());
        // wait() runs the event loop, without which the first copy could not receive the request.
        QVERIFY(activate.wait(5000));
        QCOMPARE(activate.count(), 1);
    }

    void lockIsFreedWhenTheCopyEnds() {
        kelvara::test::ScratchDir home;
        {
            // Leaving the block destroys this copy, and that alone must free the lock.
            SingleInstance first(home.path());
            QVERIFY(first.claim());
        }
        SingleInstance next(home.path());
        QVERIFY(next.claim());
    }

    void twoHomesRunSideBySide() {
        kelvara::test::ScratchDir one;
        kelvara::test::ScratchDir two;
        QVERIFY(SingleInstance::serverName(one.path()) != SingleInstance::serverName(two.path()));
        // Two spellings of one folder must give one name, or two copies could run on the same
        // home.
        QCOMPARE(SingleInstance::serverName(one.path()),
                 SingleInstance::serverName(one.path() + "/."));
        SingleInstance first(one.path());
        SingleInstance second(two.path());
        QVERIFY(first.claim());
        QVERIFY(second.claim());
    }

    void lockOfACrashedCopyIsTakenOver() {
        kelvara::test::ScratchDir home;
        QProcess gone;
        gone.start("true");
        QVERIFY(gone.waitForStarted());
        // Read while the process is still known; after it has finished, processId() returns 0.
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        QFile lock(home.file("kelvara.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // One line each for process id, program and host. The host is this machine, so the id can
        // be checked here and found dead.
        lock.write(QByteArray::number(pid) + "\nkelvara\n" + QSysInfo::machineHostName().toUtf8() +
                   "\n");
        lock.close();
        SingleInstance copy(home.path());
        QVERIFY(copy.claim());
        SingleInstance second(home.path());
        QVERIFY(!second.claim());
    }
};

KELVARA_TEST(TestShellSingleInstance);
#include "singleinstancetest.moc"
