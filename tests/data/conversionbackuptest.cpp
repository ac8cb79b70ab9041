/*
 * Checks what a conversion leaves behind: the backup of the old files, the list of values that
 * changed, and the state after a kill half-way. Each test builds a home, puts a new hunts table in
 * convert/ and runs the conversion, then reads back the live table, the backup folder and
 * conversion.txt. init() fixes the clock, so the backup folder's name is known beforehand. Tables
 * opened by a test are closed before the conversion runs, which is what the inner blocks are for.
 */
#include "common/entrychangekill.h"
#include "common/testregistry.h"
#include "data/backupfolder.h"
#include "data/clock.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/windows1252text.h"
#include "homefixture.h"
#include "store/codepage.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kelvara;
using kelvara::test::HomeFixture;

namespace {

const QDateTime convertedAt(QDate(2026, 3, 14), QTime(9, 26, 53));
// The folder name is convertedAt written out: 14 March 2026, 09:26:53.
const QString backupName = "backup/2026-03-14-092653";

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Overwrites the start of a file in place, as a table write does.
void writeInPlace(const QString& path, const QByteArray& bytes) {
    // ReadWrite does not truncate, so bytes past the new ones stay: "new" over "old notes" gives
    // "new notes".
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Marks a table file as written in another code page (header byte 29).
void setCodePageMark(const QString& dbf, char mark) {
    QFile file(dbf);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(29));
    file.write(&mark, 1);
}

// A live hunts table in code page 437: its bytes are stored through Windows-1252 and the mark is
// changed afterwards, so the same bytes read as box drawing, shades and accents.
void writeCp437Hunts(const HomeFixture& home) {
    {
        // The block closes the table before setCodePageMark() changes its header from outside.
        auto hunts = store::Table::open(home.dbf("hunts.dbf"), store::OpenMode::Exclusive);
        const auto cp1252 = [](const char* bytes) {
            return store::CodePage::windows1252().decode(QByteArrayView(bytes));
        };
        hunts->append();
        hunts->replace("huntkey", "_CP4370001");
        hunts->replace("qty", 1);
        // In code page 437 these bytes are a box corner, two lines, a corner, an upright line and
        // a degree sign.
        hunts->replace("details", cp1252("\xDA\xC4\xC4\xBF Ridge \xB3 5\xF8"));
        hunts->replace("detailstr", cp1252("\xB0\xB1\xB2 \xE0"));
        hunts->append();
        hunts->replace("huntkey", "_CP4370002");
        hunts->replace("qty", 1);
        // 0x82 is é in code page 437 but a low quotation mark in Windows-1252, so a byte copy
        // would show here.
        hunts->replace("details", cp1252("Caf\x82"));
    }
    setCodePageMark(home.dbf("hunts.dbf"), 0x01);
}

// The table is empty: it brings only the layout, and the records come from the live table.
void placeNewHunts(const HomeFixture& home) {
    QDir().mkpath(home.convert());
    store::Table::create(home.convert("hunts.dbf"), data::schemaOf("hunts").fields);
}

// The database lives only for this call, so the tests can open the tables themselves afterwards.
data::ConversionOutcome convert(const HomeFixture& home) {
    data::Database db(home.folder());
    db.open();
    data::ConversionListener silent;
    return data::Conversion(db).run(silent);
}

} // namespace

// The conversion keeps the hunter's way back and never empties a value without a word.
class ConversionBackupTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Qt Test calls init() and cleanup() around every test function, so the fixed time does
        // not outlast a test.
        data::Clock::set([] { return convertedAt; });
    }
    void cleanup() { data::Clock::set({}); }

    void nearestCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("carried");
        const auto u = [](const char* utf8) { return QString::fromUtf8(utf8); };
        QTest::newRow("Windows-1252 unchanged") << u("Café € ‚ ÿ") << u("Café € ‚ ÿ");
        // Corners and crossings become +, level lines - and upright lines |, for single and double
        // lines alike.
        QTest::newRow("box corners and lines") << u("╔═╗║╚╝┼") << u("+-+|+++");
        QTest::newRow("shades and blocks") << u("░▒▓█▄") << u("#####");
        // ź, ō and ă lose their marks, ó is in Windows-1252 and stays, and Ł, which does not
        // decompose into L and a mark, becomes ?.
        QTest::newRow("marks the code page lacks") << u("Łódź ō ă") << u("?ódz o a");
        // One character may become two, so the carried text can be longer than the original.
        QTest::newRow("ligature and full width") << u("ﬁＡ") << u("fiA");
        QTest::newRow("signs of the DOS code pages") << u("≤≥≈∙−") << u("<=>=~·-");
        // The emoji is two UTF-16 units but gives a single ?, so surrogate pairs must be taken
        // together.
        QTest::newRow("no equivalent, one ? per character") << u("αΩ😀") << u("???");
    }
    void nearestCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, carried);
        QCOMPARE(data::nearestWindows1252(text), carried);
    }

    void otherCodePageIsCarriedByCharacter() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        writeCp437Hunts(home);
        // All three files of the table are read before the conversion, to compare with the backup.
        QMap<QString, QByteArray> before;
        for (const char* file : {"hunts.dbf", "hunts.fpt", "hunts.cdx"})
            before[file] = readFile(home.dbf(file));
        placeNewHunts(home);
        const data::ConversionOutcome outcome = convert(home);

        auto hunts = store::Table::open(home.dbf("hunts.dbf"));
        hunts->goTop();
        QCOMPARE(hunts->text("details"), QString::fromUtf8("+--+ Ridge | 5\u00b0"));
        // The three shades become #, and 0xE0, an alpha in code page 437, has no equivalent.
        QCOMPARE(hunts->text("detailstr"), QString("### ?"));
        hunts->skip();
        QCOMPARE(hunts->text("details"), QString::fromUtf8("Caf\u00e9"));

        const QString backup = home.home() + "/" + backupName;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(readFile(backup + "/" + it.key()) == it.value(), qPrintable(it.key()));
        // The two changed values are details and detailstr of the first record; the é of the
        // second is carried exactly and does not count.
        QCOMPARE(outcome.changed, 2);
        QCOMPARE(outcome.changeList, backup + "/conversion.txt");
        const QString list = QString::fromUtf8(readFile(outcome.changeList));
        // The list has to show the record's key, the field, and the text both before and after.
        for (const QString& part :
             {QString("hunts"), QString("_CP4370001"), QString("details"), QString("detailstr"),
              QString::fromUtf8("\u250c\u2500\u2500\u2510 Ridge \u2502 5\u00b0"),
              QString::fromUtf8("+--+ Ridge | 5\u00b0"),
              QString::fromUtf8("\u2591\u2592\u2593 \u03b1"), QString("### ?")})
            QVERIFY2(list.contains(part), qPrintable(part));
        QVERIFY(!list.contains("_CP4370002"));
    }

    // A value the new layout cannot hold at all is left empty, and listed.
    void emptiedValueIsListed() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        home.addHunts(1);
        {
            auto hunts = store::Table::open(home.dbf("hunts.dbf"), store::OpenMode::Exclusive);
            hunts->goTop();
            hunts->replace("qty", 1234);
        }
        QDir().mkpath(home.convert());
        // A copy, so that the shared schema keeps its own length for qty.
        store::FieldList narrower = data::schemaOf("hunts").fields;
        for (auto& field : narrower)
            if (field.name == "qty")
                field.length = 2;
        store::Table::create(home.convert("hunts.dbf"), narrower);
        const data::ConversionOutcome outcome = convert(home);
        QCOMPARE(outcome.changed, 1);
        const QString list = QString::fromUtf8(readFile(outcome.changeList));
        QVERIFY2(list.contains("qty") && list.contains("1234"), qPrintable(list));
        auto hunts = store::Table::open(home.dbf("hunts.dbf"));
        hunts->goTop();
        // Only the field that does not fit is lost; the rest of the record is carried.
        QCOMPARE(hunts->text("details"), QString("Hunt number 0"));
    }

    // A kept file may share its bytes with the live one, which is sound only while the live one is
    // replaced by a rename; a live file that stays is unshared before anything writes to it.
    void keptFileKeepsTheOldBytes() {
        HomeFixture home;
        QDir().mkpath(home.dbf());
        data::BackupFolder backup(home.folder());
        const QString replaced = home.dbf("hunts.dbf");
        writeFile(replaced, "old hunts");
        backup.keep(replaced);
        writeFile(replaced + ".kvnew", "new hunts");
        // QFile::rename() does not overwrite, so the old name is removed first. The name then
        // stands for a new file, and the kept one still has the old bytes.
        QVERIFY(QFile::remove(replaced) && QFile::rename(replaced + ".kvnew", replaced));
        QCOMPARE(readFile(home.home() + "/" + backupName + "/hunts.dbf"), QByteArray("old hunts"));

        const QString stays = home.dbf("notes.dbf");
        writeFile(stays, "old notes");
        backup.keep(stays);
        // Has to come before the write: writing in place to a shared file would change the kept
        // copy too.
        backup.unshare(stays);
        writeInPlace(stays, "new");
        QCOMPARE(readFile(home.home() + "/" + backupName + "/notes.dbf"), QByteArray("old notes"));
        QCOMPARE(readFile(stays), QByteArray("new notes"));
    }

    // Killed after the converted table went into place, before the new version's table left
    // convert/, the conversion is not run again: the backup keeps the table as it was before.
    void aConversionKilledBeforeItClearsConvertIsNotRunAgain() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        home.addHunts(5, 1);
        const QByteArray original = readFile(home.dbf("hunts.dbf"));
        placeNewHunts(home);
        // The new table was placed before the fork and is not counted, so the first matching call
        // is the one that takes it out of convert/. The child is killed on entering it, with the
        // file still there.
        const test::EntryChangeKill conversion([&home] { convert(home); }, "convert/hunts.dbf");
        QVERIFY(conversion.killAt(1));
        QVERIFY(QFileInfo::exists(home.convert("hunts.dbf")));
        QVERIFY(readFile(home.dbf("hunts.dbf")) != original);
        // The next start, in this process: it has to finish the clearing without converting the
        // converted table again.
        convert(home);
        QVERIFY(!QFileInfo::exists(home.convert("hunts.dbf")));
        // Five hunts were added, one of them deleted.
        QCOMPARE(store::Table::open(home.dbf("hunts.dbf"))->recordCount(), 4);
        const QDir backups(home.home() + "/backup");
        // Looks through every backup folder, so a second backup under another name would be found
        // as well.
        QStringList kept;
        for (const QString& folder : backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(backups.filePath(folder + "/hunts.dbf")))
                kept << folder;
        QCOMPARE(kept, QStringList{QFileInfo(backupName).fileName()});
        QCOMPARE(readFile(backups.filePath(kept.first() + "/hunts.dbf")), original);
    }

    void exactConversionListsNothing() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        // Taking over the installation makes no backup, so the one found below comes from this
        // conversion.
        QVERIFY(!QDir(home.home() + "/backup").exists());
        home.addHunts(3);
        const QByteArray live = readFile(home.dbf("hunts.dbf"));
        placeNewHunts(home);
        const data::ConversionOutcome outcome = convert(home);
        QCOMPARE(outcome.changed, 0);
        QVERIFY(outcome.changeList.isEmpty());
        // The backup is made even when no value changes; only the list is left out.
        QCOMPARE(readFile(home.home() + "/" + backupName + "/hunts.dbf"), live);
        QVERIFY(!QFile::exists(home.home() + "/" + backupName + "/conversion.txt"));
    }
};

KELVARA_TEST(ConversionBackupTest);
#include "conversionbackuptest.moc"
