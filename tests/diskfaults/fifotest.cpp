#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "faulthome.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvara;

// A FIFO standing as one of the home's files is named in a message; the start never waits on it.
class FifoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::makeJournalHome(base_.file("home")); }
    void fifoInTheHomeIsNamed_data();
    void fifoInTheHomeIsNamed();

private:
    test::ScratchDir base_;
};

void FifoTest::fifoInTheHomeIsNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("named");
    QTest::newRow("huntcheck.pending") << QString("huntcheck.pending") << true;
    QTest::newRow("huntsave.pending") << QString("huntsave.pending") << true;
    QTest::newRow("convert/config.fpw") << QString("convert/config.fpw") << true;
    QTest::newRow("dbf/hunts.dbf.kvreplace") << QString("dbf/hunts.dbf.kvreplace") << true;
    // Without a configuration to read the tables of dbf/ are used, as with a damaged one.
    QTest::newRow("config.fpw") << QString("config.fpw") << false;
}

void FifoTest::fifoInTheHomeIsNamed() {
    QFETCH(QString, file);
    QFETCH(bool, named);
    test::ScratchDir dir;
    const QString home = dir.file("home");
    test::copyFolder(base_.file("home"), home);
    const QString path = QDir(home).filePath(file);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // A start that opened the FIFO for reading would wait for a writer for ever.
    ::alarm(20);
    try {
        test::startAndClose(home);
        QVERIFY2(!named, "the start went on past a FIFO");
    } catch (const store::StoreError& e) {
        QVERIFY2(e.message().contains(QFileInfo(path).fileName()) && e.message().contains("FIFO"),
                 qPrintable(e.message()));
    }
    ::alarm(0);
}

KELVARA_TEST(FifoTest);
#include "fifotest.moc"
