/*
 * Checks how the current hunt is gathered for display: its start or next check, and the names
 * behind its location, equipment and call keys. readCheckedHunt is given only the database, so
 * each test adds a hunt, which becomes the current record, and reads it straight after. Direct
 * replaces on the hunts table fill in fields of that same record. The long form of a date is
 * tested separately at the end.
 */
#include "journal/checkedhunt.h"
#include "common/testregistry.h"
#include "journal/huntlookup.h"
#include "journal/longdate.h"
#include "journalhome.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using test::JournalHome;
using test::NewHunt;

class CheckedHuntTest : public QObject {
    Q_OBJECT
private slots:
    void checkOpensOnTheNextCheckOrTheStart_data() {
        QTest::addColumn<QDate>("nextdate");
        QTest::addColumn<QString>("nexttime");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("time");
        // Without a next check the hunt opens on its entrydate and entrytime; the second row shows
        // that a next check takes their place.
        QTest::newRow("no next check") << QDate() << "" << QDate(2026, 11, 8) << "05:45";
        QTest::newRow("next check set")
            << QDate(2026, 11, 9) << "16:15" << QDate(2026, 11, 9) << "16:15";
    }
    void checkOpensOnTheNextCheckOrTheStart() {
        QFETCH(QDate, nextdate);
        QFETCH(QString, nexttime);
        QFETCH(QDate, date);
        QFETCH(QString, time);
        JournalHome home;
        NewHunt hunt;
        hunt.status = 2;
        hunt.entrydate = QDate(2026, 11, 8);
        hunt.entrytime = "05:45";
        hunt.details = "FIRST LIGHT";
        const QString key = home.addHunt(hunt);
        store::Table& hunts = home.db().table("hunts");
        hunts.replace("nextdate", nextdate);
        hunts.replace("nexttime", nexttime);

        const journal::CheckedHunt checked = journal::readCheckedHunt(home.db());
        QCOMPARE(checked.huntkey, key);
        QCOMPARE(checked.date, date);
        QCOMPARE(checked.time, time);
        QCOMPARE(checked.animalkey, home.animal);
        QCOMPARE(checked.details, QString("FIRST LIGHT"));
    }

    void textsOfTheHunt() {
        JournalHome home;
        store::Table& locations = home.db().table("locations");
        // Moves to the location that home.addHunt uses by default, because the replaces below
        // write to the current record.
        journal::seekKey(locations, home.location);
        locations.replace("ngps", 34.123456);
        locations.replace("wgps", -85.5);
        // The second argument is the group. When it is blank the location text is the name alone,
        // without the " - " seen in "North Farm - East Stand".
        const QString blankGroup = home.addReference("locations", "", "Back Forty");
        const QString rattle = home.addReference("calls", "", "Rattle Bag");
        const QString ammo = home.addReference("ammo", "", "150 gr");

        NewHunt hunt;
        hunt.callkey2 = rattle;
        // NOCALL marks a call slot that is not used, and it adds nothing to the list of calls.
        hunt.callkey3 = "NOCALL";
        home.addHunt(hunt);
        home.db().table("hunts").replace("ammokey", ammo);
        journal::CheckedHunt checked = journal::readCheckedHunt(home.db());
        QCOMPARE(checked.location, QString("North Farm - East Stand"));
        QCOMPARE(checked.equipment, QString("Stand, Rifle, 150 gr"));
        QCOMPARE(checked.calls, QString("Grunt Tube, Rattle Bag"));
        QCOMPARE(checked.ngps, 34.123456);
        QCOMPARE(checked.wgps, -85.5);

        // The unused slot now lies between two used ones and must leave no empty item or doubled
        // comma in the list.
        hunt.lockey = blankGroup;
        hunt.callkey2 = "NOCALL";
        hunt.callkey3 = rattle;
        home.addHunt(hunt);
        checked = journal::readCheckedHunt(home.db());
        QCOMPARE(checked.location, QString("Back Forty"));
        QCOMPARE(checked.calls, QString("Grunt Tube, Rattle Bag"));
        // No coordinates were written for Back Forty, so it reads 0 and not the values of the
        // location read before it.
        QCOMPARE(checked.ngps, 0.0);
    }

    // A key that names no row shows the first row of its table in key order.
    void missingReferenceFallsBackToTheFirstRow() {
        JournalHome home;
        NewHunt hunt;
        hunt.stylekey = "_GONE00000";
        home.addHunt(hunt);
        store::Table& styles = home.db().table("styles");
        // Finds the expected fallback by hand: the top row in order 1.
        styles.setOrder(1);
        styles.goTop();
        const QString first = styles.text("name");
        // Parks the table on its last row. The read has to visit the first row for the fallback,
        // and must then return here.
        styles.goBottom();
        const int current = styles.recNo();
        const journal::CheckedHunt checked = journal::readCheckedHunt(home.db());
        // Only the start is compared, since what follows the weapon is not the point of this test.
        QVERIFY(checked.equipment.startsWith(first + ", Rifle"));
        QCOMPARE(styles.recNo(), current);
    }

    void longDate_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // A one-digit day is padded with a blank, which gives two blanks after the month.
        QTest::newRow("one-digit day") << QDate(2025, 12, 1) << "Monday, December  1, 2025";
        QTest::newRow("two-digit day") << QDate(2026, 11, 10) << "Tuesday, November 10, 2026";
        QTest::newRow("empty") << QDate() << "";
    }
    void longDate() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(journal::longDateText(date), text);
    }
};

KELVARA_TEST(CheckedHuntTest);
#include "checkedhunttest.moc"
