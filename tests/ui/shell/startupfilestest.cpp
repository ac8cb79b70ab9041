/*
 * Runs start-up on home folders holding odd, leftover or damaged files, and checks what is
 * repaired, what is moved to backup/ and what the user is told. Most tests call prepareHome(),
 * spoil one thing, then run ui::Startup with --home pointing there. start() is used where start-up
 * should succeed and the open tables are looked at afterwards; run() is used where the exit status
 * matters. The number of prompts is part of the result: silent repairs show none, and reported
 * trouble shows exactly one.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "data/initialtables.h"
#include "data/schema.h"
#include "data/settings.h"
#include "data/startuprecords.h"
#include "scriptedprompts.h"
#include "store/codepage.h"
#include "store/table.h"
#include "ui/shell/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

using namespace kelvara;

namespace {

// A home that has been started before: its tables taken over and indexed, the hunter recorded,
// so that start-up opens no window of its own.
void prepareHome(const test::ScratchDir& dir) {
    const data::HomeFolder folder(dir.path());
    data::takeOverInstallation(folder);
    // Opened after the installation has been taken over, since that step provides the tables. The
    // database is local, so it is gone before a test starts the program on the same folder.
    data::Database db(folder);
    data::ensureHuntersRecord(db, data::Settings(dir.path()));
}

QStringList homeArgs(const test::ScratchDir& dir) {
    return {"--home", dir.path()};
}

// Makes no folders, so the target folder must exist. A failed QVERIFY marks the test as failed but
// leaves only this helper; the test itself runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One hunt whose memo reads as box drawing, in a hunts table marked as code page 437.
void writeCp437Hunt(const test::ScratchDir& dir) {
    {
        // The inner block closes the table before its header is changed below, so the table cannot
        // write over that change.
        auto hunts = store::Table::open(dir.file("dbf/hunts.dbf"), store::OpenMode::Exclusive);
        hunts->append();
        hunts->replace("huntkey", "_CP4370001");
        // The three bytes are a box corner, a line and another corner in code page 437. Decoding
        // them as Windows-1252 gives the characters that the table stores as these same bytes.
        hunts->replace("details", store::CodePage::windows1252().decode("\xDA\xC4\xBF"));
    }
    QFile file(dir.file("dbf/hunts.dbf"));
    // Byte 29 of a DBF header, counted from 0, names the table's code page, and the value 1 means
    // 437. The stored text stays as it is; only its meaning changes.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(29));
    file.write("\x01", 1);
}

// mcheck holds a true for a table that was rebuilt, so one true is enough.
bool rebuiltAny(const data::AppVars& vars) {
    for (bool built : vars.mcheck)
        if (built)
            return true;
    return false;
}

// A configuration line as the program writes it: filled with blanks to 254 bytes, then CR and LF,
// 256 in all. TALK=OFF has 8 characters and gets 246 blanks.
QByteArray padded(const QByteArray& line) {
    return line.leftJustified(254, ' ') + "\r\n";
}

} // namespace

// Start-up with the files a hunter's machine may hold: strange bytes, leftovers, damage.
class StartupFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so the prompt counts below start from nothing.
    void init() { prompts_ = &test::ScriptedPrompts::install(); }

    void accentedConfigurationIsMerged() {
        test::ScratchDir dir;
        prepareHome(dir);
        // The byte E9 is é in Windows-1252 but is not valid UTF-8 here. It has to come through the
        // merge unchanged.
        writeFile(dir.file("config.fpw"), "PATH=dbf;Jos\xE9\r\n");
        writeFile(dir.file("convert/config.fpw"), "PATH=dbf\r\nTALK=OFF\r\n");
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        QCOMPARE(prompts_->shown().size(), 0u);
        // PATH stands in both files and the home's own value wins. TALK is found only in the file
        // from convert/ and is added after it.
        QCOMPARE(readFile(dir.file("config.fpw")), padded("PATH=dbf;Jos\xE9") + padded("TALK=OFF"));
        QVERIFY(!QFile::exists(dir.file("convert/config.fpw")));
    }

    void unreadableConfigurationIsToldOnce() {
        test::ScratchDir dir;
        prepareHome(dir);
        // A folder in place of the file, so it can be neither read nor written.
        QDir().mkpath(dir.file("config.fpw"));
        writeFile(dir.file("convert/config.fpw"), "PATH=dbf\r\n");
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        QCOMPARE(prompts_->shown().size(), 1u);
        QVERIFY(prompts_->last().text.contains(QDir::toNativeSeparators(dir.file("config.fpw"))));
        // The merge did not happen, so its source must stay where it is and not be lost.
        QVERIFY(QFile::exists(dir.file("convert/config.fpw")));
        // The trouble is reported, but start-up goes on and opens the tables.
        QVERIFY(startup.context().db.isOpen("hunts"));
    }

    void changedValuesAreToldOnce_data() {
        QTest::addColumn<bool>("exact");
        QTest::newRow("a memo in code page 437") << false;
        QTest::newRow("every value exact") << true;
    }
    void changedValuesAreToldOnce() {
        QFETCH(bool, exact);
        test::ScratchDir dir;
        prepareHome(dir);
        // The failing row differs from the other in this step alone. Both go through the same
        // conversion below.
        if (!exact)
            writeCp437Hunt(dir);
        // An empty hunts table waiting in convert/ for start-up to take in. It has no records, so
        // the one inexact value must come from the home's own table.
        store::Table::create(dir.file("convert/hunts.dbf"), data::schemaOf("hunts").fields);
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        // With every value exact the user is told nothing, and there is no list to look for.
        if (exact) {
            QCOMPARE(prompts_->shown().size(), 0u);
            return;
        }
        QCOMPARE(prompts_->shown().size(), 1u);
        const QString text = prompts_->last().text;
        QVERIFY2(text.startsWith("1 value could not be carried exactly"), qPrintable(text));
        const QDir backups(dir.file("backup"));
        // Exactly one folder is expected in backup/, so its name need not be known. The list
        // inside it must be the one the message points to.
        const QStringList made = backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(made.size(), 1);
        const QString list = backups.filePath(made.first() + "/conversion.txt");
        QVERIFY2(text.contains(QDir::toNativeSeparators(list)), qPrintable(text));
    }

    // A table gone from dbf/ is made once from its layout; its leftovers go into the backup.
    void missingTableIsMadeOnce_data() {
        QTest::addColumn<QStringList>("removed");
        QTest::newRow("whole table") << QStringList{"notes.dbf", "notes.fpt", "notes.cdx"};
        QTest::newRow("only the .dbf") << QStringList{"notes.dbf"};
    }
    void missingTableIsMadeOnce() {
        QFETCH(QStringList, removed);
        test::ScratchDir dir;
        prepareHome(dir);
        for (const QString& file : removed)
            QVERIFY(QFile::remove(dir.file("dbf/" + file)));
        {
            // The first start makes the table. It is shut down and destroyed before the second
            // begins, so that the home is free again.
            ui::Startup first(homeArgs(dir));
            QVERIFY(first.start());
            QVERIFY(first.context().db.isOpen("notes"));
            first.shutdown();
        }
        ui::Startup second(homeArgs(dir));
        QVERIFY(second.start());
        // The second start must find everything in order. A rebuild here would mean that the first
        // had left the table unfinished.
        QVERIFY(!rebuiltAny(second.context().vars));
        QVERIFY(second.context().db.isOpen("notes"));
        // Removing only the .dbf leaves the .fpt and .cdx behind, and these go to backup/. With
        // all three removed nothing is left to keep, so no backup folder is made.
        QCOMPARE(QDir(dir.file("backup")).exists(), removed.size() == 1);
        QCOMPARE(prompts_->shown().size(), 0u);
    }

    void emptyTagListIsRebuilt_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("zero length") << QByteArray();
        QTest::newRow("random bytes") << QByteArray::fromHex("8f00d3a1ff0012cc9e");
        // This row and the next have a whole first line and a whole first entry, so a check of the
        // beginning alone would take them as good.
        QTest::newRow("cut inside a tag's name")
            << QByteArray("kelvara-tags 1\nhunts\thuntkey\nhun");
        QTest::newRow("cut inside a key")
            << QByteArray("kelvara-tags 1\nhunts\thuntkey\nhunts2\tlock");
    }
    void emptyTagListIsRebuilt() {
        QFETCH(QByteArray, contents);
        test::ScratchDir dir;
        prepareHome(dir);
        // The check on remove() proves that hunts had a tag list before it is replaced by the
        // damaged one.
        QVERIFY(QFile::remove(dir.file("dbf/hunts.cdx")));
        writeFile(dir.file("dbf/hunts.cdx"), contents);
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        QVERIFY(rebuiltAny(startup.context().vars));
        QCOMPARE(prompts_->shown().size(), 0u);
        // The rebuilt list must hold as many tags as the layout names, not just the one that could
        // still be read.
        QCOMPARE(startup.context().db.table("hunts").tags().size(),
                 data::schemaOf("hunts").tags.size());
    }

    // A home that cannot take the lock file is named, and the program ends with status 1.
    void unwritableHomeIsNamed() {
        test::ScratchDir dir;
        // A plain file where a parent folder should be: the home below it cannot be made, whatever
        // the user's permissions are.
        writeFile(dir.file("plain"), "not a folder");
        ui::Startup startup({"--home", dir.file("plain/home")});
        QCOMPARE(startup.run(), 1);
        QCOMPARE(prompts_->shown().size(), 1u);
        const QString text = prompts_->last().text;
        // The message must name both the home that was asked for and the file that stands in its
        // way.
        QVERIFY2(text.contains(QDir::toNativeSeparators(dir.file("plain/home"))) &&
                     text.contains(QDir::toNativeSeparators(dir.file("plain")) + " is a file"),
                 qPrintable(text));
    }

    // A hunt check mark that is not whole is moved into backup/ and named; the start goes on.
    void damagedHuntCheckMarkIsSetAside() {
        test::ScratchDir dir;
        prepareHome(dir);
        // JSON cut off inside a string, as an interrupted write would leave it.
        writeFile(dir.file("huntcheck.pending"), "{\"hunt\": \"K0000");
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        QVERIFY(!QFileInfo::exists(dir.file("huntcheck.pending")));
        QCOMPARE(prompts_->shown().size(), 1u);
        const QString text = prompts_->last().text;
        QVERIFY2(text.contains("huntcheck.pending is damaged") &&
                     text.contains(QDir::toNativeSeparators(dir.file("backup/"))),
                 qPrintable(text));
    }

    // A lock file that is no file (a folder, a FIFO) is named, and the program ends with
    // status 1 rather than taking it for a running copy or waiting on it.
    void lockThatIsNoFileIsNamed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::newRow("folder") << "folder"
                                << "is a folder";
        QTest::newRow("FIFO") << "fifo"
                              << "is a FIFO";
    }
    void lockThatIsNoFileIsNamed() {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        test::ScratchDir dir;
        const QString lock = dir.file("kelvara.lock");
        // The two kinds go wrong differently: a folder cannot be opened as a file, while opening a
        // FIFO can block until another process opens its other end.
        if (kind == "folder")
            QVERIFY(QDir().mkdir(lock));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        ui::Startup startup(homeArgs(dir));
        QCOMPARE(startup.run(), 1);
        QCOMPARE(prompts_->shown().size(), 1u);
        const QString text = prompts_->last().text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(lock) + " " + fault), qPrintable(text));
        // Without the lock, start-up must end before it creates anything in the home.
        QVERIFY(!QFileInfo::exists(dir.file("dbf")));
    }

    void homeOptionWithoutFolderIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("empty folder") << QStringList{"--home", ""};
        QTest::newRow("no folder") << QStringList{"--home"};
    }
    void homeOptionWithoutFolderIsRefused() {
        QFETCH(QStringList, args);
        ui::Startup startup(args);
        QCOMPARE(startup.run(), 1);
        QCOMPARE(prompts_->shown().size(), 1u);
        QVERIFY(prompts_->last().text.contains("--home"));
        // A missing or empty folder must not fall back to the current directory; a lock file there
        // would show that it had.
        QVERIFY(!QFile::exists(QDir::current().filePath("kelvara.lock")));
    }

private:
    // Set anew by init() before each test and never deleted here.
    test::ScriptedPrompts* prompts_ = nullptr;
};

KELVARA_TEST(StartupFilesTest);
#include "startupfilestest.moc"
