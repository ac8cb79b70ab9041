/*
 * Checks which entries a season filter lets through, one data row per case. Each row supplies a
 * mode, the completed flag and two dates, and passes() combines them with a fixed today, a 30-day
 * span and the bounds below, so the result does not depend on the clock.
 */
#include "journal/seasonfilter.h"
#include "common/testregistry.h"

#include <QTest>

using kelvara::journal::SeasonDates;
using kelvara::journal::SeasonFilter;

namespace {
const QDate today(2026, 11, 15);
const QDate sept1(2026, 9, 1);
const QDate dec31(2026, 12, 31);
} // namespace

class SeasonFilterTest : public QObject {
    Q_OBJECT
private slots:
    void passes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QDate>("entrydate");
        QTest::addColumn<QDate>("lastdate");
        QTest::addColumn<bool>("passes");

        // A default-built QDate is null, which these rows use for a missing date.
        const QDate none;
        QTest::newRow("30 days: 31 days ago hidden")
            << 1 << false << today.addDays(-31) << none << false;
        // With today at 15 November, 30 days back is 16 October, the first day shown; 15 October
        // in the row above is hidden.
        QTest::newRow("30 days: 30 days ago shown")
            << 1 << false << today.addDays(-30) << none << true;
        QTest::newRow("30 days: today shown") << 1 << false << today << none << true;
        QTest::newRow("30 days: next week shown") << 1 << false << today.addDays(7) << none << true;
        QTest::newRow("30 days: empty date hidden") << 1 << false << none << none << false;
        QTest::newRow("from: the day itself") << 2 << false << sept1 << none << true;
        QTest::newRow("from: the day before") << 2 << false << sept1.addDays(-1) << none << false;
        QTest::newRow("between: late December kill")
            << 3 << false << QDate(2026, 12, 28) << none << true;
        QTest::newRow("between: January kill") << 3 << false << QDate(2027, 1, 2) << none << false;
        QTest::newRow("between: August kill") << 3 << false << QDate(2026, 8, 31) << none << false;
        QTest::newRow("between: completed hunt ending in January hidden")
            << 3 << true << QDate(2026, 12, 28) << QDate(2027, 1, 3) << false;
        QTest::newRow("between: completed hunt ending in December shown")
            << 3 << true << QDate(2026, 12, 28) << dec31 << true;
        // The entry date of 5 January lies past the end of the range, but a completed hunt is
        // judged by its last date, 1 December, and passes.
        QTest::newRow("between: completed hunt bounded by lastdate only")
            << 3 << true << QDate(2027, 1, 5) << QDate(2026, 12, 1) << true;
        QTest::newRow("between: completed hunt without lastdate shown")
            << 3 << true << QDate(2026, 10, 1) << none << true;
        QTest::newRow("no limit") << 4 << false << QDate(1990, 1, 1) << none << true;
        QTest::newRow("unknown mode is no limit") << 7 << true << none << none << true;
    }
    void passes() {
        QFETCH(int, mode);
        QFETCH(bool, completed);
        QFETCH(QDate, entrydate);
        QFETCH(QDate, lastdate);
        QFETCH(bool, passes);
        // sept1 appears twice because mode 2 and the range of mode 3 both start on that day.
        const SeasonDates dates{kelvara::journal::seasonModeOf(mode), 30, sept1, sept1, dec31};
        QCOMPARE(SeasonFilter(dates, today, completed).passes(entrydate, lastdate), passes);
    }
};

KELVARA_TEST(SeasonFilterTest);
#include "seasonfiltertest.moc"
