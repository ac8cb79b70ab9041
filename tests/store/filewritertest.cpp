/*
 * Checks that FileWriter puts new content in place as a whole: appended bytes stay out of the
 * target until commit(), and a writer destroyed before that leaves the old content. DiskFaults
 * first counts the calls of one write and then makes them fail one after another. The remaining
 * tests cover targets that are not regular files, permissions carried over to the new file, and a
 * leftover at the temporary path.
 */
#include "store/filewriter.h"
#include "common/diskfaults.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/storeerror.h"
#include "storefixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvara::store;
using kelvara::test::DiskFaults;
using kelvara::test::readBytes;
using kelvara::test::ScratchDir;
using kelvara::test::writeBytes;

// The one writer every file of the program goes through.
class FileWriterTest : public QObject {
    Q_OBJECT

private slots:
    void writesAndReplacesWhole();
    void everyFailingCallLeavesTheOldFile_data();
    void everyFailingCallLeavesTheOldFile();
    void refusesWhatIsNotAFile();
    void keepsThePermissions();
    void leftoverTemporaryFileIsReplaced();
};

void FileWriterTest::writesAndReplacesWhole() {
    ScratchDir dir;
    const QString path = dir.file("a.txt");
    FileWriter::write(path, "first");
    QCOMPARE(readBytes(path), QByteArray("first"));
    {
        FileWriter writer(path);
        writer.append("sec");
        writer.append("ond");
        // Until commit() a reader of the path still gets the old content.
        QCOMPARE(readBytes(path), QByteArray("first"));
        writer.commit();
    }
    QCOMPARE(readBytes(path), QByteArray("second"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
    {
        // Leaving the scope without commit() drops the appended bytes.
        FileWriter abandoned(path);
        abandoned.append("never");
    }
    QCOMPARE(readBytes(path), QByteArray("second"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

// Each of the writer's calls in turn fails: the old file stays, no temporary file is left, and
// the message names the file and the reason. A failing folder sync comes after the rename, so
// the new file is in place, yet the failure is still reported.
void FileWriterTest::everyFailingCallLeavesTheOldFile_data() {
    QTest::addColumn<int>("error");
    QTest::newRow("full disk") << ENOSPC;
    QTest::newRow("I/O error") << EIO;
}

void FileWriterTest::everyFailingCallLeavesTheOldFile() {
    QFETCH(int, error);
    ScratchDir dir;
    const QString path = dir.file("a.txt");
    // The target exists during the counting run too, so that run makes the same calls as the
    // writes in the loop.
    writeBytes(path, "old");
    long calls = 0;
    {
        DiskFaults counting;
        FileWriter::write(path, "new");
        calls = counting.calls();
    }
    // The count is pinned because n == calls below stands for the folder sync, which has to be the
    // last call.
    QCOMPARE(calls, 6L); // unlink, open, write, fsync, rename, folder sync
    for (long n = 1; n <= calls; ++n) {
        writeBytes(path, "old");
        // Built after the old file is put back, so the setup cannot use up a numbered call. Calls
        // count from 1.
        DiskFaults faults(n, error);
        try {
            FileWriter::write(path, "new");
            if (n != 1)
                QFAIL(qPrintable(QString("call %1 failed, yet the write succeeded").arg(n)));
        } catch (const StoreError& e) {
            QVERIFY2(
                e.message().startsWith(QDir::toNativeSeparators(path) + " could not be written: "),
                qPrintable(e.message()));
            QVERIFY2(e.message().endsWith(QString::fromLocal8Bit(strerror(error))),
                     qPrintable(e.message()));
        }
        // Without this check a round in which no call failed would prove nothing.
        QVERIFY(faults.failed());
        QCOMPARE(readBytes(path), QByteArray(n == calls ? "new" : "old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
    }
}

void FileWriterTest::refusesWhatIsNotAFile() {
    ScratchDir dir;
    const QString fifo = dir.file("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.mkdir("folder");
    // A rename would replace a pipe with a regular file without complaint, so the writer has to
    // look at the kind of target itself.
    for (const QString& path : {fifo, folder}) {
        try {
            FileWriter::write(path, "x");
            QFAIL("wrote over something that is not a file");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains("not a file"), qPrintable(e.message()));
        }
    }
    // QDir::System is needed to list a pipe, and folders are left out because QDir::Dirs is not
    // given. The pipe must still be there, with nothing beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList{"pipe"});
}

void FileWriterTest::keepsThePermissions() {
    ScratchDir dir;
    const QString path = dir.file("a.txt");
    writeBytes(path, "old");
    // Owner-only access differs from what a new file gets under the usual umask of 022, so a mode
    // that is not carried over shows up.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    FileWriter::write(path, "new");
    // Qt reports the current user's rights next to the owner's; the test owns the file, so both
    // pairs are set.
    QCOMPARE(QFile::permissions(path),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void FileWriterTest::leftoverTemporaryFileIsReplaced() {
    ScratchDir dir;
    const QString path = dir.file("a.txt");
    const QString elsewhere = dir.file("elsewhere");
    writeBytes(elsewhere, "keep");
    // The leftover is a link to another file. Opening it for writing would follow the link and put
    // the new text into that file, so the link itself has to be removed first.
    QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(),
                       QFile::encodeName(FileWriter::temporaryPath(path)).constData()),
             0);
    FileWriter::write(path, "new");
    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(readBytes(elsewhere), QByteArray("keep"));
}

KELVARA_TEST(FileWriterTest);
#include "filewritertest.moc"
