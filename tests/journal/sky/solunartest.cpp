/*
 * Checks the major and minor periods around the moon's events from both sides: the kind reported
 * for a moment, and the list of periods for a day. Expected values come from moonEvents and
 * moonTimes, or from fixed UTC times and texts for the repeated hour. Each test creates a TimeZone
 * before it works out a local day, because QDate::startOfDay and the clock readings in the line
 * depend on the local zone.
 */
#include "journal/sky/solunar.h"
#include "common/testregistry.h"
#include "common/timezone.h"
#include "journal/sky/astronomy.h"
#include "journal/sky/moontimes.h"
#include "journal/sky/sunmoonline.h"

#include <QTest>

using namespace kelvara;
using journal::MoonEvent;
using journal::SolunarKind;
using test::TimeZone;

namespace {

// The kind of a moment straight from a list of events: within an hour of a transit is major,
// within half an hour of a rising or setting minor.
SolunarKind kindFromEvents(const std::vector<journal::MoonEventTime>& events, qint64 ms) {
    // The result does not depend on the order of the events: a transit sets Major outright, and a
    // rise or set goes through std::max, which needs the enum ordered Neither, Minor, Major. Both
    // limits are exclusive, so exactly 60 minutes from a transit is not Major.
    SolunarKind kind = SolunarKind::Neither;
    for (const auto& e : events) {
        const qint64 off = std::abs(journal::astronomy::msecsSinceEpochOf(e.julianDay) - ms);
        const bool transit = e.event == MoonEvent::Overhead || e.event == MoonEvent::Underfoot;
        if (transit && off < 60 * 60000)
            kind = SolunarKind::Major;
        else if (!transit && off < 30 * 60000)
            kind = std::max(kind, SolunarKind::Minor);
    }
    return kind;
}

} // namespace

class SolunarTest : public QObject {
    Q_OBJECT
private slots:
    // Every 7 minutes of a month that changes the clocks, the day-by-day lookup agrees with the
    // events of the whole month: periods that reach over midnight from the day before or after
    // count, and the 23- and 25-hour days lose none.
    void dayLookupAgreesWithTheMonthsEvents_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("first");
        // The 30 days from 25 February include 8 March, when Denver's clocks go forward; those
        // from 20 October include 1 November, when they go back.
        QTest::newRow("Denver, clocks go forward")
            << 39.7392 << -104.9903 << QByteArray("America/Denver") << QDate(2026, 2, 25);
        QTest::newRow("Denver, clocks go back")
            << 39.7392 << -104.9903 << QByteArray("America/Denver") << QDate(2026, 10, 20);
        QTest::newRow("78 north, moon up or down for days")
            << 78.22 << 15.65 << QByteArray("Arctic/Longyearbyen") << QDate(2026, 1, 1);
    }
    void dayLookupAgreesWithTheMonthsEvents() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QByteArray, zone);
        QFETCH(QDate, first);
        const TimeZone tz(zone);
        const QDateTime from = first.startOfDay();
        const QDateTime to = first.addDays(30).startOfDay();
        // One extra day on either side brings in events whose periods reach into the month: a
        // transit at 23:30 the evening before makes the first half hour Major.
        const auto events =
            journal::moonEvents(latitude, longitude, journal::astronomy::julianDayOf(from) - 1,
                                journal::astronomy::julianDayOf(to) + 1);
        // One calendar serves the whole loop, so its answers are also checked as the time moves
        // from one day to the next.
        journal::SolunarCalendar calendar;
        QMap<SolunarKind, int> seen;
        for (QDateTime t = from; t < to; t = t.addSecs(7 * 60 + 1)) {
            const SolunarKind expected = kindFromEvents(events, t.toMSecsSinceEpoch());
            QCOMPARE(calendar.kindAt(latitude, longitude, t), expected);
            ++seen[expected];
        }
        // Two transits in each lunar day of 24 h 50 min, two hours each.
        const double majorShare = double(seen[SolunarKind::Major]) / (30 * 24 * 60 / 7.0);
        // 4 / 24.84 is about 0.161. The divisor assumes steps of exactly 7 minutes, about 6171 of
        // them, while the loop makes about 6157; the tolerance absorbs this and the hour gained or
        // lost.
        QVERIFY2(std::abs(majorShare - 4 / 24.84) < 0.005, qPrintable(QString::number(majorShare)));
        QVERIFY(seen[SolunarKind::Minor] > 0);
    }

    void periodsAreCentredOnTheMoonWithTheirWidths() {
        const TimeZone tz("America/Denver");
        const QDate day(2026, 1, 15);
        const journal::MoonTimes moon = journal::moonTimes(39.7392, -104.9903, day);
        const journal::SolunarDay solunar(39.7392, -104.9903, day);
        // QVERIFY leaves the test on failure, so the optionals dereferenced below hold a value.
        QVERIFY(moon.moonrise && moon.moonset && moon.overhead && moon.underfoot);
        const auto periods = solunar.periods();
        // Half of the length in seconds is minutes * 30: a 120-minute period has its centre 3600 s
        // after its start, give or take 1 s for rounding.
        const auto centredOn = [&](const QDateTime& centre, SolunarKind kind, int minutes) {
            return std::any_of(periods.begin(), periods.end(), [&](const auto& p) {
                return p.kind == kind && p.start.secsTo(p.end) == minutes * 60 &&
                       std::abs(p.start.addSecs(minutes * 30).secsTo(centre)) <= 1;
            });
        };
        QVERIFY(centredOn(*moon.overhead, SolunarKind::Major, 120));
        QVERIFY(centredOn(*moon.underfoot, SolunarKind::Major, 120));
        QVERIFY(centredOn(*moon.moonrise, SolunarKind::Minor, 60));
        QVERIFY(centredOn(*moon.moonset, SolunarKind::Minor, 60));
        QVERIFY(std::is_sorted(periods.begin(), periods.end(),
                               [](const auto& a, const auto& b) { return a.start < b.start; }));
        QCOMPARE(solunar.kindAt(moon.overhead->addSecs(59 * 60)), SolunarKind::Major);
        QCOMPARE(journal::solunarKindAt(39.7392, -104.9903, moon.moonrise->addSecs(-29 * 60)),
                 SolunarKind::Minor);
    }

    // Chicago on the nights the clocks go back: a minor period in the repeated hour lasts its
    // hour, and the line names the zone of each reading the clocks show twice.
    void periodsInTheRepeatedHourKeepTheirLength_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDateTime>("minorStart");
        QTest::addColumn<QString>("moon");
        QTest::addColumn<QString>("minor");
        // 06:37 UTC is 01:37 CDT, and an hour later the clock reads 01:37 again, now CST, so only
        // the zone names tell start from end.
        QTest::newRow("moonrise in the second pass")
            << QDate(2034, 11, 5) << QDateTime(QDate(2034, 11, 5), QTime(6, 37), Qt::UTC)
            << "Moonrise 01:07 CST  Moonset 14:14"
            << "Minor 01:37 CDT - 01:37 CST, 13:44 - 14:44";
        QTest::newRow("moonset after it")
            << QDate(2038, 11, 7) << QDateTime(QDate(2038, 11, 7), QTime(7, 38), Qt::UTC)
            << "Moonrise 15:10  Moonset 02:08"
            << "Minor 01:38 CST - 02:38, 14:40 - 15:40";
    }
    void periodsInTheRepeatedHourKeepTheirLength() {
        QFETCH(QDate, day);
        QFETCH(QDateTime, minorStart);
        const TimeZone tz("America/Chicago");
        const auto periods = journal::SolunarDay(41.88, -87.63, day).periods();
        // The day has two minor periods, so the start, matched to within a minute, picks the one
        // that touches the repeated hour.
        const auto found = std::find_if(periods.begin(), periods.end(), [&](const auto& p) {
            return p.kind == SolunarKind::Minor && std::abs(p.start.secsTo(minorStart)) < 60;
        });
        QVERIFY(found != periods.end());
        QCOMPARE(found->start.secsTo(found->end), 3600);
        const QString line = journal::sunMoonLine(41.88, -87.63, day);
        QFETCH(QString, moon);
        QFETCH(QString, minor);
        QVERIFY2(line.contains(moon) && line.contains(minor), qPrintable(line));
    }
};

KELVARA_TEST(SolunarTest);
#include "solunartest.moc"
