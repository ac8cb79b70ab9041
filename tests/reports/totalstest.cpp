/*
 * Checks the hunt counters and the kill reports against small journals whose totals can be worked
 * out by hand. Each test fills a JournalHome of its own with hunts, then runs the totals on its
 * database. The results lie in different places: countHuntTotals writes counters into the list
 * table's own records, read back through countersOf, while killTotals returns a separate report
 * table, which rowsOf turns into plain rows. The mode number picks the list that is totalled: 1
 * for locations, 5 for calls, 6 for animals.
 */
#include "common/testregistry.h"
#include "journal/huntlookup.h"
#include "journalhome.h"
#include "reports/hunttotals.h"
#include "reports/killtotals.h"
#include "reports/totalsmode.h"
#include "reports/totalsscope.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using reports::TotalsDetail;
using reports::TotalsScope;

namespace {

// The five counters of a list record, in status order.
QList<int> countersOf(data::Database& db, const QString& table, const QString& key) {
    store::Table& list = db.table(table);
    // The seek moves the table that the database hands out to its other users too, so the position
    // is noted first and put back once the fields are read.
    const int recno = list.recNo();
    journal::seekKey(list, key);
    QList<int> counters;
    for (const char* field : {"plan", "active", "kill", "sighting", "completed"})
        counters.append(int(list.number(field)));
    list.setOrder(4);
    list.goTo(recno);
    return counters;
}

// The defaulted equality compares all four fields, which lets QCOMPARE match whole lists of rows,
// their order included.
struct Row {
    QString id, name, customer;
    int qty;
    bool operator==(const Row&) const = default;
};

// Rows come in the report's own order, so a comparison also pins the sorting. The walk leaves the
// report past its last row.
QList<Row> rowsOf(store::Table& report) {
    QList<Row> rows;
    for (report.goTop(); !report.eof(); report.skip())
        rows.append({report.text("id"), report.text("name"), report.text("customer"),
                     int(report.number("qty"))});
    return rows;
}

// Status 3 lands in the third counter and is the one status killTotals reports. Fields not set
// here keep NewHunt's defaults.
test::NewHunt kill(const QString& lockey, const QString& animalkey, int qty, const QDate& last) {
    test::NewHunt hunt;
    hunt.status = 3;
    hunt.lockey = lockey;
    hunt.animalkey = animalkey;
    hunt.qty = qty;
    hunt.lastdate = last;
    return hunt;
}

} // namespace

class TotalsTest : public QObject {
    Q_OBJECT
private slots:
    void huntTotalsAddQtyToTheCounterOfTheStatus() {
        test::JournalHome home;
        test::NewHunt hunt;
        for (int status : {1, 2, 2, 5}) {
            hunt.status = status;
            home.addHunt(hunt);
        }
        home.addHunt(kill(home.location, home.animal, 3, QDate(2026, 11, 2)));
        // The same object is changed and added again, so the quantity 2 also holds for the hunts
        // below.
        hunt.status = 4;
        hunt.qty = 2;
        home.addHunt(hunt);
        // A key that matches no location adds to no counter: sighting stays 2 instead of becoming
        // 4.
        hunt.lockey = "_nosuchkey";
        home.addHunt(hunt);
        hunt.status = 1;
        hunt.lockey.clear();
        home.deleteHunt(home.addHunt(hunt));

        int reported = 0;
        reports::countHuntTotals(home.db(), reports::totalsMode(1),
                                 [&](int done) { reported = done; });
        // The counters sum quantities, not hunts: the single kill gives 3 and the single sighting
        // 2, while the two active hunts give 1 each.
        QCOMPARE(countersOf(home.db(), "locations", home.location), QList<int>({1, 2, 3, 2, 1}));
        // Four hunts from the loop, the kill, the sighting and the one with the unknown location
        // make seven; the deleted hunt is not counted as done.
        QCOMPARE(reported, 7);

        store::Table& locations = home.db().table("locations");
        QCOMPARE(locations.order(), 4);
    }

    void huntTotalsStartFromZero() {
        test::JournalHome home;
        home.addHunt({});
        reports::countHuntTotals(home.db(), reports::totalsMode(1));
        // The first run left plan at 1. A second run that added to it would give 2, and one that
        // read deleted hunts would count this one too.
        home.deleteHunt(home.addHunt({}));
        const QString other = home.addReference("locations", "River", "North Field");
        reports::countHuntTotals(home.db(), reports::totalsMode(1));
        QCOMPARE(countersOf(home.db(), "locations", home.location), QList<int>({1, 0, 0, 0, 0}));
        QCOMPARE(countersOf(home.db(), "locations", other), QList<int>({0, 0, 0, 0, 0}));
    }

    void callTotalsCountTheFirstCallOnly() {
        test::JournalHome home;
        const QString second = home.addReference("calls", "", "Rattle");
        test::NewHunt hunt;
        hunt.callkey2 = second;
        hunt.callkey3 = second;
        home.addHunt(hunt);
        reports::countHuntTotals(home.db(), reports::totalsMode(5));
        QCOMPARE(countersOf(home.db(), "calls", home.call), QList<int>({1, 0, 0, 0, 0}));
        QCOMPARE(countersOf(home.db(), "calls", second), QList<int>({0, 0, 0, 0, 0}));

        // The earlier hunt has status 1 and stays out of the kill report, so the one row has
        // quantity 1. The second and third calls get no row.
        hunt.status = 3;
        home.addHunt(hunt);
        auto report =
            reports::killTotals(home.db(), reports::totalsMode(5), {}, TotalsDetail::Full);
        QCOMPARE(rowsOf(*report), QList<Row>({{"", "Grunt Tube", "Whitetail", 1}}));
    }

    void killTotalsLevelsAndScopes() {
        test::JournalHome home;
        const QString field = home.addReference("locations", "River", "North Field");
        const QString bank = home.addReference("locations", "River", "Bank");
        const QString doe = home.addReference("animals", "", "Doe");
        home.addHunt(kill(field, home.animal, 1, QDate(2026, 11, 3)));
        home.addHunt(kill(field, doe, 2, QDate(2026, 11, 1)));
        home.addHunt(kill(bank, doe, 3, QDate(2026, 11, 2)));
        home.addHunt(kill(home.location, doe, 4, QDate(2026, 11, 4)));
        // Neither this kill, whose animal is not in the list, nor the sighting below may show up
        // in a report.
        home.addHunt(kill(field, "_noanimal", 5, QDate(2026, 11, 4)));
        test::NewHunt sighting = kill(field, doe, 6, QDate(2026, 11, 4));
        sighting.status = 4;
        home.addHunt(sighting);

        const auto& mode = reports::totalsMode(1);
        auto full = reports::killTotals(home.db(), mode, {}, TotalsDetail::Full);
        // Groups come first, so North Farm leads although its kill is the latest. Within River the
        // names are not sorted: North Field stands before and after Bank.
        QCOMPARE(rowsOf(*full), QList<Row>({{"North Farm", "East Stand", "Doe", 4},
                                            {"River", "North Field", "Doe", 2},
                                            {"River", "Bank", "Doe", 3},
                                            {"River", "North Field", "Whitetail", 1}}));
        QVERIFY(full->hasField("entrytime"));

        const TotalsScope river{TotalsScope::Group, {}, "River"};
        auto groups = reports::killTotals(home.db(), mode, river, TotalsDetail::GroupSummary);
        // Kills of one animal are merged across the group's locations: 2 at North Field and 3 at
        // Bank give 5 Doe, under the name of just one of them.
        QCOMPARE(rowsOf(*groups), QList<Row>({{"River", "Bank", "Doe", 5},
                                              {"River", "North Field", "Whitetail", 1}}));
        QVERIFY(!groups->hasField("entrytime"));

        auto names = reports::killTotals(home.db(), mode, river, TotalsDetail::NameSummary);
        // Here the location name also separates the sums, so Doe splits into 3 and 2 again, now
        // sorted by name.
        QCOMPARE(rowsOf(*names), QList<Row>({{"River", "Bank", "Doe", 3},
                                             {"River", "North Field", "Doe", 2},
                                             {"River", "North Field", "Whitetail", 1}}));

        const TotalsScope one{TotalsScope::Record, bank, {}};
        auto single = reports::killTotals(home.db(), mode, one, TotalsDetail::Full);
        QCOMPARE(rowsOf(*single), QList<Row>({{"River", "Bank", "Doe", 3}}));
    }

    void gameKillTotalsUseTheAnimalAsListRecord() {
        test::JournalHome home;
        const auto& game = reports::totalsMode(6);
        // With no kills the result is an empty report, not a null pointer.
        QCOMPARE(reports::killTotals(home.db(), game, {}, TotalsDetail::Full)->recordCount(), 0);

        home.addHunt(kill(home.location, home.animal, 2, QDate(2026, 11, 3)));
        auto report = reports::killTotals(home.db(), game, {}, TotalsDetail::NameSummary);
        // The animal fills both the name and the customer column, and the group stays empty.
        QCOMPARE(rowsOf(*report), QList<Row>({{"", "Whitetail", "Whitetail", 2}}));
    }
};

KELVARA_TEST(TotalsTest);
#include "totalstest.moc"
