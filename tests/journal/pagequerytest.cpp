/*
 * Checks which hunts queryPages puts on each page, in what order and with what column values. Each
 * test fills a fresh JournalHome, runs the query and compares the hunt keys of the page whose
 * index equals the hunt's status. The cases cover the joins to the reference tables, the season
 * limits, the sort order and the state in which the query leaves the hunts table.
 */
#include "journal/pagequery.h"
#include "common/testregistry.h"
#include "journalhome.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using journal::PageRows;
using journal::SeasonDates;
using test::JournalHome;
using test::NewHunt;

namespace {

// A fixed date keeps the season limits, and so the expected rows, the same whenever the tests run.
const QDate today(2026, 11, 15);

PageRows allPages(JournalHome& home, const SeasonDates& season = {}) {
    // The flags are indexed by page number. Pages start at 1, so the flag at index 0 is unused and
    // stays false.
    return journal::queryPages(home.db(), {false, true, true, true, true, true}, season, today);
}

QStringList keysOf(const journal::PageRowSet& rows) {
    QStringList keys;
    for (int i = 0; i < rows.size(); ++i)
        keys.append(rows.at(i).huntkey);
    return keys;
}

// The last date stays empty unless a test sets it, so most hunts here have an entry date only.
NewHunt hunt(int status, const QDate& entrydate, const QString& entrytime = "06:00") {
    NewHunt hunt;
    hunt.status = status;
    hunt.entrydate = entrydate;
    hunt.entrytime = entrytime;
    return hunt;
}

} // namespace

class PageQueryTest : public QObject {
    Q_OBJECT
private slots:
    void eachPageListsItsStatusWithItsColumns() {
        JournalHome home;
        // This location has no group, so its text is the bare name, while the home's own row shows
        // group and name joined by a hyphen.
        const QString bare = home.addReference("locations", "", "Back Forty");
        NewHunt planned = hunt(1, QDate(2026, 11, 20));
        planned.lastdate = QDate(2026, 11, 22);
        planned.lockey = bare;
        const QString plannedKey = home.addHunt(planned);
        NewHunt kill = hunt(3, QDate(2026, 11, 1));
        kill.qty = 2;
        const QString killKey = home.addHunt(kill);
        const QString completedKey = home.addHunt(hunt(5, QDate(2026, 10, 1)));
        const QString deleted = home.addHunt(hunt(2, QDate(2026, 10, 2)));
        // This is the only hunt with status 2, so page 2 must come out empty. It was added last,
        // which leaves the records of the other three at 1, 2 and 3.
        home.deleteHunt(deleted);

        const PageRows rows = allPages(home);
        QCOMPARE(keysOf(rows[1]), QStringList{plannedKey});
        QVERIFY(rows[2].empty());
        QCOMPARE(keysOf(rows[3]), QStringList{killKey});
        QVERIFY(rows[4].empty());
        QCOMPARE(keysOf(rows[5]), QStringList{completedKey});

        const journal::PageRow& p = rows[1].at(0);
        QCOMPARE(p.location, QString("Back Forty"));
        QCOMPARE(p.lastdate, QDate(2026, 11, 22));
        QCOMPARE(p.entrytime, QString("06:00"));
        QCOMPARE(p.style, QString("Stand"));
        QCOMPARE(p.weapon, QString("Rifle"));
        QCOMPARE(p.animal, QString("Whitetail"));
        QCOMPARE(rows[3].at(0).location, QString("North Farm-East Stand"));
        QCOMPARE(rows[3].at(0).qty, 2);
        // The record each row came from: the hunts in the order they were added.
        QCOMPARE(p.recno, 1);
        QCOMPARE(rows[3].at(0).recno, 2);
        QCOMPARE(rows[5].at(0).recno, 3);
    }

    void onlyWantedPagesAreBuilt() {
        JournalHome home;
        home.addHunt(hunt(1, today));
        // Both hunts would be listed on their own pages if asked for; only the flag for page 3 is
        // set, so page 1 stays empty.
        const QString kill = home.addHunt(hunt(3, today));
        const PageRows rows =
            journal::queryPages(home.db(), {false, false, false, true, false, false}, {}, today);
        QVERIFY(rows[1].empty());
        QCOMPARE(keysOf(rows[3]), QStringList{kill});
    }

    // A hunt whose location, style or weapon key finds no row is left out. A missing game row
    // drops it from Planned and Sightings but not from Completed, and a missing ammo or call row
    // does not matter.
    void missingReferenceRowLeavesTheHuntOut_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("listed");
        QTest::newRow("location") << "lockey" << 2 << false;
        QTest::newRow("style") << "stylekey" << 3 << false;
        QTest::newRow("weapon") << "weaponkey" << 5 << false;
        QTest::newRow("game on Planned") << "animalkey" << 1 << false;
        QTest::newRow("game on Sightings") << "animalkey" << 4 << false;
        QTest::newRow("game on Completed") << "animalkey" << 5 << true;
        QTest::newRow("ammo is not joined") << "ammokey" << 2 << true;
        QTest::newRow("call is not joined") << "callkey" << 2 << true;
    }
    void missingReferenceRowLeavesTheHuntOut() {
        QFETCH(QString, field);
        QFETCH(int, status);
        QFETCH(bool, listed);
        JournalHome home;
        home.addHunt(hunt(status, today));
        // addHunt leaves its new record current, so this overwrites the key in that hunt. It has
        // to follow addHunt directly, before anything moves the table.
        home.db().table("hunts").replace(field, "_MISSING00");
        QCOMPARE(allPages(home)[status].size(), listed ? 1 : 0);
    }

    // Keys are matched from their stored bytes; one with a character beyond ASCII is matched as
    // text, and either way exactly.
    void referenceKeysMatchExactly_data() {
        QTest::addColumn<QString>("rowKey");
        QTest::addColumn<QString>("huntKey");
        QTest::addColumn<bool>("listed");
        // The accented letter lies outside ASCII, which takes the key down the text comparison.
        // The last case pairs it with a plain E to show that accents are not folded.
        const QString accented = QString::fromUtf8("_CAF\u00c900001");
        QTest::newRow("same key") << "_KEY000001"
                                  << "_KEY000001" << true;
        QTest::newRow("shorter key") << "NOSTYLE"
                                     << "NOSTYLE" << true;
        QTest::newRow("case differs") << "_key000001"
                                      << "_KEY000001" << false;
        QTest::newRow("accented key") << accented << accented << true;
        QTest::newRow("accent missing") << "_CAFE00001" << accented << false;
    }
    void referenceKeysMatchExactly() {
        QFETCH(QString, rowKey);
        QFETCH(QString, huntKey);
        QFETCH(bool, listed);
        JournalHome home;
        home.addHunt(hunt(2, today));
        home.db().table("hunts").replace("stylekey", huntKey);
        store::Table& styles = home.db().table("styles");
        // Order 1 is the one that seeks by key. The seek makes the home's style the current
        // record, so the replace below changes that row and no other.
        styles.setOrder(1);
        QVERIFY(styles.seek(home.style));
        styles.replace("rkey", rowKey);
        QCOMPARE(allPages(home)[2].size(), listed ? 1 : 0);
    }

    void deletedReferenceRowLeavesTheHuntOut() {
        JournalHome home;
        home.addHunt(hunt(2, today));
        store::Table& styles = home.db().table("styles");
        styles.setOrder(1);
        QVERIFY(styles.seek(home.style));
        // The hunt still holds the style's key, but a deleted row no longer counts as a match, so
        // the hunt disappears from its page.
        styles.deleteRecord();
        QVERIFY(allPages(home)[2].empty());
    }

    void orderedByDateThenTime() {
        JournalHome home;
        const QString late = home.addHunt(hunt(2, QDate(2026, 11, 2), "17:30"));
        const QString first = home.addHunt(hunt(2, QDate(2026, 10, 30), "18:00"));
        const QString early = home.addHunt(hunt(2, QDate(2026, 11, 2), "05:45"));
        const QString tieA = home.addHunt(hunt(2, QDate(2026, 11, 3), "07:00"));
        const QString tieB = home.addHunt(hunt(2, QDate(2026, 11, 3), "07:00"));
        const QString undated = home.addHunt(hunt(2, QDate(), ""));
        // The hunt without a date comes first. 30 October at 18:00 precedes 2 November at 05:45
        // because the date decides before the time, and the two hunts of 3 November at 07:00 keep
        // the order in which they were added.
        QCOMPARE(keysOf(allPages(home)[2]), (QStringList{undated, first, early, late, tieA, tieB}));
    }

    void seasonOfThePreviousThirtyDays() {
        JournalHome home;
        home.addHunt(hunt(3, today.addDays(-31)));
        const QString thirty = home.addHunt(hunt(3, today.addDays(-30)));
        const QString nextWeek = home.addHunt(hunt(3, today.addDays(7)));
        const QString planned = home.addHunt(hunt(1, today.addDays(-300)));
        // Thirty days before 15 November is 16 October. The hunt of that day is listed and the one
        // of 15 October is not. The hunt of 22 November stays, so today is no upper limit, and the
        // planned hunt 300 days back shows that page 1 ignores the season.
        const PageRows rows = allPages(home, {journal::SeasonMode::PreviousDays, 30, {}, {}, {}});
        QCOMPARE(keysOf(rows[3]), (QStringList{thirty, nextWeek}));
        QCOMPARE(keysOf(rows[1]), QStringList{planned});
    }

    void seasonBetweenSeptemberAndDecember() {
        JournalHome home;
        // This hunt starts inside the season but ends on 2 January, after the closing date of 31
        // December, so Completed leaves it out. An entry date in range is not enough there.
        NewHunt intoJanuary = hunt(5, QDate(2026, 12, 27));
        intoJanuary.lastdate = QDate(2027, 1, 2);
        home.addHunt(intoJanuary);
        NewHunt inSeason = hunt(5, QDate(2026, 10, 3));
        inSeason.lastdate = QDate(2026, 10, 4);
        const QString completed = home.addHunt(inSeason);
        const QString lateKill = home.addHunt(hunt(3, QDate(2026, 12, 30)));
        home.addHunt(hunt(3, QDate(2027, 1, 1)));
        // Both sides of the opening date are tried: 1 September is listed, 31 August is not.
        const QString sighting = home.addHunt(hunt(4, QDate(2026, 9, 1)));
        home.addHunt(hunt(4, QDate(2026, 8, 31)));
        const PageRows rows = allPages(
            home,
            {journal::SeasonMode::BetweenDates, 0, {}, QDate(2026, 9, 1), QDate(2026, 12, 31)});
        QCOMPARE(keysOf(rows[5]), QStringList{completed});
        QCOMPARE(keysOf(rows[3]), QStringList{lateKill});
        QCOMPARE(keysOf(rows[4]), QStringList{sighting});
    }

    void huntsKeepsItsOrderAndRecord() {
        JournalHome home;
        home.addHunt(hunt(2, today));
        const QString second = home.addHunt(hunt(2, today));
        store::Table& hunts = home.db().table("hunts");
        // The table is put on a chosen order and record before the query, so that a scan which
        // failed to restore either one would show up in the comparisons below.
        hunts.setOrder(1);
        QVERIFY(hunts.seek(second));
        const int recno = hunts.recNo();
        allPages(home);
        QCOMPARE(hunts.order(), 1);
        QCOMPARE(hunts.recNo(), recno);
    }
};

KELVARA_TEST(PageQueryTest);
#include "pagequerytest.moc"
