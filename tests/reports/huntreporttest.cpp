/*
 * Builds small hunt journals on disk, prepares reports from them and compares the headings, layout
 * names, row order and cell values with expected ones. The usual path is a Journal fixture, hunts
 * added to its tables, a call to prepare with a report kind and filters, then the column helper,
 * which turns one named column into a string list. Hunts reach the report by status: 1 planned, 2
 * active, 3 kill, 4 sighting, 5 completed. Kills and sightings name their hunt in remakefrom,
 * which is how completed hunts and their results form blocks. Each test creates its own journal,
 * so no records pass between tests.
 */
#include "common/testregistry.h"
#include "data/recordkey.h"
#include "journal/conditionstable.h"
#include "journal/huntlookup.h"
#include "journalhome.h"
#include "reports/completedblocks.h"
#include "reports/equipmentlist.h"
#include "reports/huntreportpreparation.h"
#include "reports/reportscope.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QFile>

#include <QTest>

using namespace kelvara;
using reports::HuntReportKind;

namespace {

// Passed to the report in place of the system clock, so date ranges and heading text come out the
// same on whatever day the tests run. The expected dates are all counted from it: six days back is
// 11/04/2026, seven days ahead is 11/17/2026.
const QDate today(2026, 11, 10);

using Hunt = test::NewHunt;

// Adds an ammo record to the reference records inherited from the base, so that a hunt added with
// no fields set has an existing record behind each of its main keys. Reports drop hunts whose
// reference is gone, so without this a plain hunt could vanish from the results.
class Journal : public test::JournalHome {
public:
    Journal() { ammo = addReference("ammo", "", "Slugs"); }

    // Returns the new hunt's key, which the tests use to recognise rows or to link results through
    // remakefrom. Keys set in h, such as lockey or weaponkey, take the place of the defaults in
    // the list; the defaults must stay in the order location, style, weapon, ammo, call, animal.
    QString add(const Hunt& h) {
        return test::appendHunt(db().table("hunts"), h,
                                {location, style, weapon, ammo, call, animal});
    }

    // The defaults ask for the widest report: date option 4 is "All", an empty scope filters
    // nothing, and rchoice 1 is the full report where 2 is the summary. The date choice is filled
    // in the order option, from, to, days, so {5, {}, {}, 0} means the next 0 days.
    reports::PreparedReport prepare(HuntReportKind kind, reports::DateChoice dates = {4},
                                    reports::ReportScope scope = {}, int rchoice = 1,
                                    bool byLocation = false) {
        reports::HuntReportRequest request{kind, scope, dates, rchoice, byLocation};
        return reports::prepareHuntReport(db(), request, today, nullptr, nullptr);
    }

    QString ammo;
};

// Walks the table from the top and leaves it at its end, so a caller that needs a current record
// afterwards must position the table again. The values follow the table's current order.
QStringList column(store::Table& cursor, const char* name) {
    QStringList values;
    for (cursor.goTop(); !cursor.eof(); cursor.skip())
        values << cursor.value(name).toString();
    return values;
}

// Reads the prepared rows by index, without a table cursor. Values are compared as text, so dates
// appear in ISO form and an empty value as an empty string.
QStringList column(const reports::RowSet& rows, const char* name) {
    QStringList values;
    for (int row = 0; row < rows.count(); ++row)
        values << rows.value(row, name).toString();
    return values;
}

// Writes a date the way report headings, descriptions and the sortfield column do, for example
// 11/10/2026. The entrydate column is not in this form and is compared as ISO text instead.
QString date(const QDate& d) {
    return d.toString("MM/dd/yyyy");
}

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. QCOMPARE and QVERIFY return from the function they stand in, so
// they belong in the slots themselves; in a helper, a failure would not stop the test.
class HuntReportTest : public QObject {
    Q_OBJECT

private slots:
    // An option number means different things by report kind: 2 is tomorrow for planned hunts but
    // the last week for kills. In the action codes, 0 and 1 add no scope text, codes from 11 name
    // one record and codes from 21 name a group; the last digit picks the list, 1 for locations, 5
    // for calls and 6 for game.
    void headingHoldsTheDatePartAndTheScope_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("actioncode");
        QTest::addColumn<QString>("heading");
        const int planned = int(HuntReportKind::Planned);
        const int active = int(HuntReportKind::Active);
        const int kill = int(HuntReportKind::Kill);
        QTest::newRow("menu, all") << planned << 4 << 0 << 0 << "Date=All";
        QTest::newRow("menu, today") << planned << 1 << 0 << 0 << "Date=" + date(today);
        QTest::newRow("tomorrow") << planned << 2 << 0 << 0 << "Date=" + date(today.addDays(1));
        QTest::newRow("next 0 days")
            << planned << 5 << 0 << 0 << "Date=" + date(today) + "-" + date(today);
        // Both ends count, so "next 7 days" runs from 11/10/2026 to 11/17/2026 and covers eight
        // dates.
        QTest::newRow("next 7 days")
            << planned << 5 << 7 << 0 << "Date=" + date(today) + "-" + date(today.addDays(7));
        // Active hunts for today also include overdue ones, so the heading has an open start,
        // "Thru", instead of a single date.
        QTest::newRow("active today") << active << 1 << 0 << 0 << "Date=Thru " + date(today);
        QTest::newRow("last week")
            << kill << 2 << 0 << 0 << "Date=" + date(today.addDays(-6)) + "-" + date(today);
        QTest::newRow("all locations") << planned << 4 << 0 << 1 << "Date=All";
        QTest::newRow("location group")
            << planned << 4 << 0 << 21 << "Date=All, Location Group=North";
        QTest::newRow("one location") << planned << 4 << 0 << 11 << "Date=All, Location=East Stand";
        // The wording depends on the report as well as the list: the active report writes "call
        // Group" and "Target" where the kill report writes "Call Group" and "Game". The comparison
        // is exact, including the lower-case letter.
        QTest::newRow("active call group")
            << active << 4 << 0 << 25 << "Date=All, call Group=North";
        QTest::newRow("active game") << active << 4 << 0 << 16 << "Date=All, Target=East Stand";
        QTest::newRow("kill game") << kill << 4 << 0 << 16 << "Date=All, Game=East Stand";
        QTest::newRow("kill call group") << kill << 4 << 0 << 25 << "Date=All, Call Group=North";
    }
    void headingHoldsTheDatePartAndTheScope() {
        QFETCH(int, kind);
        QFETCH(int, option);
        QFETCH(int, days);
        QFETCH(int, actioncode);
        QFETCH(QString, heading);
        Journal journal;
        // The same record name and group name go in for all rows, and the action code alone
        // decides which of them the heading shows. That is why the game rows expect "East Stand".
        const reports::ReportScope scope{actioncode, journal.location, "East Stand", "North",
                                         "Locations"};
        // The from and to dates are filled in but belong to option 3, which no row here uses, so
        // they must not show in the heading.
        const auto prepared =
            journal.prepare(HuntReportKind(kind), {option, today, today, days}, scope);
        QCOMPARE(prepared.rheading2, heading);
    }

    // The action code picks what follows the prefix: nothing for 0, where the second caption is
    // used whole, "All" and the list name for 1, the record name for 11 and the group name for 21.
    void captionsFollowTheScope_data() {
        QTest::addColumn<int>("actioncode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("menu") << 0 << "Planned Hunts Report";
        QTest::newRow("all of a list") << 1 << "Planned Hunts for All Locations";
        QTest::newRow("one record") << 11 << "Planned Hunts for East Stand";
        QTest::newRow("one group") << 21 << "Planned Hunts for North";
    }
    void captionsFollowTheScope() {
        QFETCH(int, actioncode);
        QFETCH(QString, caption);
        // The names are padded with blanks, as fixed-width table fields hold them. The expected
        // captions end right after the last letter, so the padding has to be trimmed.
        const reports::ReportScope scope{actioncode, "_A", "East Stand   ", "North   ",
                                         "Locations  "};
        QCOMPARE(reports::scopeCaption(scope, "Planned Hunts for ", "Planned Hunts Report"),
                 caption);
    }

    // Guards against prefix matches. "North Farm" is the start of "North Farms", and a comparison
    // that stopped at the shorter text would pull in the second hunt too.
    void scopeSelectsByTheWholeField() {
        Journal journal;
        const QString south = journal.addReference("locations", "North Farms", "South Stand");
        const QString kept = journal.add({});
        journal.add({.lockey = south});
        // The group padded to its width matches "North Farm" only, not "North Farms".
        auto prepared =
            journal.prepare(HuntReportKind::Planned, {4}, {21, "", "", "North Farm", ""});
        QCOMPARE(column(prepared.rows, "huntkey"), QStringList{kept});
        // The same rule for a record's key: a key cut to five characters must select nothing, not
        // whatever begins with it.
        prepared = journal.prepare(HuntReportKind::Planned, {4}, {11, kept.left(5), "x", "", ""});
        QCOMPARE(column(prepared.rows, "huntkey"), QStringList());
    }

    // A count of zero gives a range that starts and ends today. Hunts on the day before and the
    // day after check both bounds.
    void nextWithZeroDaysTakesTodayOnly() {
        Journal journal;
        const QString now = journal.add({.entrydate = today});
        journal.add({.entrydate = today.addDays(1)});
        journal.add({.entrydate = today.addDays(-1)});
        const auto prepared = journal.prepare(HuntReportKind::Planned, {5, {}, {}, 0});
        QCOMPARE(column(prepared.rows, "huntkey"), QStringList{now});
    }

    // A range that starts tomorrow and ends yesterday holds no date. The report comes back empty;
    // the dates are not swapped and no error is raised.
    void otherWithFromAfterToSelectsNothing() {
        Journal journal;
        journal.add({});
        const auto prepared =
            journal.prepare(HuntReportKind::Planned, {3, today.addDays(1), today.addDays(-1)});
        QVERIFY(prepared.empty());
    }

    // Active hunts are chosen by nextdate, not entrydate. Option 1 has no lower bound, so it takes
    // overdue hunts and those with no next date; the next 7 days start at today and so leave both
    // out.
    void activeTodayTakesOverdueAndEmptyNextDates_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("wanted"); // of: overdue, due, empty, tomorrow
        QTest::newRow("today") << 1 << QStringList{"overdue", "due", "empty"};
        QTest::newRow("tomorrow") << 2 << QStringList{"tomorrow"};
        QTest::newRow("next 7") << 5 << QStringList{"due", "tomorrow"};
        QTest::newRow("all") << 4 << QStringList{"overdue", "due", "empty", "tomorrow"};
    }
    void activeTodayTakesOverdueAndEmptyNextDates() {
        QFETCH(int, option);
        QFETCH(QStringList, wanted);
        Journal journal;
        // Maps generated keys to readable labels, so a failure shows which hunt is missing or
        // extra. A key not in the map gives an empty string, which would also make the comparison
        // fail.
        QHash<QString, QString> names;
        names[journal.add({.status = 2, .entrytime = "01:00", .nextdate = today.addDays(-3)})] =
            "overdue";
        names[journal.add({.status = 2, .entrytime = "02:00", .nextdate = today})] = "due";
        names[journal.add({.status = 2, .entrytime = "03:00"})] = "empty";
        names[journal.add({.status = 2, .entrytime = "04:00", .nextdate = today.addDays(1)})] =
            "tomorrow";
        // Due today but with status 1, so it must stay out of the active report whatever the date
        // option. It has no label on purpose.
        journal.add({.status = 1, .nextdate = today});
        // The 7 counts for option 5 alone; the other rows pass it without effect.
        auto prepared = journal.prepare(HuntReportKind::Active, {option, today, today, 7});
        QStringList got;
        for (const QString& key : column(prepared.rows, "huntkey"))
            got << names.value(key);
        QCOMPARE(got, wanted);
    }

    // The week includes today, so it reaches back six days, not seven.
    void lastWeekIsTheSevenDaysEndingToday() {
        Journal journal;
        // Adds nine kills, from tomorrow (back is -1) to seven days ago. The two outermost fall
        // just outside the range, leaving back 0 to 6, which is seven rows. They are added newest
        // first, so the checks on the first and last row also prove the sort by date.
        for (int back = -1; back <= 7; ++back)
            journal.add({.status = 3, .entrydate = today.addDays(-back)});
        const auto prepared = journal.prepare(HuntReportKind::Kill, {2});
        QStringList dates = column(prepared.rows, "entrydate");
        QCOMPARE(dates.size(), 7);
        QCOMPARE(dates.first(), today.addDays(-6).toString(Qt::ISODate));
        QCOMPARE(dates.last(), today.toString(Qt::ISODate));
    }

    // A hunt that names a deleted weapon is dropped whole, not shown with a blank weapon, and
    // since the equipment list is counted from the prepared rows, the weapon is missing there too.
    void aHuntWithADeletedReferenceIsLeftOut() {
        Journal journal;
        const QString gone = journal.addReference("weapons", "", "Old Shotgun");
        journal.add({});
        journal.add({.weaponkey = gone});
        // deleteRecord works on the table's current record, so the seek must succeed first;
        // otherwise some other weapon could be deleted.
        QVERIFY(journal::seekKey(journal.db().table("weapons"), gone));
        journal.db().table("weapons").deleteRecord();
        const auto prepared = journal.prepare(HuntReportKind::Planned);
        QCOMPARE(prepared.rows.count(), 1);
        const auto weaponinv = reports::weaponInventory(*prepared.cursor());
        QVERIFY(!reports::equipmentText(*weaponinv).contains("Old Shotgun"));
        QVERIFY(reports::equipmentText(*weaponinv).contains("Rifle"));
    }

    // The NOCALL entry prints as "NO CALL" in the first call but blank in the second and third. A
    // third call whose key has no record is blank as well and does not drop the hunt, unlike a
    // deleted weapon.
    void laterCallsShowBlankForTheNoCallEntry() {
        Journal journal;
        const QString rattle = journal.addReference("calls", "", "Rattle Bag");
        journal.add({.entrytime = "01:00", .callkey = "NOCALL", .callkey2 = rattle});
        journal.add({.entrytime = "02:00", .callkey2 = "NOCALL", .callkey3 = "_MISSING"});
        const auto prepared = journal.prepare(HuntReportKind::Planned);
        QCOMPARE(column(prepared.rows, "call"), (QStringList{"NO CALL", "Grunt Tube"}));
        QCOMPARE(column(prepared.rows, "call2"), (QStringList{"Rattle Bag", ""}));
        QCOMPARE(column(prepared.rows, "call3"), (QStringList{"", ""}));
    }

    void plannedSortsByDateOrByLocationGroup() {
        Journal journal;
        const QString alpha = journal.addReference("locations", "Alpha", "Pond");
        // Added latest first, so rows left in file order would fail the comparison.
        const QString late = journal.add({.entrydate = today.addDays(2)});
        const QString early = journal.add({.entrydate = today, .lockey = alpha});
        const QString middle = journal.add({.entrydate = today.addDays(1)});
        auto byDate = journal.prepare(HuntReportKind::Planned);
        QCOMPARE(column(byDate.rows, "huntkey"), (QStringList{early, middle, late}));
        QCOMPARE(column(byDate.rows, "sortfield").first(), date(today));
        // Grouping sorts by group name first and by date within it: Alpha, then the two North Farm
        // hunts on 11/11 and 11/12. The keys come out in the same order as when sorted by date, so
        // it is sortfield that tells the two sorts apart.
        auto byGroup = journal.prepare(HuntReportKind::Planned, {4}, {}, 1, true);
        QCOMPARE(column(byGroup.rows, "huntkey"), (QStringList{early, middle, late}));
        QCOMPARE(column(byGroup.rows, "sortfield"),
                 (QStringList{"Alpha", "North Farm", "North Farm"}));
        QCOMPARE(byGroup.layout.layout, QString("planned"));
        // The summary sorts by date even when location order is asked for, so its sortfield holds
        // a date and not a group name.
        auto summary = journal.prepare(HuntReportKind::Planned, {4}, {}, 2, true);
        QCOMPARE(summary.layout.layout, QString("planneds"));
        QCOMPARE(summary.layout.mheading, QString("Planned Hunts Summary"));
        QCOMPARE(column(summary.rows, "sortfield").first(), date(today));
    }

    // Fixes the exact text of the equipment list, including column widths, the bare carriage
    // returns that end lines and the empty line between sections.
    void equipmentListLines() {
        Journal journal;
        const QString bow = journal.addReference("weapons", "", "Bow");
        const QString rattle = journal.addReference("calls", "", "Rattle Bag");
        // The second call counts too: Grunt Tube is the first call of both hunts and gives 2,
        // while Rattle Bag is the later call of one and gives 1.
        journal.add({.callkey2 = rattle});
        journal.add({});
        auto two = journal.prepare(HuntReportKind::Planned);
        const QString pad(5, ' ');
        // One line is 9 characters of label, 40 of item, 5 blanks and a 4-character quantity set
        // to the right, 58 in all before the return. Items after the first in a section pass an
        // empty label, which still takes its 9 blanks.
        const auto line = [&](const QString& label, const QString& item, int qty) {
            return label.leftJustified(9) + item.leftJustified(40) + pad +
                   QString::number(qty).rightJustified(4) + "\r";
        };
        QCOMPARE(reports::equipmentText(*reports::weaponInventory(*two.cursor())),
                 "EQUIPMENT LIST\r"
                 "\r" +
                     line("Styles:", "Stand", 2) + "\r" + line("Weapons:", "Rifle", 2) + "\r" +
                     line("Ammo:", "Slugs", 2) + "\r" + line("Calls:", "Grunt Tube", 2) +
                     line("", "Rattle Bag", 1) + "\r");
        journal.add({.weaponkey = bow});
        auto three = journal.prepare(HuntReportKind::Planned);
        const QString text = reports::equipmentText(*reports::weaponInventory(*three.cursor()));
        // Items are sorted by name within their section: Bow comes before Rifle although its hunt
        // was added last, and the label moves to the Bow line.
        QVERIFY(text.contains("\r" + line("Weapons:", "Bow", 1) + line("", "Rifle", 2)));
        QVERIFY(text.contains(line("Calls:", "Grunt Tube", 3)));
    }

    // A kill's own coordinates win over those of its location, and with neither set the gps column
    // holds zeros. The text puts wgps before ngps, each with six decimals.
    void killFixIsItsOwnOrElseTheLocations() {
        Journal journal;
        const QString bare = journal.addReference("locations", "", "No Fix Field");
        store::Table& locations = journal.db().table("locations");
        // replace writes to the current record, so this seek decides which location gets the
        // coordinates. The location added just above must keep none, because the third kill relies
        // on it.
        QVERIFY(journal::seekKey(locations, journal.location));
        locations.replace("ngps", 45.5);
        locations.replace("wgps", -87.25);
        journal.add({.status = 3, .entrydate = today, .entrytime = "01:00"});
        journal.add({.status = 3,
                     .entrydate = today,
                     .entrytime = "02:00",
                     .ngps = 44.123456,
                     .wgps = -88.5});
        journal.add({.status = 3, .entrydate = today, .entrytime = "03:00", .lockey = bare});
        auto prepared = journal.prepare(HuntReportKind::Kill);
        QCOMPARE(
            column(prepared.rows, "gps"),
            (QStringList{"-87.250000,45.500000", "-88.500000,44.123456", "0.000000,0.000000"}));
        QCOMPARE(column(prepared.rows, "descr").first(), "Kill: " + date(today) + " - Rifle");
        QCOMPARE(column(prepared.rows, "name").first(), QString("Whitetail"));
        const auto withFix = prepared.cursor();
        // The return value is the number of rows left, not the number removed: of three kills, the
        // one at 0,0 goes and 2 remain. Walking the cursor afterwards no longer meets the removed
        // row.
        QCOMPARE(reports::removeRowsWithoutFix(*withFix), 2);
        QCOMPARE(column(*withFix, "entrytime"), (QStringList{"01:00", "02:00"}));

        auto onlyAbsent =
            journal.prepare(HuntReportKind::Kill, {4}, {11, bare, "No Fix Field", "", ""});
        // With a single row and no coordinates, nothing is left, so the result is 0 and a caller
        // can tell that there is nothing to export.
        QCOMPARE(reports::removeRowsWithoutFix(*onlyAbsent.cursor()), 0);
    }

    // A sighting summary uses the layout named "kills", so what sets it apart is its own heading,
    // the "Sighting: " start of descr and the extra lastdate and lasttime columns. A negative
    // column index would mean the column is absent.
    void sightingsCarryTheirEndAndTheirOwnLeadIn() {
        Journal journal;
        journal.add({.status = 4});
        auto prepared = journal.prepare(HuntReportKind::Sighting, {4}, {}, 2);
        QCOMPARE(prepared.layout.layout, QString("kills"));
        QCOMPARE(prepared.layout.mheading, QString("Game Sighting Summary"));
        QVERIFY(prepared.rows.column("lastdate") >= 0 && prepared.rows.column("lasttime") >= 0);
        QVERIFY(column(prepared.rows, "descr").first().startsWith("Sighting: "));
    }

    // A completed hunt and its results, as the block rows show them: kind (H hunt, K kill,
    // S sighting), location, weapon, qty, sightqty.
    void completedBlocksBlankRepeatedValues() {
        Journal journal;
        const QString bow = journal.addReference("weapons", "", "Bow");
        const QString pond = journal.addReference("locations", "", "Pond");
        // A completed hunt without results still gets its one row.
        const QString alone = journal.add({.status = 5, .entrytime = "05:00"});
        const QString hunt = journal.add({.status = 5, .entrytime = "06:00"});
        // Same location and weapon as its hunt, so both print blank. The next kill changes the
        // weapon and shows just Bow; the sighting after it moves to Pond but repeats Bow, so it
        // shows just the location. Blanking thus compares a result with the row above it, not with
        // the hunt.
        journal.add({.status = 3, .entrytime = "07:00", .qty = 4, .remakefrom = hunt});
        journal.add({.status = 3, .entrytime = "08:00", .weaponkey = bow, .remakefrom = hunt});
        journal.add({.status = 4,
                     .entrytime = "09:00",
                     .qty = 2,
                     .lockey = pond,
                     .weaponkey = bow,
                     .remakefrom = hunt});
        const QString other = journal.add({.status = 5, .entrytime = "10:00"});
        journal.add({.status = 3, .entrytime = "11:00", .weaponkey = bow, .remakefrom = other});
        journal.add({.status = 3, .entrytime = "12:00", .remakefrom = other});
        // Refers to a hunt that is not in the report, so it must not appear, neither alone nor in
        // another hunt's block.
        journal.add({.status = 3, .entrytime = "13:00", .remakefrom = "_NOTSHOWN"});

        auto prepared = journal.prepare(HuntReportKind::Completed);
        QCOMPARE(prepared.layout.layout, QString("completed"));
        const reports::RowSet& rows = prepared.rows;
        QStringList got;
        // sortorder is 0 on the hunt's own row, which puts it ahead of its results; status then
        // separates kills from sightings. A sighting's number goes to sightqty and leaves qty at
        // 0, and a kill's does the opposite.
        for (int r = 0; r < rows.count(); ++r)
            got << QString("%1 %2|%3|%4|%5")
                       .arg(rows.value(r, "sortorder").toInt() == 0 ? "H"
                            : rows.value(r, "status").toInt() == 3  ? "K"
                                                                    : "S")
                       .arg(rows.value(r, "location").toString(),
                            rows.value(r, "weapon").toString())
                       .arg(rows.value(r, "qty").toInt())
                       .arg(rows.value(r, "sightqty").toInt());
        const QStringList wanted{"H North Farm-East Stand|Rifle|0|0",
                                 "H North Farm-East Stand|Rifle|0|0",
                                 "K ||4|0",
                                 "K |Bow|1|0",
                                 "S Pond||0|2",
                                 "H North Farm-East Stand|Bow|0|0",
                                 "K |Bow|1|0",
                                 "K |Rifle|1|0"};
        QCOMPARE(got, wanted);
        // A hunt's own row holds its own key in remakefrom, so all rows of a block share one value
        // and can be grouped by that column alone.
        QCOMPARE(column(rows, "remakefrom"),
                 (QStringList{alone, hunt, hunt, hunt, hunt, other, other, other}));
    }

    // The details are read as a page asks for them, from the memo file opened again: the rows
    // still read them after the tables close, and a damaged memo file is told when the report
    // is prepared, before any page.
    void completedDetailsAreReadWhenAskedFor() {
        Journal journal;
        // The accented letter and the line break check that memo text keeps its encoding and its
        // lines when it is read late.
        const QString hunt = journal.add(
            {.status = 5, .entrytime = "06:00", .details = QString::fromUtf8("ÉLAN\nNORTH WIND")});
        journal.add({.status = 3, .entrytime = "07:00", .remakefrom = hunt, .details = "DOE"});
        journal.add({.status = 5, .entrytime = "08:00"});
        auto prepared = journal.prepare(HuntReportKind::Completed);
        // Must come before the details are read, since it shows that the rows do not depend on the
        // journal's open tables.
        journal.db().closeAll();
        QCOMPARE(column(prepared.rows, "details"),
                 (QStringList{QString::fromUtf8("ÉLAN\nNORTH WIND"), "DOE", ""}));

        const QString memo = journal.db().home().dataDir() + "/hunts.fpt";
        // Cuts the memo file down while the tables are closed; the records still refer to text
        // that is no longer there. The tables are then opened again, because prepare needs them
        // and it is prepare, not open, that has to throw.
        QVERIFY(QFile::resize(memo, 512));
        journal.db().open();
        QVERIFY_THROWS_EXCEPTION(store::StoreError, journal.prepare(HuntReportKind::Completed));
    }

    // A large table is read in parts side by side: the rows come out whole and in order across
    // the parts' bounds (the file's order where the report's order ties), with the deleted
    // records and the hunts of a missing location left out.
    void largeTableReadInPartsKeepsEveryHuntInOrder() {
        Journal journal;
        store::Table& hunts = journal.db().table("hunts");
        const QDate first(2000, 1, 1);
        const int records = 20000;
        std::vector<QString> keys;
        QStringList wanted, wantedDetails, planned;
        {
            store::BulkAppend append(hunts);
            QString hunt;
            for (int i = 0; i < records; ++i) {
                const bool result = i % 3 == 1;
                // True for i = 14, 35, 56 and so on, always completed hunts. Their location key
                // has no record, so they drop out and take their kill with them.
                const bool gone = i % 3 == 2 && i % 7 == 0;
                const bool deleted = i % 1000 == 999;
                // Nine digits with leading zeros, so key order equals file order and the number
                // can be read back with mid(1).toInt(); 14 becomes K000000014.
                const QString key = QStringLiteral("K%1").arg(i, 9, 10, QChar('0'));
                QVariantList values(hunts.fields().size());
                const auto set = [&](const char* name, const QVariant& value) {
                    // Fields are placed by name, so the test does not depend on the table's field
                    // order. Fields that are not set stay as invalid variants.
                    values[hunts.fieldIndex(name)] = value;
                };
                set("huntkey", key);
                set("status", result ? 3 : (i % 3 == 2 ? 5 : 1));
                set("entrydate", i % 3 == 0 ? first : first.addDays(i));
                set("entrytime", "06:00");
                set("lockey", gone ? QString("GONE") : journal.location);
                for (const auto& [field, rkey] : {std::pair{"stylekey", journal.style},
                                                  {"weaponkey", journal.weapon},
                                                  {"ammokey", journal.ammo},
                                                  {"callkey", journal.call},
                                                  {"animalkey", journal.animal}})
                    set(field, rkey);
                set("callkey2", "NOCALL");
                set("callkey3", "NOCALL");
                set("remakefrom", result ? hunt : QString());
                set("details", QStringLiteral("D%1").arg(i));
                append.append(values);
                keys.push_back(key);
                // Runs before the check for deleted and missing records, so a kill still points at
                // a hunt that will be left out. The kill at i = 1 has no hunt before it, and its
                // remakefrom is empty.
                if (i % 3 == 2)
                    hunt = key;
                if (deleted || gone)
                    continue;
                if (i % 3 == 0) {
                    planned << key;
                    continue;
                }
                wanted << key;
                wantedDetails << QStringLiteral("D%1").arg(i);
            }
            // The appended records must be finished before the table is used directly for the
            // deletions below.
            append.finish();
        }
        // Record numbers start at 1, so index 999 is record 1000. The deleted indexes 999, 1999
        // and 2999 are a planned hunt, a kill and a completed hunt, and the pattern repeats from
        // there.
        for (int i = 999; i < records; i += 1000) {
            QVERIFY(hunts.goTo(i + 1));
            hunts.deleteRecord();
        }
        // Conditions for every record, those of the first record stored twice: the later
        // counts, past the bound of the parts the conditions are read in.
        {
            store::Table& conditions = journal.db().table("conditions");
            store::BulkAppend append(conditions);
            // Runs one step past the last record: i = 20000 wraps round to the first key and
            // stores -5 for it, after the 0 stored at i = 0.
            for (int i = 0; i <= records; ++i) {
                QVariantList values(conditions.fields().size());
                values[conditions.fieldIndex("huntkey")] = keys[std::size_t(i % records)];
                values[conditions.fieldIndex("temp")] = i == records ? -5 : i % 100;
                append.append(values);
            }
            append.finish();
        }
        // A result follows its hunt, which is two records before it.
        QStringList ordered, orderedDetails;
        // Kills are skipped here and added with their hunt instead. Hunt 2 is followed by kill 4.
        // Hunt 14 has no location, so kill 16 finds no hunt and is left out; kill 1999 is deleted,
        // so hunt 1997 is followed by hunt 2000 and stands alone.
        for (qsizetype at = 0; at < wanted.size(); ++at) {
            const int i = wanted[at].mid(1).toInt();
            if (i % 3 == 1)
                continue;
            ordered << wanted[at];
            orderedDetails << wantedDetails[at];
            if (at + 1 < wanted.size() && wanted[at + 1].mid(1).toInt() == i + 2) {
                ordered << wanted[at + 1];
                orderedDetails << wantedDetails[at + 1];
            }
        }
        auto prepared = journal.prepare(HuntReportKind::Completed);
        QCOMPARE(column(prepared.rows, "huntkey"), ordered);
        QCOMPARE(column(prepared.rows, "details"), orderedDetails);
        QStringList temps;
        for (const QString& key : ordered)
            temps << QString::number(key.mid(1).toInt() % 100) + ".0";
        QCOMPARE(column(prepared.rows, "temp_f"), temps);
        // Planned hunts of the same day and time keep their order in the file.
        auto plannedReport = journal.prepare(HuntReportKind::Planned);
        QCOMPARE(column(plannedReport.rows, "huntkey"), planned);
        // The first planned hunt is record 0, so -5.0 proves that the second set of conditions
        // replaced the first; the earlier one would give 0.0.
        QCOMPARE(column(plannedReport.rows, "temp_f").front(), QString("-5.0"));
    }

    // The date and location filters apply to the completed hunt, and its results come along
    // whatever their own values: the kill 30 days ago at Pond stays, while the hunt of two days
    // ago is dropped.
    void completedScopeAndDateSelectOnlyTheHunts() {
        Journal journal;
        const QString pond = journal.addReference("locations", "", "Pond");
        const QString hunt = journal.add({.status = 5, .entrydate = today});
        journal.add(
            {.status = 3, .entrydate = today.addDays(-30), .lockey = pond, .remakefrom = hunt});
        journal.add({.status = 5, .entrydate = today.addDays(-2)});
        auto prepared = journal.prepare(HuntReportKind::Completed, {1},
                                        {11, journal.location, "East Stand", "", ""});
        QCOMPARE(column(prepared.rows, "location"), (QStringList{"North Farm-East Stand", "Pond"}));
    }

    // Every hunt report carries each hunt's or result's own conditions, looked up by huntkey:
    // the line in the hunter's units (blank without conditions) and each value in the stored
    // units for the spreadsheet.
    void conditionsGoWithTheirRecordInEveryReport() {
        Journal journal;
        journal::Conditions cold;
        cold.temp = 28;
        cold.windfrom = "NNW";
        cold.windspeed = 8;
        journal::Conditions humid;
        humid.humidity = 80;
        const QString planned = journal.add({.status = 1, .entrytime = "05:00"});
        // Has no conditions; its blank line shows that the values of the row before are not
        // carried over.
        journal.add({.status = 1, .entrytime = "06:00"});
        const QString hunt = journal.add({.status = 5, .entrytime = "07:00"});
        const QString kill = journal.add({.status = 3, .entrytime = "08:00", .remakefrom = hunt});
        journal.add({.status = 3, .entrytime = "09:00", .remakefrom = hunt});
        journal::writeConditions(journal.db(), planned, cold);
        journal::writeConditions(journal.db(), hunt, humid);
        journal::writeConditions(journal.db(), kill, cold);

        auto plannedReport = journal.prepare(HuntReportKind::Planned);
        QCOMPARE(column(plannedReport.rows, "conditions"),
                 (QStringList{"28 °F, wind NNW 8 mph", ""}));
        QCOMPARE(column(plannedReport.rows, "temp_f"), (QStringList{"28.0", ""}));
        QCOMPARE(column(plannedReport.rows, "wind_mph"), (QStringList{"8.0", ""}));
        QCOMPARE(column(plannedReport.rows, "humid_pct"), (QStringList{"", ""}));

        auto kills = journal.prepare(HuntReportKind::Kill);
        QCOMPARE(column(kills.rows, "conditions"), (QStringList{"28 °F, wind NNW 8 mph", ""}));

        auto completed = journal.prepare(HuntReportKind::Completed);
        // The hunt and its first kill have different conditions in the same block, so a result
        // must not inherit those of its hunt.
        QCOMPARE(column(completed.rows, "conditions"),
                 (QStringList{"humidity 80%", "28 °F, wind NNW 8 mph", ""}));
        QCOMPARE(column(completed.rows, "humid_pct"), (QStringList{"80", "", ""}));
    }

    // The table written for the KML export and the equipment list holds, column by column, what
    // the rows give the layout.
    void cursorHoldsWhatTheRowsGive() {
        Journal journal;
        journal::Conditions cold;
        cold.temp = 28;
        cold.windfrom = "NNW";
        cold.notes = "Frost\r\non the grass";
        const QString kill = journal.add(
            {.status = 3, .qty = 2, .ngps = 44.123456, .wgps = -88.5, .details = "Doe\r\nat dusk"});
        journal.add({.status = 4, .lastdate = today, .lasttime = "18:30"});
        const QString planned = journal.add({.status = 1, .picfile = "buck.jpg"});
        journal.add({.status = 2, .nextdate = today});
        journal::writeConditions(journal.db(), kill, cold);
        journal::writeConditions(journal.db(), planned, cold);
        for (const HuntReportKind kind : {HuntReportKind::Planned, HuntReportKind::Active,
                                          HuntReportKind::Kill, HuntReportKind::Sighting}) {
            const auto prepared = journal.prepare(kind);
            const auto cursor = prepared.cursor();
            const int columns = int(prepared.rows.columns().size());
            QCOMPARE(int(cursor->fields().size()), columns);
            // Without a row the loop below would compare nothing and the test would pass for no
            // reason.
            QVERIFY(prepared.rows.count() > 0);
            int row = 0;
            // The row index moves together with the cursor, so both sides must be in the same
            // order. The count checked after the loop catches a table with fewer rows than the
            // report.
            for (cursor->goTop(); !cursor->eof(); cursor->skip(), ++row)
                for (int column = 0; column < columns; ++column)
                    QCOMPARE(cursor->value(column).toString(),
                             prepared.rows.value(row, column).toString());
            QCOMPARE(row, prepared.rows.count());
        }
    }
};

// The class is declared in a source file, so its moc file has to be included here, after the
// class.
KELVARA_TEST(HuntReportTest);
#include "huntreporttest.moc"
