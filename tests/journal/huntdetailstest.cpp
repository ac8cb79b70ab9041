/*
 * Checks how a hunt's details panel is built: the hunt is found by key, its call keys become
 * display names, and a key that finds no live hunt yields no panel. The lookup also moves the
 * shared hunts table, so the tests check where it is left, because a later skip goes on from that
 * row. Each test fills a JournalHome of its own.
 */
#include "journal/huntdetails.h"
#include "common/testregistry.h"
#include "journalhome.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using test::JournalHome;
using test::NewHunt;

class HuntDetailsTest : public QObject {
    Q_OBJECT
private slots:
    // The second and third calls come out blank for three different reasons: the NOCALL key, a key
    // with no row in calls, and an ordinary key whose row is named No Call.
    void panelOfAHunt_data() {
        QTest::addColumn<QString>("call2");
        QTest::addColumn<QString>("call3");
        QTest::addColumn<QString>("shown2");
        QTest::addColumn<QString>("shown3");
        QTest::newRow("no call row by key") << "NOCALL"
                                            << "NOCALL"
                                            << ""
                                            << "";
        QTest::newRow("real calls") << "rattle"
                                    << "grunt"
                                    << "Rattle Bag"
                                    << "Grunt Tube";
        QTest::newRow("missing call blank") << "_GONE00000"
                                            << "grunt"
                                            << ""
                                            << "Grunt Tube";
        QTest::newRow("a row named no call") << "nocallname"
                                             << "rattle"
                                             << ""
                                             << "Rattle Bag";
    }
    void panelOfAHunt() {
        QFETCH(QString, call2);
        QFETCH(QString, call3);
        QFETCH(QString, shown2);
        QFETCH(QString, shown3);
        JournalHome home;
        const QString rattle = home.addReference("calls", "", "Rattle Bag");
        const QString named = home.addReference("calls", "", "No Call");
        // The data rows are made before the home exists, so they carry words that are turned into
        // generated keys here. Other values, such as NOCALL or _GONE00000, pass through as keys.
        auto keyOf = [&](const QString& which) {
            if (which == "rattle")
                return rattle;
            if (which == "grunt")
                return home.call;
            if (which == "nocallname")
                return named;
            return which;
        };
        NewHunt hunt;
        hunt.details = "COLD MORNING\nWIND FROM THE NORTH";
        hunt.callkey2 = keyOf(call2);
        hunt.callkey3 = keyOf(call3);
        const QString key = home.addHunt(hunt);
        // A second hunt gives the lookup a wrong row it could land on.
        home.addHunt(NewHunt{});

        const auto panel = journal::huntDetails(home.db(), key);
        QVERIFY(panel.has_value());
        QCOMPARE(panel->details, hunt.details);
        QCOMPARE(panel->call1, QString("Grunt Tube"));
        QCOMPARE(panel->call2, shown2);
        QCOMPARE(panel->call3, shown3);
        store::Table& hunts = home.db().table("hunts");
        QCOMPARE(hunts.order(), 1);
        QCOMPARE(hunts.text("huntkey"), key);
    }

    // Unlike the second and third calls, the first is not blanked for NOCALL. Upper-casing makes
    // the check independent of how the stored name is capitalised.
    void firstCallShowsItsNameEvenWhenNone() {
        JournalHome home;
        NewHunt hunt;
        hunt.callkey = "NOCALL";
        const auto panel = journal::huntDetails(home.db(), home.addHunt(hunt));
        QVERIFY(panel.has_value());
        QCOMPARE(panel->call1.toUpper(), QString("NO CALL"));
    }

    // The record a page row names is taken when it holds the key; any other falls back to the
    // search. Either way hunts is left on order 1, where a skip goes on in key order.
    void panelByTheRowsRecord_data() {
        // The hunts added by the test take records 1 to 4: record 1 is deleted, 2 is the wanted
        // hunt, 3 belongs to another hunt, and 9 lies past the end.
        QTest::addColumn<int>("hint");
        QTest::newRow("its own record") << 2;
        QTest::newRow("another hunt's record") << 3;
        QTest::newRow("a deleted record") << 1;
        QTest::newRow("past the last record") << 9;
    }
    void panelByTheRowsRecord() {
        QFETCH(int, hint);
        JournalHome home;
        home.deleteHunt(home.addHunt(NewHunt{}));
        NewHunt wanted;
        wanted.details = "FOUND";
        const QString key = home.addHunt(wanted);
        home.addHunt(NewHunt{});
        home.addHunt(NewHunt{});
        store::Table& hunts = home.db().table("hunts");
        // The key that follows the wanted one is read before the call. The skip afterwards must
        // reach the same key, which shows that the place in the index is right as well as the
        // record number.
        hunts.setOrder(1);
        QVERIFY(hunts.seek(key));
        QVERIFY(hunts.skip());
        const QString next = hunts.text("huntkey");

        const auto panel = journal::huntDetails(home.db(), key, hint);
        QVERIFY(panel.has_value());
        QCOMPARE(panel->details, QString("FOUND"));
        QCOMPARE(hunts.order(), 1);
        QCOMPARE(hunts.recNo(), 2);
        QVERIFY(hunts.skip());
        QCOMPARE(hunts.text("huntkey"), next);
    }

    void noPanelForAMissingHunt_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty key") << "";
        QTest::newRow("unknown key") << "_UNKNOWN00";
        // A partial key must not settle for a hunt whose key merely begins with it.
        QTest::newRow("prefix of a key") << "_";
        QTest::newRow("deleted hunt") << "deleted";
    }
    void noPanelForAMissingHunt() {
        QFETCH(QString, key);
        JournalHome home;
        const QString hunt = home.addHunt(NewHunt{});
        // The generated key is not known when the data rows are made, so this word is swapped for
        // it here. The lookup then gets a key that did exist but whose record is deleted.
        if (key == "deleted") {
            key = hunt;
            home.deleteHunt(hunt);
        }
        QVERIFY(!journal::huntDetails(home.db(), key).has_value());
        // A failed lookup leaves the table at its end, so no other hunt's row can be read by
        // mistake.
        QVERIFY(home.db().table("hunts").eof());
    }
};

KELVARA_TEST(HuntDetailsTest);
#include "huntdetailstest.moc"
