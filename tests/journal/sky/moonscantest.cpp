#include "journal/sky/moonscan.h"
#include "common/testregistry.h"
#include "common/timezone.h"
#include "journal/sky/localcalendar.h"

#include <QTest>

using namespace kelvara;

namespace {

bool sameEvents(const std::vector<journal::MoonEventTime>& a,
                const std::vector<journal::MoonEventTime>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.event == y.event && x.julianDay == y.julianDay;
    });
}

} // namespace

class MoonScanTest : public QObject {
    Q_OBJECT
private slots:
    // Over two lunar months at latitudes from the equator to the far north, where the moon
    // skims the horizon, a scan shared by many fixes and asked about part of its stretch finds,
    // to the last bit, the events the whole scan finds there for the fix alone.
    void partOfASharedScanFindsTheWholeScansEvents() {
        const double day0 = 2461040.5; // 2026-01-01 00:00 UT
        const QList<std::pair<double, double>> fixes{
            {0, 0},     {45.25, -93.5}, {-42.75, 147.25}, {64.75, -147.75},
            {69.5, 19}, {78.25, 15.75}, {-77.75, 166.75}};
        journal::MoonPositionMemo memo;
        for (int d = 0; d < 59; ++d) {
            const double from = day0 + d - 1.0 / 24;
            const double to = day0 + d + 1 + 1.0 / 24;
            const journal::MoonScan scan(from, to, &memo);
            for (const auto& [latitude, longitude] : fixes) {
                const auto whole = journal::moonEvents(latitude, longitude, from, to);
                const journal::MoonObserver observer(latitude, longitude);
                std::vector<journal::MoonEventTime> found;
                scan.eventsNear(observer, from, to, found);
                QVERIFY2(sameEvents(found, whole), qPrintable(QString::number(d)));
                // Every two hours, the events within the next three.
                for (double at = from; at < to; at += 2.0 / 24) {
                    scan.eventsNear(observer, at, at + 3.0 / 24, found);
                    std::vector<journal::MoonEventTime> inside;
                    for (const auto& e : whole)
                        if (e.julianDay >= at && e.julianDay <= at + 3.0 / 24)
                            inside.push_back(e);
                    std::erase_if(found, [&](const auto& e) {
                        return e.julianDay < at || e.julianDay > at + 3.0 / 24;
                    });
                    QVERIFY(sameEvents(found, inside));
                }
            }
        }
    }

    // The local days found from the zone's changes are those the zone gives day by day, across
    // changes of the clocks, at midnight too, across the turn of the year and outside the
    // stretch the changes were read for.
    void localDaysFromTheYearsChangesAreTheZones_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("first");
        QTest::newRow("Denver") << QByteArray("America/Denver") << QDate(2025, 12, 1);
        QTest::newRow("St. John's") << QByteArray("America/St_Johns") << QDate(2026, 2, 1);
        QTest::newRow("Hobart") << QByteArray("Australia/Hobart") << QDate(2026, 3, 1);
        QTest::newRow("Sao Paulo, at midnight")
            << QByteArray("America/Sao_Paulo") << QDate(2018, 10, 1);
        QTest::newRow("UTC") << QByteArray("UTC") << QDate(2026, 12, 1);
    }
    void localDaysFromTheYearsChangesAreTheZones() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, first);
        const test::TimeZone tz(zone);
        const journal::LocalCalendar calendar(first.toJulianDay(), first.toJulianDay() + 399);
        for (QDate day = first.addDays(-5); day < first.addDays(405); day = day.addDays(1)) {
            const journal::LocalDay fast = calendar.day(day.toJulianDay());
            const journal::LocalDay asked(day);
            QVERIFY2(fast.date == asked.date && fast.startUtcMs == asked.startUtcMs &&
                         fast.endUtcMs == asked.endUtcMs &&
                         fast.startOffsetSecs == asked.startOffsetSecs &&
                         fast.endOffsetSecs == asked.endOffsetSecs,
                     qPrintable(day.toString(Qt::ISODate)));
        }
    }
};

KELVARA_TEST(MoonScanTest);
#include "moonscantest.moc"
