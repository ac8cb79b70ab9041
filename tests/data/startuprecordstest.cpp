/*
 * Checks the records a start of the program needs in the tables pref and hunters. Each test sets
 * up a home, lets data::preparePref or data::ensureHuntersRecord work through a Database, and then
 * compares the table with the values in AppVars. Covered are a missing record, one that already
 * has values, and a second call that must add nothing.
 */
#include "data/startuprecords.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "data/database.h"
#include "data/settings.h"
#include "homefixture.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using kelvara::test::HomeFixture;

class StartupRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void newPrefRecord() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        data::Database db(home.folder());
        data::AppVars vars;
        data::preparePref(db, vars);
        // preparePref leaves pref closed, so the test opens the file itself and sees what was
        // really stored.
        QVERIFY(!db.isOpen("pref"));
        auto pref = store::Table::open(home.dbf("pref.dbf"));
        QCOMPARE(pref->recordCount(), 1);
        pref->goTop();
        QCOMPARE(pref->number("reportno"), 1.0);
        QCOMPARE(pref->number("seadate"), 4.0);
        // The fields are sort1 to sort11 and msort is indexed by the same numbers, so its element
        // 0 is not part of this.
        for (int n = 1; n <= 11; ++n) {
            QCOMPARE(pref->number(QString("sort%1").arg(n)), 2.0);
            QCOMPARE(vars.msort[n], 2);
        }
        QCOMPARE(vars.mseadate, 4);
    }

    void existingPrefValuesAreRaisedOnlyWhereNeeded() {
        HomeFixture home;
        home.writeInstallation();
        // The block closes the table before the Database comes to open the same file.
        home.takeOver();
        {
            auto pref = store::Table::open(home.dbf("pref.dbf"));
            pref->append();
            pref->replace("seadate", 3);
            // 3 is above the default of 2 and stays, while the 0 in sort3 is raised to 2. In the
            // same way seadate keeps its 3, although a new record would get 4.
            pref->replace("sort7", 3);
            pref->replace("sort3", 0);
            pref->replace("seastart", QDate(2026, 9, 1));
            pref->replace("seaend", QDate(2026, 12, 31));
        }
        data::Database db(home.folder());
        data::AppVars vars;
        data::preparePref(db, vars);
        QCOMPARE(vars.mseadate, 3);
        QCOMPARE(vars.msort[7], 3);
        QCOMPARE(vars.msort[3], 2);
        QCOMPARE(vars.mseastart, QDate(2026, 9, 1));
        QCOMPARE(vars.mseaend, QDate(2026, 12, 31));
        auto pref = store::Table::open(home.dbf("pref.dbf"));
        // Still one record: the existing one was completed and no second was added.
        QCOMPARE(pref->recordCount(), 1);
    }

    void newHuntersRecordOnlyOnce() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        data::Database db(home.folder());
        const data::Settings settings(home.home());
        QVERIFY(data::ensureHuntersRecord(db, settings));
        data::AppVars vars;
        data::readHunters(db, vars);
        QCOMPARE(vars.mhuntername, QString("Hunter"));
        QVERIFY(vars.mconfirmdelete);
        auto& hunters = db.table("hunters");
        QCOMPARE(hunters.text("id"), QString("1"));
        QVERIFY(hunters.logical("manager"));
        // The password is stored twice, in the record and in the settings, and the two must agree.
        // It has two digits, 10 to 99.
        QCOMPARE(hunters.number("password"), double(settings.hunterPassword()));
        QVERIFY(settings.hunterPassword() >= 10 && settings.hunterPassword() <= 99);
        // Closing the tables makes the second call start from the files, as a new start would. It
        // must find the record, return false and leave the count at 1.
        db.closeAll();
        QVERIFY(!data::ensureHuntersRecord(db, settings));
        QCOMPARE(db.table("hunters").recordCount(), 1);
    }
};

KELVARA_TEST(StartupRecordsTest);
#include "startuprecordstest.moc"
