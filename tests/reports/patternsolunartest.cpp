#include "reports/patternsolunar.h"
#include "common/testregistry.h"
#include "common/timezone.h"
#include "journal/sky/astronomy.h"
#include "journal/sky/moontimes.h"
#include "journal/sky/solunar.h"
#include "reports/patternsource.h"

#include <QTest>
#include <algorithm>

using namespace kelvara;
using journal::SolunarKind;
using reports::AfieldDay;
using reports::PatternRecord;

namespace {

int binOf(SolunarKind kind) {
    return kind == SolunarKind::Major ? 0 : kind == SolunarKind::Minor ? 1 : 2;
}

QDateTime localMoment(const QDate& day, int minute) {
    return QDateTime(day.addDays(minute / 1440),
                     QTime::fromMSecsSinceStartOfDay(minute % 1440 * 60000));
}

struct Period {
    SolunarKind kind;
    qint64 startMs, endMs;
};

// A fix's periods on a day, straight from the moon's events around the day at its grid point.
std::vector<Period> periodsAt(float latitude, float longitude, const QDate& day) {
    const auto [from, to] = journal::solunarScanRange(journal::LocalDay(day));
    std::vector<Period> periods;
    for (const auto& event : journal::moonEvents(reports::solunarGridPoint(latitude),
                                                 reports::solunarGridPoint(longitude), from, to)) {
        const qint64 centre = journal::astronomy::msecsSinceEpochOf(event.julianDay);
        const bool major = event.event == journal::MoonEvent::Overhead ||
                           event.event == journal::MoonEvent::Underfoot;
        const qint64 half = (major ? 60 : 30) * 60000;
        periods.push_back(
            {major ? SolunarKind::Major : SolunarKind::Minor, centre - half, centre + half});
    }
    return periods;
}

SolunarKind kindAt(const std::vector<Period>& periods, qint64 ms) {
    SolunarKind kind = SolunarKind::Neither;
    for (const auto& p : periods)
        if (p.startMs <= ms && ms < p.endMs)
            kind = std::max(kind, p.kind);
    return kind;
}

// The hours from one minute of the day to another in each period, cut at the periods' edges.
std::array<double, 3> hoursIn(const std::vector<Period>& periods, const QDate& day, int from,
                              int to) {
    const qint64 start = localMoment(day, from).toMSecsSinceEpoch();
    const qint64 end = localMoment(day, to).toMSecsSinceEpoch();
    std::vector<qint64> cuts{start, end};
    for (const auto& p : periods)
        for (const qint64 edge : {p.startMs, p.endMs})
            if (edge > start && edge < end)
                cuts.push_back(edge);
    std::sort(cuts.begin(), cuts.end());
    std::array<double, 3> hours{};
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        hours[std::size_t(binOf(kindAt(periods, cuts[i])))] +=
            double(cuts[i + 1] - cuts[i]) / 3.6e6;
    return hours;
}

// Near a change of the clocks a local time may be missing or met twice.
bool nearClockChange(const QDateTime& moment) {
    return !moment.isValid() ||
           moment.addSecs(-5400).offsetFromUtc() != moment.addSecs(5400).offsetFromUtc();
}

struct Afield {
    int from, to;
};
// Dawn, dusk, a whole day, the last hours before midnight and the first after.
const std::vector<Afield> afieldTimes{{300, 570}, {945, 1150}, {0, 1440}, {1290, 1440}, {0, 130}};

} // namespace

class PatternSolunarTest : public QObject {
    Q_OBJECT
private slots:
    // The chart's periods, found for many records at once, give every kill's and sighting's
    // moment and every day afield exactly the period and the hours the moon's events at the
    // fix's grid point give, in zones that change their clocks (a period in the hour met twice
    // keeps its length) and at latitudes where the moon stays up or down for days.
    void periodsOfManyRecordsAreThoseOfEachDay_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QDate>("first");
        QTest::newRow("Denver, clocks go forward")
            << QByteArray("America/Denver") << 39.7392 << -104.9903 << QDate(2026, 3, 5);
        QTest::newRow("Denver, clocks go back")
            << QByteArray("America/Denver") << 39.7392 << -104.9903 << QDate(2026, 10, 29);
        // The moon sets at 01:29 the second time that hour is met.
        QTest::newRow("Denver's clocks, a moonset in the hour met twice")
            << QByteArray("America/Denver") << 39.0 << -84.5 << QDate(2025, 10, 31);
        QTest::newRow("St. John's, half an hour off the hour")
            << QByteArray("America/St_Johns") << 47.5615 << -52.7126 << QDate(2026, 3, 5);
        QTest::newRow("Hobart, southern spring")
            << QByteArray("Australia/Hobart") << -42.8821 << 147.3272 << QDate(2026, 10, 1);
        QTest::newRow("Fairbanks in winter")
            << QByteArray("America/Anchorage") << 64.8378 << -147.7164 << QDate(2026, 12, 20);
        QTest::newRow("78 north, no moonrise for days")
            << QByteArray("Arctic/Longyearbyen") << 78.22 << 15.65 << QDate(2026, 1, 1);
        QTest::newRow("Fiji by the date line")
            << QByteArray("Pacific/Fiji") << -16.58 << 179.9 << QDate(2026, 6, 1);
        QTest::newRow("Sao Paulo, clocks went forward at midnight")
            << QByteArray("America/Sao_Paulo") << -23.55 << -46.63 << QDate(2018, 11, 1);
    }
    void periodsOfManyRecordsAreThoseOfEachDay() {
        QFETCH(QByteArray, zone);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QDate, first);
        const test::TimeZone tz(zone);
        reports::PatternSource source;
        for (int d = 0; d < 12; ++d) {
            const QDate day = first.addDays(d);
            // Two fixes an eighth of a degree apart, on neighbouring grid points or one.
            for (const double shift : {0.0, 0.13}) {
                PatternRecord kill;
                kill.day = std::int32_t(day.toJulianDay());
                kill.latitude = float(latitude + shift);
                kill.longitude = float(longitude - shift);
                for (int minute = d; minute < 1440; minute += 23) {
                    kill.minutes = std::int16_t(minute);
                    source.records.push_back(kill);
                }
                PatternRecord hunt = kill;
                hunt.kind = PatternRecord::Afield;
                hunt.firstDay = std::uint32_t(source.afieldDays.size());
                hunt.dayCount = std::uint32_t(afieldTimes.size());
                for (const Afield& time : afieldTimes) {
                    AfieldDay afield;
                    afield.day = kill.day;
                    afield.from = std::int16_t(time.from);
                    afield.to = std::int16_t(time.to);
                    source.afieldDays.push_back(afield);
                }
                source.records.push_back(hunt);
            }
        }
        PatternRecord noFix;
        noFix.day = std::int32_t(first.toJulianDay());
        noFix.minutes = 600;
        source.records.push_back(noFix);

        reports::addSolunarPeriods(source, nullptr);
        reports::PatternSource empty;
        reports::addSolunarPeriods(empty, nullptr);

        QVERIFY(source.hasSolunar && empty.hasSolunar);
        QCOMPARE(source.records.back().solunar, std::int8_t(-1));
        source.records.pop_back();
        int compared = 0;
        for (const PatternRecord& record : source.records) {
            const QDate day = QDate::fromJulianDay(record.day);
            const auto periods = periodsAt(record.latitude, record.longitude, day);
            if (record.kind == PatternRecord::Afield) {
                for (std::uint32_t i = 0; i < record.dayCount; ++i) {
                    const AfieldDay& afield = source.afieldDays[record.firstDay + i];
                    if (nearClockChange(localMoment(day, afield.from)) ||
                        nearClockChange(localMoment(day, afield.to)))
                        continue;
                    QVERIFY2(afield.solunarHours == hoursIn(periods, day, afield.from, afield.to),
                             qPrintable(localMoment(day, afield.from).toString(Qt::ISODate)));
                    ++compared;
                }
                continue;
            }
            const QDateTime moment = localMoment(day, record.minutes);
            if (nearClockChange(moment))
                continue;
            QVERIFY2(record.solunar == binOf(kindAt(periods, moment.toMSecsSinceEpoch())),
                     qPrintable(moment.toString(Qt::ISODate)));
            ++compared;
        }
        QVERIFY(compared > 1500);
    }
};

KELVARA_TEST(PatternSolunarTest);
#include "patternsolunartest.moc"
