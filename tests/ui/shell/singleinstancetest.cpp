#include "ui/shell/singleinstance.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>

using kelvara::ui::SingleInstance;

class TestShellSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void secondCopyActivatesTheFirst() {
        kelvara::test::ScratchDir home;
        SingleInstance first(home.path());
        QSignalSpy activate(&first, &SingleInstance::activateRequested);
        QVERIFY(first.claim());
        SingleInstance second(home.path());
        QVERIFY(!second.claim());
        QVERIFY(activate.wait(5000));
        QCOMPARE(activate.count(), 1);
    }

    void lockIsFreedWhenTheCopyEnds() {
        kelvara::test::ScratchDir home;
        {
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
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        QFile lock(home.file("kelvara.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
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
