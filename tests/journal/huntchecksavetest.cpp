#include "journal/huntchecksave.h"
#include "common/testregistry.h"
#include "journal/huntlookup.h"
#include "journalhome.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using journal::CatchRow;
using journal::CheckAction;
using journal::HuntCheckResults;
using test::JournalHome;
using test::NewHunt;

namespace {

// The live hunts records made from a hunt, in record order.
QList<int> recordsMadeFrom(store::Table& hunts, const QString& huntkey) {
    QList<int> made;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (hunts.text("remakefrom") == huntkey)
            made.append(hunts.recNo());
    return made;
}

int liveHunts(store::Table& hunts) {
    int count = 0;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        ++count;
    return count;
}

CatchRow line(const QString& rkey, const QString& name, int qty, double ngps, double wgps) {
    return {name + QStringLiteral(" (%1)").arg(qty), rkey, qty, name, ngps, wgps};
}

// An active hunt with every reference field set and a next check already planned.
QString activeHunt(JournalHome& home) {
    NewHunt hunt;
    hunt.status = 2;
    hunt.entrydate = QDate(2026, 11, 8);
    hunt.entrytime = "05:45";
    hunt.lastdate = QDate(2026, 11, 12);
    hunt.details = "OPENING WEEK";
    hunt.callkey2 = home.addReference("calls", "", "Rattle Bag");
    const QString key = home.addHunt(hunt);
    store::Table& hunts = home.db().table("hunts");
    hunts.replace("ammokey", home.addReference("ammo", "", "150 gr"));
    hunts.replace("hunterid", "1");
    hunts.replace("lasttime", "18:00");
    hunts.replace("detailstr", "OPENING WEEK");
    hunts.replace("picfile", "stand.jpg");
    return key;
}

} // namespace

class HuntCheckSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Two bucks and a doe killed, three turkeys seen, then "Save, Hunt is Over".
    void workedExampleGivesThreeRecords() {
        JournalHome home;
        const QString buck = home.addReference("animals", "", "BUCK");
        const QString doe = home.addReference("animals", "", "DOE");
        const QString turkey = home.addReference("animals", "", "TURKEY");
        const QString key = activeHunt(home);
        store::Table& hunts = home.db().table("hunts");
        const int before = liveHunts(hunts);
        journal::seekKey(hunts, key);
        const QStringList kept{"lockey",   "stylekey", "weaponkey", "ammokey",  "callkey",
                               "callkey2", "callkey3", "hunterid",  "lastdate", "lasttime",
                               "nextdate", "nexttime", "detailstr", "picfile"};
        QVariantMap original;
        for (const QString& field : kept)
            original[field] = hunts.value(field);

        HuntCheckResults results{key,
                                 QDate(2026, 11, 10),
                                 "07:30",
                                 {line(buck, "BUCK", 2, 33.1, -84.2), line(doe, "DOE", 1, 0, 0)},
                                 {line(turkey, "TURKEY", 3, 0, 0)},
                                 "BOTH AT THE CREEK",
                                 "A FLOCK IN THE FIELD",
                                 "WINDY"};
        journal::saveHuntCheck(home.db(), results, CheckAction::HuntIsOver);

        QCOMPARE(hunts.order(), 1);
        QCOMPARE(hunts.text("huntkey"), key);
        QCOMPARE(int(hunts.number("status")), 5);
        QCOMPARE(hunts.logical("catch"), false);
        QCOMPARE(hunts.text("details"), QString("WINDY"));
        QVERIFY(!hunts.date("nextdate").isValid());

        QCOMPARE(liveHunts(hunts), before + 3);
        const QList<int> made = recordsMadeFrom(hunts, key);
        QCOMPARE(made.size(), 3);
        struct Expected {
            QString animal;
            int qty, status;
            bool kill;
            double ngps, wgps;
            QString details;
        };
        const Expected expected[] = {{buck, 2, 3, true, 33.1, -84.2, "BOTH AT THE CREEK"},
                                     {doe, 1, 3, true, 0, 0, "BOTH AT THE CREEK"},
                                     {turkey, 3, 4, false, 0, 0, "A FLOCK IN THE FIELD"}};
        QStringList keys{key};
        for (int i = 0; i < 3; ++i) {
            hunts.goTo(made[i]);
            QCOMPARE(hunts.text("animalkey"), expected[i].animal);
            QCOMPARE(int(hunts.number("qty")), expected[i].qty);
            QCOMPARE(int(hunts.number("status")), expected[i].status);
            QCOMPARE(hunts.logical("catch"), expected[i].kill);
            QCOMPARE(hunts.number("ngps"), expected[i].ngps);
            QCOMPARE(hunts.number("wgps"), expected[i].wgps);
            QCOMPARE(hunts.text("details"), expected[i].details);
            QCOMPARE(hunts.date("entrydate"), QDate(2026, 11, 10));
            QCOMPARE(hunts.text("entrytime"), QString("07:30"));
            for (const QString& field : kept)
                QCOMPARE(hunts.value(field), original[field]);
            QVERIFY(!keys.contains(hunts.text("huntkey")));
            QVERIFY(hunts.text("huntkey") > keys.last());
            keys.append(hunts.text("huntkey"));
        }
    }

    void continuingKeepsTheHuntActive() {
        JournalHome home;
        const QString key = activeHunt(home);
        HuntCheckResults results{key, QDate(2026, 11, 9), "16:15", {}, {}, {}, {}, "NO LUCK"};
        journal::saveHuntCheck(home.db(), results, CheckAction::ContinueHunt);
        store::Table& hunts = home.db().table("hunts");
        QCOMPARE(hunts.text("huntkey"), key);
        QCOMPARE(int(hunts.number("status")), 2);
        QCOMPARE(hunts.date("nextdate"), QDate(2026, 11, 9));
        QCOMPARE(hunts.text("nexttime"), QString("16:15"));
        QCOMPARE(hunts.text("details"), QString("NO LUCK"));
        QCOMPARE(hunts.date("entrydate"), QDate(2026, 11, 8));
        QVERIFY(recordsMadeFrom(hunts, key).isEmpty());
    }

    // A text the table cannot hold stops the save at the sightings or at the hunt itself: the
    // records already added go again and the hunt keeps its values.
    void failedSaveStoresNothing_data() {
        QTest::addColumn<QString>("sightingDetails");
        QTest::addColumn<QString>("huntDetails");
        QTest::newRow("at a sighting") << QString::fromUtf8("\u6f22") << "FINE";
        QTest::newRow("at the hunt") << "FINE" << QString::fromUtf8("\u6f22");
    }
    void failedSaveStoresNothing() {
        QFETCH(QString, sightingDetails);
        QFETCH(QString, huntDetails);
        JournalHome home;
        const QString key = activeHunt(home);
        store::Table& hunts = home.db().table("hunts");
        const int before = liveHunts(hunts);
        HuntCheckResults results{key,
                                 QDate(2026, 11, 10),
                                 "07:30",
                                 {line(home.animal, "WHITETAIL", 1, 0, 0)},
                                 {line(home.animal, "WHITETAIL", 2, 0, 0)},
                                 "KILL",
                                 sightingDetails,
                                 huntDetails};
        for (CheckAction action : {CheckAction::HuntIsOver, CheckAction::ContinueHunt}) {
            QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                     journal::saveHuntCheck(home.db(), results, action));
            QCOMPARE(liveHunts(hunts), before);
            QVERIFY(journal::seekKey(hunts, key));
            QCOMPARE(int(hunts.number("status")), 2);
            QCOMPARE(hunts.text("details"), QString("OPENING WEEK"));
            QVERIFY(!hunts.date("nextdate").isValid());
            QVERIFY(hunts.text("nexttime").isEmpty());
        }
    }

    void huntGoneSavesNothing() {
        JournalHome home;
        const QString key = activeHunt(home);
        home.deleteHunt(key);
        store::Table& hunts = home.db().table("hunts");
        const int before = liveHunts(hunts);
        HuntCheckResults results{key, {}, {}, {line(home.animal, "W", 1, 0, 0)}, {}, {}, {}, {}};
        QVERIFY_THROWS_EXCEPTION(
            store::StoreError, journal::saveHuntCheck(home.db(), results, CheckAction::HuntIsOver));
        QCOMPARE(liveHunts(hunts), before);
    }
};

KELVARA_TEST(HuntCheckSaveTest);
#include "huntchecksavetest.moc"
