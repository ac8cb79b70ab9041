/*
 * Checks how BandValues fills a text and judges a condition for one row of a report, using a table
 * of three hunts. Qt Test runs a function once per row of the table that its _data partner builds.
 * A Scope holds the current row, the first and last row that totals cover, the page number and the
 * page count.
 */
#include "print/bandvalues.h"
#include "common/testregistry.h"
#include "print/layoutfile.h"

#include <QDate>
#include <QTest>

using namespace kelvara;

namespace {

// Hunts of two locations, one with a blank end date.
print::ListRows hunts() {
    // The middle hunt has a quantity of zero and a null date, the two kinds of empty value that
    // the conditions below tell from filled ones.
    return print::ListRows({"location", "qty", "status", "entrydate", "lastdate"},
                           {{QString("Ridge"), 2, 3, QDate(2026, 11, 1), QDate(2026, 11, 4)},
                            {QString("Ridge"), 0, 4, QDate(2026, 11, 5), QDate()},
                            {QString("Creek"), 3, 3, QDate(2026, 12, 30), QDate(2027, 1, 2)}});
}

// The condition a layout writes in `when`, read as the layout file reads it.
print::Condition conditionOf(const QString& when) {
    // The condition goes into the attribute unescaped, so a quote, an ampersand or a less-than
    // sign in it would break the XML.
    const print::Layout layout = print::parseLayout(
        QString("<layout><detail when=\"%1\"/></layout>").arg(when).toUtf8(), "test.xml");
    return layout.details.front().when;
}

} // namespace

class BandValuesTest : public QObject {
    Q_OBJECT

private slots:
    void valuesInTheirScope_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::newRow("column of the row") << 2 << 0 << 2 << "{location} {qty}"
                                           << "Creek 3";
        QTest::newRow("report value") << 0 << 0 << 0 << "{mheading}"
                                      << "Hunts";
        // Rows 1 and 2 are counted, both ends included, although the current row 0 lies outside
        // them.
        QTest::newRow("count over the range") << 0 << 1 << 2 << "{count()}"
                                              << "2";
        // A last row below the first makes the range empty, and the sum is then 0 rather than
        // blank.
        QTest::newRow("empty range counts none") << 0 << 0 << -1 << "{count()} {sum(qty)}"
                                                 << "0 0";
        QTest::newRow("count of a value") << 0 << 0 << 2 << "{count(status=3)}"
                                          << "2";
        QTest::newRow("sum over the range") << 0 << 0 << 1 << "{sum(qty)}"
                                            << "2";
        // 1 to 4 November is 4 - 1 + 1 = 4 days.
        QTest::newRow("days with both counted") << 0 << 0 << 0 << "{days(entrydate,lastdate)}"
                                                << "4";
        // 30 December to 2 January. The range covers just row 0, which shows that days reads the
        // current row 2.
        QTest::newRow("days over a new year") << 2 << 0 << 0 << "{days(entrydate,lastdate)}"
                                              << "4";
        // Square brackets drop their whole text, label included, when the value inside is empty.
        QTest::newRow("days without an end date")
            << 1 << 0 << 0 << "[Days: {days(entrydate,lastdate)}]"
            << "";
        // A call that cannot be worked out comes back as written with a question mark, so the
        // mistake shows on the page.
        QTest::newRow("days of one name") << 0 << 0 << 0 << "{days(entrydate)}"
                                          << "{days(entrydate)?}";
        QTest::newRow("unknown function") << 0 << 0 << 0 << "{avg(qty)}"
                                          << "{avg(qty)?}";
        QTest::newRow("page and its count") << 0 << 0 << 0 << "Page {page} of {pages}"
                                            << "Page 3 of 7";
    }
    void valuesInTheirScope() {
        QFETCH(int, row);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, text);
        QFETCH(QString, filled);
        const print::ListRows rows = hunts();
        const print::ReportValues values{{"mheading", "Hunts"}};
        const print::Scope scope{row, {first, last}, 3, 7};
        QCOMPARE(print::BandValues(rows, values, scope).fill(text), filled);
    }

    // A page count of 0 means not known yet: {pages} becomes the pending mark while {page} is
    // filled as usual.
    void pageCountPendingUntilKnown() {
        const print::ListRows rows = hunts();
        const print::Scope scope{0, {0, 0}, 2, 0};
        QCOMPARE(print::BandValues(rows, {}, scope).fill("{page} of {pages}"),
                 QString("2 of ") + print::pagesPending);
    }

    void conditionsHold_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("holds");
        QTest::newRow("always") << 0 << "" << true;
        QTest::newRow("filled number") << 0 << "qty" << true;
        // A number of 0 counts as empty, just as a null date does.
        QTest::newRow("zero is empty") << 1 << "qty" << false;
        QTest::newRow("empty date") << 1 << "!lastdate" << true;
        QTest::newRow("filled date") << 0 << "!lastdate" << false;
        QTest::newRow("equals") << 1 << "status=4" << true;
        QTest::newRow("equals not") << 0 << "status=4" << false;
        QTest::newRow("differs") << 0 << "location!=Creek" << true;
        QTest::newRow("report flag off") << 0 << "meject" << false;
        // An unknown name counts as empty in a condition and raises no error.
        QTest::newRow("unknown is empty") << 0 << "!nosuch" << true;
    }
    void conditionsHold() {
        QFETCH(int, row);
        QFETCH(QString, when);
        QFETCH(bool, holds);
        const print::ListRows rows = hunts();
        const print::ReportValues values{{"meject", false}};
        const print::Scope scope{row, {0, row}, 1, 1};
        QCOMPARE(print::BandValues(rows, values, scope).holds(conditionOf(when)), holds);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source and not in
// a header.
KELVARA_TEST(BandValuesTest);
#include "bandvaluestest.moc"
