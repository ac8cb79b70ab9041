/*
 * Restores a journal from a zip into throwaway homes and checks that a home ends with its old
 * files or the zip's, byte for byte. journalOf takes a snapshot of a home before
 * data::restoreJournal runs and another after it, and comparing the two tells what the restore
 * did. Good zips come from data::backUpJournal, bad ones from writeListedZip or a manifest written
 * by hand. A refusal has to arrive as a store::StoreError whose text gives the reason, so a
 * restore that fails on other grounds does not pass for one.
 */
#include "common/entrychangekill.h"
#include "common/smalldisk.h"
#include "common/testregistry.h"
#include "data/clock.h"
#include "data/journalbackup.h"
#include "data/ziparchive.h"
#include "homefixture.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <functional>

using namespace kelvara;

namespace {

const QDateTime taken(QDate(2026, 12, 23), QTime(9, 15, 0));

// A file that cannot be opened reads as empty bytes, which then differ from any content the caller
// expects to find.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// WriteOnly empties a file that already exists. QVERIFY returns from this helper alone: after a
// failed open the test counts as failed, but its caller runs on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The journal of a home: config.fpw and the files of dbf/, by name.
QMap<QString, QByteArray> journalOf(const QString& home) {
    // Two snapshots are equal only if they hold the same names with the same bytes, so a file
    // lost, added or changed shows up alike.
    QMap<QString, QByteArray> files;
    if (QFile::exists(home + "/config.fpw"))
        files.insert("config.fpw", bytesOf(home + "/config.fpw"));
    // Keyed by the bare name, without dbf/, so that a snapshot can be compared with keptFiles,
    // which reads one flat folder.
    for (const QString& name : test::HomeFixture::files(home + "/dbf"))
        files.insert(name, bytesOf(home + "/dbf/" + name));
    return files;
}

// The files of the one backup folder a restore made.
QMap<QString, QByteArray> keptFiles(const QString& home) {
    QMap<QString, QByteArray> files;
    const QDir backup(home + "/backup");
    const QStringList folders = backup.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // With no backup folder, or with two, the map stays empty. It then cannot equal the snapshot
    // of a home that has tables, and the caller's comparison fails.
    if (folders.size() != 1)
        return files;
    for (const QString& name : test::HomeFixture::files(backup.filePath(folders.first())))
        files.insert(name, bytesOf(backup.filePath(folders.first() + "/" + name)));
    return files;
}

// The target is removed first so that nothing from an earlier round survives in it. The "/." makes
// cp copy what the folder holds, hidden entries included, instead of putting the folder itself
// inside the target.
void copyHome(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    QCOMPARE(QProcess::execute("cp", {"-a", from + "/.", to}), 0);
}

QString sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A zip with a manifest that lists every entry truly: its size and checksum.
void writeListedZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries) {
    QJsonArray files;
    data::ZipWriter zip(path);
    for (const auto& [name, bytes] : entries) {
        files.append(QJsonObject{{"name", name},
                                 {"size", double(bytes.size())},
                                 {"sha256", sha256(bytes)},
                                 {"records", -1}});
        zip.add(name, bytes);
    }
    const QJsonObject manifest{{"program", "Kelvara"}, {"version", "2.10"}, {"files", files}};
    // The manifest goes in last, because its list is complete only once the loop has added the
    // entries. It does not list itself.
    zip.add("manifest.json", QJsonDocument(manifest).toJson());
    zip.commit();
}

// A hostile zip for a home, written to the path.
using ZipMaker = std::function<void(const test::HomeFixture& home, const QString& path)>;

} // namespace

// Lets a ZipMaker be a column of a data table, for addColumn and QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(ZipMaker)

class JournalRestoreTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each of its data rows, and cleanup
    // afterwards even if the test failed, so the clock stands at the same time for them all.
    void init() {
        data::Clock::set([] { return taken; });
    }
    void cleanup() { data::Clock::set({}); }

    // Killed at each step that changes a folder's entries, the restore leaves the old journal or
    // the new one, whole, once the next start has finished what it left; the new one always
    // with the old one kept in backup/.
    void aRestoreKilledAtAnyStepLeavesTheOldOrTheNewJournal() {
        test::HomeFixture source;
        source.takeOver();
        // 25 hunts here against 7 in the target make the two journals differ, so that what a
        // killed restore leaves can be told as old or new.
        source.addHunts(25, 3);
        const test::ScratchDir out;
        const QString zip = out.file("journal.zip");
        data::backUpJournal(source.folder(), zip, "2.10");
        test::HomeFixture target;
        target.takeOver();
        target.addHunts(7);
        const auto before = journalOf(target.home());
        const auto after = journalOf(source.home());
        const QString home = out.file("home");
        const test::EntryChangeKill restore(
            [&] { data::restoreJournal(data::HomeFolder(home), zip); });
        // The first run is not killed. It gives the number of steps for the loop below and proves
        // that a complete restore turns the target's journal into the source's.
        copyHome(target.home(), home);
        const int steps = restore.count();
        QCOMPARE(journalOf(home), after);
        // Guards the test itself: if the count missed most of the changes, the loop would pass
        // after trying very little.
        QVERIFY2(steps > 20, qPrintable(QString::number(steps)));
        int killedNew = 0;
        for (int n = 1; n <= steps; ++n) {
            // Each round needs a fresh copy of the old home, since the round before may have left
            // the new journal in place.
            copyHome(target.home(), home);
            QVERIFY(restore.killAt(n));
            // Stands for the next start of the program. It has to come before the snapshot, as a
            // kill may leave the home between the two journals.
            data::finishInterruptedRestore(data::HomeFolder(home));
            const auto found = journalOf(home);
            const QString step = QStringLiteral("killed at step %1 of %2").arg(n).arg(steps);
            QVERIFY2(found == before || found == after, qPrintable(step));
            QVERIFY2(!QFileInfo::exists(home + "/.restore"), qPrintable(step));
            if (found == after) {
                QVERIFY2(keptFiles(home) == before, qPrintable(step));
                ++killedNew;
            }
        }
        // Both outcomes must occur. A killedNew of 0 would mean that no kill left the new journal,
        // and one equal to steps that none left the old; either way half of the promise would go
        // untested.
        QVERIFY(killedNew > 0 && killedNew < steps);
    }

    // A work folder that is not a plain folder of the home is refused, and a link inside a plain
    // one is removed as a link: what a link points at is never touched.
    void theWorkFolderIsNeverFollowedThroughALink_data() {
        QTest::addColumn<QString>("standing");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a link to a folder outside the home") << "link" << true;
        QTest::newRow("a file") << "file" << true;
        QTest::newRow("a folder with a link inside") << "link inside" << false;
    }
    void theWorkFolderIsNeverFollowedThroughALink() {
        QFETCH(QString, standing);
        QFETCH(bool, refused);
        test::HomeFixture home;
        home.takeOver();
        const test::ScratchDir out;
        const QString zip = out.file("journal.zip");
        data::backUpJournal(home.folder(), zip, "2.10");
        // A folder outside the home, whose one file would be lost or changed if the restore went
        // through the link.
        const test::ScratchDir outside;
        writeBytes(outside.file("precious.txt"), "years of notes");
        const QString work = home.home() + "/.restore";
        // Three things can stand at .restore: a link to the outside folder, a plain file, or a
        // real folder whose entry dbf is such a link.
        if (standing == "link")
            QVERIFY(QFile::link(outside.path(), work));
        else if (standing == "file")
            writeBytes(work, "not a folder");
        else
            QVERIFY(QDir(home.home()).mkpath(".restore") &&
                    QFile::link(outside.path(), work + "/dbf"));
        // The zip was made from this same home, so a restore that succeeds leaves the same journal
        // as one that is refused. That is why one comparison at the end serves all rows.
        const auto before = journalOf(home.home());
        try {
            data::restoreJournal(home.folder(), zip);
            // Reached only if the restore did not throw, which is wrong for the rows marked
            // refused. For the remaining row the work folder must be gone, link and all.
            QVERIFY(!refused);
            QVERIFY(!QFileInfo::exists(work));
        } catch (const store::StoreError& error) {
            QVERIFY2(refused && error.message().contains(".restore") &&
                         error.message().contains("not a plain folder"),
                     qPrintable(error.message()));
            // The next start meets the same entry at .restore and has to refuse it too, instead of
            // clearing it away as its own leftovers.
            QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                     data::finishInterruptedRestore(home.folder()));
        }
        QCOMPARE(bytesOf(outside.file("precious.txt")), QByteArray("years of notes"));
        QCOMPARE(journalOf(home.home()), before);
    }

    // A journal that the disk has no room for is refused before the disk is filled with it.
    void aJournalTooLargeForTheDiskIsRefusedAtOnce() {
        test::SmallDisk disk(2048);
        KELVARA_REQUIRE_SMALL_DISK(disk);
        const QString home = disk.file("home");
        QDir().mkpath(home + "/dbf");
        writeBytes(home + "/dbf/hunts.dbf", "the hunter's own");
        const test::ScratchDir out;
        const QString zip = out.file("large.zip");
        // 3 << 20 is 3,145,728 bytes. Size and checksum are listed truly, so that room on the disk
        // is the only ground for a refusal, as the text "MB free" confirms below.
        writeListedZip(zip, {{"dbf/hunts.fpt", QByteArray(3 << 20, ' ')}});
        try {
            data::restoreJournal(data::HomeFolder(home), zip);
            QFAIL("restored");
        } catch (const store::StoreError& error) {
            QVERIFY2(error.message().contains("MB free"), qPrintable(error.message()));
        }
        // The bytes are no real table; they only need to be the same as before the attempt.
        QCOMPARE(bytesOf(home + "/dbf/hunts.dbf"), QByteArray("the hunter's own"));
        QVERIFY(!QFileInfo::exists(home + "/.restore"));
    }

    // The second column is a part of the expected error text, so that a row passes only when its
    // zip is refused for the reason it was built for.
    void hostileZipsAreRefused_data() {
        QTest::addColumn<ZipMaker>("make");
        QTest::addColumn<QString>("message");
        QTest::newRow("more entries than a journal has") << ZipMaker([](auto& home, auto& path) {
            QList<QPair<QString, QByteArray>> entries;
            // 60 one-byte files, dbf/t0.cdx to dbf/t59.cdx, and the real hunts.dbf make 61
            // entries.
            for (int i = 0; i < 60; ++i)
                entries.append({QStringLiteral("dbf/t%1.cdx").arg(i), "x"});
            entries.append({"dbf/hunts.dbf", bytesOf(home.dbf("hunts.dbf"))});
            writeListedZip(path, entries);
        }) << "more files than a journal";
        QTest::newRow("40,000 entries") << ZipMaker([](auto&, auto& path) {
            QList<QPair<QString, QByteArray>> entries;
            for (int i = 0; i < 40000; ++i)
                entries.append({QStringLiteral("dbf/t%1.cdx").arg(i), {}});
            writeListedZip(path, entries);
        }) << "more files than a journal";
        QTest::newRow("names that differ only in case") << ZipMaker([](auto& home, auto& path) {
            // Both entries carry the same good table, so only their names can be objected to.
            // Where file names ignore case, the second would overwrite the first.
            const QByteArray hunts = bytesOf(home.dbf("hunts.dbf"));
            writeListedZip(path, {{"dbf/hunts.dbf", hunts}, {"dbf/HUNTS.DBF", hunts}});
        }) << "differ only in case";
        QTest::newRow("a truncated table with its own checksum")
            << ZipMaker([](auto& home, auto& path) {
                   QByteArray hunts = bytesOf(home.dbf("hunts.dbf"));
                   // Cuts a third off the end: of 900 bytes, 600 would stay. writeListedZip then
                   // takes size and checksum from the shortened bytes, so both agree with the
                   // manifest and only a look into the table itself can tell that it is
                   // incomplete.
                   hunts.chop(hunts.size() / 3);
                   writeListedZip(path, {{"dbf/hunts.dbf", hunts},
                                         {"dbf/hunts.fpt", bytesOf(home.dbf("hunts.fpt"))}});
               })
            << "does not check";
        // The manifest is written by hand because writeListedZip would list the true size. Here an
        // entry of 5 bytes claims 5,000,000,000, more than 32 bits can hold, beside a correct
        // checksum.
        QTest::newRow("sizes beyond what a journal can be") << ZipMaker([](auto&, auto& path) {
            const QByteArray bytes = "small";
            data::ZipWriter zip(path);
            zip.add("dbf/hunts.dbf", bytes);
            const QString manifest =
                QString(R"({"program":"Kelvara","version":"2.10","files":[{"name":)"
                        R"("dbf/hunts.dbf","size":5000000000,"sha256":"%1","records":-1}]})")
                    .arg(sha256(bytes));
            zip.add("manifest.json", manifest.toUtf8());
            zip.commit();
        }) << "larger than a journal";
    }
    void hostileZipsAreRefused() {
        QFETCH(ZipMaker, make);
        QFETCH(QString, message);
        test::HomeFixture home;
        home.takeOver();
        home.addHunts(300);
        const auto before = journalOf(home.home());
        const test::ScratchDir out;
        const QString zip = out.file("hostile.zip");
        make(home, zip);
        try {
            data::restoreJournal(home.folder(), zip);
            // QFAIL returns from the test, so the checks after the catch block run only for a zip
            // that was refused.
            QFAIL("restored");
        } catch (const store::StoreError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
        // A refusal has to come before the home is changed: the journal is the same, no backup was
        // begun and no work folder is left.
        QCOMPARE(journalOf(home.home()), before);
        QVERIFY(!QFileInfo::exists(home.home() + "/backup"));
        QVERIFY(!QFileInfo::exists(home.home() + "/.restore"));
    }
};

KELVARA_TEST(JournalRestoreTest);
#include "journalrestoretest.moc"
