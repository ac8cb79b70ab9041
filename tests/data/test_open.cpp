/*
 * Runs data::Database against homes in different states and checks which files open puts into
 * dbf/, which tables it leaves open, and what the index build does. The first tests call open on a
 * new home, on one that lacks a single table and on one whose search path leads elsewhere. The
 * others call ndxfiles with a set of switches, or ndxfilesAll, and read the results from AppVars,
 * from the wait messages and from the files. A switch, its count in mrecs and its flag in mcheck
 * share one number.
 */
#include "common/testregistry.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/waitmessages.h"
#include "homefixture.h"
#include "store/table.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace kelvara;
using kelvara::test::HomeFixture;

namespace {
// Records wait messages as the index build shows them.
class RecordedWait : public data::WaitMessages {
public:
    // Keeps the texts in the order they were shown, and counts the calls to clear apart from them.
    QStringList shown;
    int cleared = 0;
    void show(const QString& text) override { shown.append(text); }
    void clear() override { ++cleared; }
};

// Compared as a list, so the order matters as well as the names. There are no .cdx files, and
// hunters and pref have no .fpt because they have no memo fields.
const QStringList allTableFiles{"ammo.dbf",      "ammo.fpt",   "animals.dbf",  "animals.fpt",
                                "calls.dbf",     "calls.fpt",  "gearlist.dbf", "gearlist.fpt",
                                "hunters.dbf",   "hunts.dbf",  "hunts.fpt",    "locations.dbf",
                                "locations.fpt", "notes.dbf",  "notes.fpt",    "pref.dbf",
                                "styles.dbf",    "styles.fpt", "weapons.dbf",  "weapons.fpt"};
} // namespace

class OpenTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartCopiesEveryTableWithoutIndexes_data() {
        QTest::addColumn<bool>("emptyDbf");
        QTest::newRow("no dbf folder") << false;
        QTest::newRow("empty dbf folder") << true;
    }
    void firstStartCopiesEveryTableWithoutIndexes() {
        QFETCH(bool, emptyDbf);
        HomeFixture home;
        home.writeInstallation();
        if (emptyDbf)
            QDir().mkpath(home.dbf());
        data::Database db(home.folder());
        db.open();
        QCOMPARE(HomeFixture::files(home.dbf()), allTableFiles);
        for (const char* table : {"hunts", "hunters", "animals", "weapons", "calls", "styles",
                                  "ammo", "locations", "notes"})
            QVERIFY2(db.isOpen(table), table);
        // These two are copied like the others but not left open.
        QVERIFY(!db.isOpen("pref"));
        QVERIFY(!db.isOpen("gearlist"));
        // hunts and hunters are held for this program alone, while notes is shared.
        QVERIFY(db.table("hunts").isExclusive());
        QVERIFY(db.table("hunters").isExclusive());
        QVERIFY(!db.table("notes").isExclusive());
        // The convert files stay until the conversion has used them.
        QVERIFY(QFile::exists(home.convert("hunts.dbf")));
    }

    void onlyTheMissingTableIsTakenOver() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        // Puts the convert files back, so that open could copy all tables again; the checks below
        // show that it takes only the missing one.
        home.writeInstallation();
        QFile::remove(home.dbf("calls.dbf"));
        QFile::remove(home.dbf("calls.fpt"));
        QFile::remove(home.dbf("calls.cdx"));
        // Taken before open, so that a styles.dbf written anew would show by its time.
        const QDateTime before = QFileInfo(home.dbf("styles.dbf")).lastModified();
        home.addHunts(3);
        data::Database db(home.folder());
        db.open();
        QVERIFY(QFile::exists(home.dbf("calls.dbf")));
        QVERIFY(QFile::exists(home.dbf("calls.fpt")));
        QVERIFY(!QFile::exists(home.dbf("calls.cdx")));
        QCOMPARE(QFileInfo(home.dbf("styles.dbf")).lastModified(), before);
        // The three hunts added above are still there, so hunts was not replaced by the
        // installation's table.
        QCOMPARE(db.table("hunts").recordCount(), 3);
    }

    void prefElsewhereOnTheSearchPathIsNotCopied() {
        HomeFixture home;
        home.writeInstallation();
        QDir().mkpath(home.home() + "/shared");
        QFile::copy(home.convert("pref.dbf"), home.home() + "/shared/pref.dbf");
        QFile config(home.home() + "/config.fpw");
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("TALK=OFF\r\npath = dbf;shared\r\n");
        // Closing writes the text to disk before the Database reads the search path from it. The
        // path names shared beside dbf, and the pref.dbf there counts as found.
        config.close();
        data::Database db(home.folder());
        db.open();
        QVERIFY(!QFile::exists(home.dbf("pref.dbf")));
        QCOMPARE(db.locate("pref"), home.home() + "/shared/pref.dbf");
    }

    void rebuildPacksAndCounts() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        // Ten hunts, three of them deleted: packing has to leave 7, and mrecs has to report that
        // number.
        home.addHunts(10, 3);
        data::Database db(home.folder());
        db.open();
        data::AppVars vars;
        data::IndexSwitches switches{};
        // Slot 10 belongs to hunts. The other switches stay 0, so slot 1 must remain unmarked.
        switches[10] = 1;
        db.ndxfiles(switches, true, vars);
        QCOMPARE(vars.mrecs[10], 7);
        QVERIFY(vars.mcheck[10]);
        QVERIFY(!vars.mcheck[1]);
        // The build leaves hunts closed, which lets the test open the file by itself.
        QVERIFY(!db.isOpen("hunts"));
        auto hunts = store::Table::open(home.dbf("hunts.dbf"));
        QCOMPARE(hunts->recordCount(), 7);
        QCOMPARE(hunts->tags().size(), 8);
        QCOMPARE(hunts->tags().at(7).expression, data::schemaOf("hunts").tags.at(7).expression);
        // The deleted hunts are the ones with the lowest numbers. The comparison is by text, which
        // suits one-digit numbers only: "Hunt number 10" would sort before "Hunt number 3".
        for (hunts->goTop(); !hunts->eof(); hunts->skip())
            QVERIFY(hunts->text("details") >= "Hunt number 3");
    }

    void switchesEightAndNineBuildNothing() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        // With the tag list removed, a build of notes would show itself by a new file.
        QFile::remove(home.dbf("notes.cdx"));
        data::Database db(home.folder());
        db.open();
        data::AppVars vars;
        data::IndexSwitches switches{};
        switches[8] = switches[9] = 1;
        RecordedWait wait;
        db.ndxfiles(switches, false, vars, &wait);
        QVERIFY(wait.shown.isEmpty());
        for (bool flag : vars.mcheck)
            QVERIFY(!flag);
        QVERIFY(!QFile::exists(home.dbf("notes.cdx")));
        // A call that builds nothing also leaves the tables open, unlike the rebuild of hunts
        // above.
        QVERIFY(db.isOpen("hunts"));
    }

    void fullBuildShowsTenMessagesInOrder() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        data::Database db(home.folder());
        data::AppVars vars;
        RecordedWait wait;
        db.ndxfilesAll(false, vars, &wait);
        // Twelve slots without 8 and 9 make ten builds, and each message is cleared again.
        QCOMPARE(wait.shown.size(), 10);
        QCOMPARE(wait.cleared, 10);
        QCOMPARE(wait.shown.first(), QString("Building Hunter Index, please wait..."));
        QCOMPARE(wait.shown.at(7), QString("Building Kelvara Index, please wait..."));
        QCOMPARE(wait.shown.last(), QString("Building Gearlist Index, please wait..."));
        for (int n : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12})
            QVERIFY(vars.mcheck[n]);
        QVERIFY(!vars.mcheck[8] && !vars.mcheck[9]);
        QCOMPARE(vars.mrecs[6], 1); // the NOCALL row
        // The ten tables that have tags. pref is not among them, as its schema has none.
        for (const char* table : {"hunts", "locations", "styles", "weapons", "ammo", "calls",
                                  "animals", "notes", "gearlist", "hunters"})
            QVERIFY2(QFile::exists(home.dbf(QString(table) + ".cdx")), table);
    }
};

KELVARA_TEST(OpenTest);
#include "test_open.moc"
