/*
 * Checks that a journal backup can be restored unchanged and that a bad one is refused without
 * touching the home. The good cases back up one scratch home, restore the zip into another, and
 * compare the files byte by byte. The bad cases build a zip by hand, with a manifest that is wrong
 * in one chosen way, and look for the matching words in the error. The clock is fixed for each
 * test, because the manifest's time and the name of the folder for replaced files depend on it.
 */
#include "data/journalbackup.h"
#include "common/testregistry.h"
#include "data/clock.h"
#include "data/ziparchive.h"
#include "homefixture.h"
#include "store/storeerror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace kelvara;

namespace {

const QDateTime taken(QDate(2026, 12, 22), QTime(10, 30, 5));

QByteArray bytesOf(const QString& path) {
    // A file that cannot be opened gives empty bytes, so comparing it with real contents fails.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Every file of the journal by its name in the home.
QMap<QString, QByteArray> journalOf(const test::HomeFixture& home) {
    QMap<QString, QByteArray> files;
    // Entered only when the file exists, so a config.fpw that appears or vanishes makes two
    // journals differ.
    if (QFile::exists(home.folder().configFile()))
        files.insert("config.fpw", bytesOf(home.folder().configFile()));
    // This takes in whatever files lie in dbf/, so a stray or missing one also shows as a
    // difference.
    for (const QString& name : test::HomeFixture::files(home.dbf()))
        files.insert(name, bytesOf(home.dbf(name)));
    return files;
}

QString backedUp(const test::HomeFixture& home, const QString& folder) {
    const QString zip = folder + "/journal.zip";
    data::backUpJournal(home.folder(), zip, "2.10");
    return zip;
}

// A zip holding a manifest that lists one entry as given, and the entry.
void writeZip(const QString& path, const QString& name, const QByteArray& bytes,
              const QByteArray& manifest) {
    data::ZipWriter zip(path);
    zip.add(name, bytes);
    zip.add("manifest.json", manifest);
    zip.commit();
}

// Size and checksum come from the bytes passed here, not from the entry in the zip. A test can
// therefore describe an entry truthfully, to leave another fault as the only one, or pass other
// bytes to make the checksum wrong.
QByteArray manifestFor(const QString& name, const QByteArray& bytes) {
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return QString(R"({"program":"Kelvara","version":"2.10","files":[{"name":"%1","size":%2,)"
                   R"("sha256":"%3","records":-1}]})")
        .arg(name)
        .arg(bytes.size())
        .arg(QString::fromLatin1(hash))
        .toUtf8();
}

} // namespace

class JournalBackupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so every backup here is
    // taken at 10:30:05 on 22 December 2026.
    void init() {
        data::Clock::set([] { return taken; });
    }
    // Also runs after a failed test, so the fixed time does not leak into later ones.
    void cleanup() { data::Clock::set({}); }

    void restoreOnAFreshHomeGivesTheSameJournal() {
        test::HomeFixture home;
        home.takeOver();
        home.addHunts(25, 3);
        QFile config(home.folder().configFile());
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The byte E9 on its own is not valid UTF-8, so the file survives only if it is copied as
        // bytes and never passed through text.
        config.write("PATH=dbf;C:\\Users\\Jos\xe9\r\n");
        config.close();
        const test::ScratchDir out;
        const QString zip = backedUp(home, out.path());
        const data::BackupManifest manifest = data::checkBackup(zip);
        QCOMPARE(manifest.created, taken);
        bool counted = false;
        // The flag starts false, so a manifest without the hunts table fails just as a wrong count
        // does. The 25 includes the 3 hunts marked as deleted.
        for (const auto& e : manifest.entries)
            if (e.name == "dbf/hunts.dbf")
                counted = e.records == 25;
        QVERIFY(counted);

        test::HomeFixture fresh;
        fresh.takeOver();
        // Taken before the restore, as the replaced tables are compared with it afterwards.
        const auto before = journalOf(fresh);
        const QString kept = data::restoreJournal(fresh.folder(), zip);
        QCOMPARE(journalOf(fresh), journalOf(home));
        QVERIFY(journalOf(fresh).contains("config.fpw"));
        // The folder's name is the fixed time: 10:30:05 becomes 103005.
        QVERIFY(kept.endsWith("backup/2026-12-22-103005"));
        QCOMPARE(bytesOf(kept + "/hunts.dbf"), before.value("hunts.dbf"));
        // The working folder must not outlive a successful restore.
        QVERIFY(!QDir(fresh.home() + "/.restore").exists());
    }

    void photosTravelWithTheJournal() {
        test::HomeFixture home;
        home.takeOver();
        QVERIFY(QDir().mkpath(home.home() + "/pictures"));
        const QMap<QString, QByteArray> photos{{"_KEY000001.jpg", "jpeg bytes"},
                                               {"_KEY000002.png", "png bytes"}};
        for (auto it = photos.begin(); it != photos.end(); ++it) {
            QFile file(home.home() + "/pictures/" + it.key());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
        const test::ScratchDir out;
        const QString zip = backedUp(home, out.path());

        test::HomeFixture fresh;
        fresh.takeOver();
        QVERIFY(QDir().mkpath(fresh.home() + "/pictures"));
        // This picture is not in the backup. The restore must take it out of pictures/, yet keep
        // it with the other replaced files.
        QFile old(fresh.home() + "/pictures/_OLD000001.jpg");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        const QString kept = data::restoreJournal(fresh.folder(), zip);
        // Both lists are sorted by name, so they match only if pictures/ holds exactly the photos
        // backed up.
        QCOMPARE(QDir(fresh.home() + "/pictures").entryList(QDir::Files), photos.keys());
        for (auto it = photos.begin(); it != photos.end(); ++it)
            QCOMPARE(bytesOf(fresh.home() + "/pictures/" + it.key()), it.value());
        QVERIFY(QFile::exists(kept + "/_OLD000001.jpg"));
    }

    void badBackupsChangeNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QString>("message");
        const QByteArray bytes = "table bytes";
        // In the rows about names, the manifest gives the entry's true size and checksum, so the
        // name is the one thing left to refuse.
        QTest::newRow("climbing name")
            << "../evil.dbf" << manifestFor("../evil.dbf", bytes) << "names the file";
        QTest::newRow("absolute name")
            << "/tmp/evil.dbf" << manifestFor("/tmp/evil.dbf", bytes) << "names the file";
        QTest::newRow("sub-folder")
            << "dbf/x/evil.dbf" << manifestFor("dbf/x/evil.dbf", bytes) << "names the file";
        // It starts with a folder that backups do use, so looking at the start of the name is not
        // enough.
        QTest::newRow("picture climbing out")
            << "pictures/../x.jpg" << manifestFor("pictures/../x.jpg", bytes) << "names the file";
        QTest::newRow("picture of another kind")
            << "pictures/x.exe" << manifestFor("pictures/x.exe", bytes) << "names the file";
        QTest::newRow("not listed")
            << "dbf/extra.dbf" << manifestFor("dbf/other.dbf", bytes) << "does not list";
        // "table bytes" and "other bytes" are both 11 bytes long, so the sizes agree and the
        // checksum alone tells them apart.
        QTest::newRow("checksum differs")
            << "dbf/hunts.dbf" << manifestFor("dbf/hunts.dbf", "other bytes") << "damaged";
        QTest::newRow("foreign manifest")
            << "dbf/hunts.dbf" << QByteArray("{\"program\":\"Other\"}") << "not written by Kelvara";
        QTest::newRow("manifest not JSON")
            << "dbf/hunts.dbf" << QByteArray("\x00\x01") << "not written by Kelvara";
    }
    void badBackupsChangeNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, manifest);
        QFETCH(QString, message);
        test::HomeFixture home;
        home.takeOver();
        const auto before = journalOf(home);
        const test::ScratchDir out;
        const QString zip = out.path() + "/bad.zip";
        writeZip(zip, name, "table bytes", manifest);
        try {
            data::restoreJournal(home.folder(), zip);
            // Reached only when the restore throws nothing.
            QFAIL("restored");
        } catch (const store::StoreError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
        QCOMPARE(journalOf(home), before);
        // No folder for replaced files means the backup was refused before anything was moved
        // aside.
        QVERIFY(!QDir(home.home() + "/backup").exists());
    }

    void linksAndForeignFilesAreRefused() {
        const test::ScratchDir out;
        QFile junk(out.path() + "/junk.zip");
        junk.open(QIODevice::WriteOnly);
        // These are the first four bytes of a real zip entry, so the file passes for a zip until
        // more of it is read.
        junk.write("PK\x03\x04 not really a zip");
        junk.close();
        QVERIFY_THROWS_EXCEPTION(store::StoreError, data::checkBackup(junk.fileName()));

        // Asked only here, so the check on the junk file has already run on machines without zip.
        if (QStandardPaths::findExecutable("zip").isEmpty())
            QSKIP("zip is not installed");
        QDir(out.path()).mkpath("dbf");
        QVERIFY(QFile::link("/etc/passwd", out.path() + "/dbf/hunts.dbf"));
        QFile manifest(out.path() + "/manifest.json");
        manifest.open(QIODevice::WriteOnly);
        // A link is stored in a zip with its target path as its contents. The manifest describes
        // those 11 bytes, so size and checksum match and the refusal has to come from the entry
        // being a link.
        manifest.write(manifestFor("dbf/hunts.dbf", "/etc/passwd"));
        manifest.close();
        QProcess zip;
        zip.setWorkingDirectory(out.path());
        // With -y the link itself is stored; without it zip would follow the link and store the
        // target's contents.
        zip.start("zip", {"-q", "-y", "link.zip", "dbf/hunts.dbf", "manifest.json"});
        QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
        try {
            data::checkBackup(out.path() + "/link.zip");
            QFAIL("link accepted");
        } catch (const store::StoreError& error) {
            QVERIFY2(error.message().contains("link"), qPrintable(error.message()));
        }
    }

    void aFailedBackupLeavesNoFile() {
        test::HomeFixture home;
        home.takeOver();
        const test::ScratchDir out;
        // The folder "missing" is never created, so the zip cannot be written there.
        const QString zip = out.path() + "/missing/journal.zip";
        QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                 data::backUpJournal(home.folder(), zip, "2.10"));
        QVERIFY(!QFile::exists(zip));
    }
};

KELVARA_TEST(JournalBackupTest);
#include "journalbackuptest.moc"
