/*
 * Exercises the bulk delete of hunts at three levels: the date-range rule as a plain function,
 * deletes run on a journal built for the test, and the texts shown before, during and after a
 * delete. Helpers add hunts through JournalHome and hand back their keys, and a delete is then
 * judged by which keys a seek can still find. Statuses appear as their stored numbers, 1 to 5, and
 * are turned into HuntStatus where the journal functions want one. Tests that touch tables build
 * their own JournalHome, so no hunts carry over between them.
 */
#include "journal/bulkdelete.h"
#include "common/testregistry.h"
#include "journal/deletetexts.h"
#include "journal/huntlookup.h"
#include "journalhome.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;

namespace {

using journal::HuntStatus;

// The statuses of the stored numbers.
QList<HuntStatus> statusesOf(const QList<int>& numbers) {
    QList<HuntStatus> statuses;
    // The result of huntStatusOf is dereferenced without a check, so the numbers passed in must
    // name a status; the rows below use 1 to 5.
    for (int number : numbers)
        statuses.append(*journal::huntStatusOf(number));
    return statuses;
}

// The two ends of the range used by most tests. Both days belong to it.
const QDate jan1(2023, 1, 1);
const QDate dec31(2023, 12, 31);

// Whether the hunt with this key is still live.
bool isLive(data::Database& db, const QString& huntkey) {
    // The table is shared by everything that uses this database. The lookup selects order 1 and
    // does not put the earlier order back, so a test of the table's own order or current record
    // cannot call this helper first.
    store::Table& hunts = db.table("hunts");
    hunts.setOrder(1);
    return journal::seekKey(hunts, huntkey);
}

// Sets only the status and date and leaves the other fields at the defaults of NewHunt. Returns
// the key of the new hunt.
QString addHunt(test::JournalHome& home, int status, const QDate& entrydate) {
    test::NewHunt hunt;
    hunt.status = status;
    hunt.entrydate = entrydate;
    return home.addHunt(hunt);
}

} // namespace

class BulkDeleteTest : public QObject {
    Q_OBJECT
private slots:
    void range_data() {
        QTest::addColumn<QDate>("entrydate");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("inside");

        // An invalid QDate stands for an empty date and sorts before every real one. With the rule
        // first <= entrydate <= last, an empty first date is no lower bound, while an empty last
        // date shuts out every dated hunt.
        const QDate none;
        QTest::newRow("first day included") << jan1 << jan1 << dec31 << true;
        QTest::newRow("last day included") << dec31 << jan1 << dec31 << true;
        // One day outside either end, 12/31/2022 and 01/01/2024, shows that the range stops
        // exactly at its bounds.
        QTest::newRow("day before the range") << jan1.addDays(-1) << jan1 << dec31 << false;
        QTest::newRow("day after the range") << dec31.addDays(1) << jan1 << dec31 << false;
        QTest::newRow("one-day range") << jan1 << jan1 << jan1 << true;
        QTest::newRow("empty first date: no lower bound")
            << QDate(1950, 6, 1) << none << dec31 << true;
        QTest::newRow("empty first date: empty entrydate") << none << none << dec31 << true;
        QTest::newRow("empty entrydate before a real first date") << none << jan1 << dec31 << false;
        QTest::newRow("empty last date: dated hunt not matched") << jan1 << none << none << false;
        QTest::newRow("empty last date: undated hunt matched") << none << none << none << true;
        QTest::newRow("empty last date after a real first date") << none << jan1 << none << false;
        // The bounds are not swapped: 01/01/2023 meets the upper bound but fails the lower bound
        // of 12/31/2023.
        QTest::newRow("first after last matches nothing") << jan1 << dec31 << jan1 << false;
    }
    void range() {
        QFETCH(QDate, entrydate);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, inside);
        QCOMPARE(journal::inDeleteRange(entrydate, first, last), inside);
    }

    void deletesChosenStatusesInRangeAndLeavesTheRest() {
        test::JournalHome home;
        // The replace writes to the current record, so it counts on addHunt leaving the new hunt
        // current.
        auto hunt = [&](int status, QDate date, const QString& remakefrom = {}) {
            const QString key = addHunt(home, status, date);
            if (!remakefrom.isEmpty())
                home.db().table("hunts").replace("remakefrom", remakefrom);
            return key;
        };
        const QString active = hunt(2, QDate(2023, 6, 1));
        const QString activeFirstDay = hunt(2, jan1);
        const QString activeBefore = hunt(2, QDate(2022, 12, 31));
        const QString completed = hunt(5, dec31);
        const QString completedAfter = hunt(5, QDate(2024, 1, 1));
        // This kill and the sighting below name a hunt that is about to be deleted. They must
        // stay, because a delete does not follow remakefrom to other hunts.
        const QString killOfCompleted = hunt(3, QDate(2023, 11, 2), completed);
        const QString sightingOfActive = hunt(4, QDate(2023, 6, 1), active);
        const QString planned = hunt(1, QDate(2023, 3, 3));
        // The status matches, but an empty date lies before the first date of the range, so this
        // hunt is kept.
        const QString undated = hunt(5, QDate());
        // Matches by status and date but is deleted beforehand, so it must not be counted a second
        // time.
        const QString alreadyDeleted = hunt(5, QDate(2023, 5, 5));
        home.deleteHunt(alreadyDeleted);

        QList<std::pair<int, int>> steps;
        const int marked = journal::deleteHunts(
            home.db().table("hunts"), {HuntStatus::Active, HuntStatus::Completed}, jan1, dec31,
            [&](int step, HuntStatus status) {
                steps.append({step, journal::storedNumber(status)});
            });

        // Counts active, activeFirstDay and completed.
        QCOMPARE(marked, 3);
        // The callback runs once for each status, not for each hunt. Its step counts from 1 in the
        // order of the list, so Completed is step 2 although its stored number is 5.
        QCOMPARE(steps, (QList<std::pair<int, int>>{{1, 2}, {2, 5}}));
        for (const QString& gone : {active, activeFirstDay, completed})
            QVERIFY(!isLive(home.db(), gone));
        for (const QString& kept :
             {activeBefore, completedAfter, killOfCompleted, sightingOfActive, planned, undated})
            QVERIFY(isLive(home.db(), kept));
        // Deleting only marks a record. All ten hunts added above are still in the table, the four
        // deleted ones included.
        QCOMPARE(home.db().table("hunts").recordCount(), 10);
    }

    // With both dates empty, only an empty entrydate lies between them; 01/01/2023 is already past
    // the last date.
    void emptyLastDateDeletesOnlyUndatedHunts() {
        test::JournalHome home;
        const QString dated = addHunt(home, 3, jan1);
        const QString undated = addHunt(home, 3, QDate());
        QCOMPARE(journal::deleteHuntsOfStatus(home.db().table("hunts"), HuntStatus::Kill, QDate(),
                                              QDate()),
                 1);
        QVERIFY(isLive(home.db(), dated));
        QVERIFY(!isLive(home.db(), undated));
    }

    void keepsTheOrderAndASurvivingCurrentRecord() {
        test::JournalHome home;
        addHunt(home, 5, jan1);
        const QString kept = addHunt(home, 1, jan1);
        addHunt(home, 5, jan1);
        store::Table& hunts = home.db().table("hunts");
        // Order 1 serves the seek, then order 8 is selected with the kept hunt still current. The
        // delete has to move through the table to mark the hunts on either side of it, and must
        // restore both the order and the record afterwards.
        hunts.setOrder(1);
        QVERIFY(journal::seekKey(hunts, kept));
        hunts.setOrder(8);
        QCOMPARE(journal::deleteHuntsOfStatus(hunts, HuntStatus::Completed, jan1, dec31), 2);
        QCOMPARE(hunts.order(), 8);
        // Reads the current record, so it fails if the delete leaves the table on another hunt.
        QCOMPARE(hunts.text("huntkey"), kept);
    }

    void listText_data() {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("text");

        QTest::newRow("Kill alone")
            << QList<int>{3} << jan1 << dec31 << "Kill Hunts dated from 01/01/2023 to 12/31/2023";
        QTest::newRow("two") << QList<int>{2, 5} << jan1 << dec31
                             << "Active and Completed Hunts dated from 01/01/2023 to 12/31/2023";
        // Names are joined by commas with "and" before the last, and no comma in front of it.
        // Dates are month/day/year with leading zeros, so September 5 becomes 09/05.
        QTest::newRow("three") << QList<int>{1, 2, 3} << QDate(2019, 9, 5) << QDate(2020, 2, 29)
                               << "Planned, Active and Kill Hunts dated from 09/05/2019 to "
                                  "02/29/2020";
        // An empty date keeps its slashes, with blanks in place of the digits.
        QTest::newRow("all five, empty dates")
            << QList<int>{1, 2, 3, 4, 5} << QDate() << QDate()
            << "Planned, Active, Kill, Sighting and Completed Hunts dated from   /  /     to   /  "
               "/    ";
    }
    void listText() {
        QFETCH(QList<int>, statuses);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, text);
        QCOMPARE(journal::deleteListText(statusesOf(statuses), first, last), text);
    }

    void questionClosingAndProgressTexts() {
        // The question and the closing text are both built around this one list text, so they name
        // the same hunts.
        const QString list =
            journal::deleteListText({HuntStatus::Active, HuntStatus::Completed}, jan1, dec31);
        QCOMPARE(journal::deleteQuestion(list),
                 QString("Delete all Active and Completed Hunts dated from 01/01/2023 to "
                         "12/31/2023?"));
        QCOMPARE(journal::deleteClosing(list),
                 QString("Permanent delete of Active and Completed Hunts dated from 01/01/2023 "
                         "to 12/31/2023 is complete\n\nDeleted records can be brought back with "
                         "Utility, Deleted Records until the next Rebuild Index Files."));
        // The hint follows any message after a blank line, and is the same one that ends the
        // closing text above.
        QCOMPARE(journal::withRecallHint("Delete this Kill?"),
                 QString("Delete this Kill?\n\nDeleted records can be brought back with Utility, "
                         "Deleted Records until the next Rebuild Index Files."));
        const QStringList messages{"Deleting Planned Hunts...", "Deleting Active Hunts...",
                                   "Deleting Kill Hunts...", "Deleting Sighting Hunts...",
                                   "Deleting Completed Hunts..."};
        // Stored numbers start at 1 and the list at 0, hence the shift by one.
        for (int status = 1; status <= 5; ++status)
            QCOMPARE(journal::deleteProgressMessage(*journal::huntStatusOf(status)),
                     messages[status - 1]);
    }
};

KELVARA_TEST(BulkDeleteTest);
#include "bulkdeletetest.moc"
