#include "journal/sky/moontimes.h"
#include "common/testregistry.h"
#include "common/timezone.h"
#include "journal/sky/astronomy.h"
#include "journal/sky/moonposition.h"

#include <QTest>
#include <cmath>
#include <functional>

using namespace kelvara;
using journal::MoonEvent;
using journal::MoonPosition;
using test::TimeZone;

namespace {

double sind(double deg) {
    return std::sin(deg * M_PI / 180);
}
double cosd(double deg) {
    return std::cos(deg * M_PI / 180);
}

// The low-precision lunar formulae of the astronomical almanacs (longitude within 0.3 degrees,
// latitude within 0.2, parallax within 0.003): a second ephemeris that shares no term table
// with the one under test.
MoonPosition almanacMoon(double julianDayTt) {
    const double t = (julianDayTt - 2451545.0) / 36525;
    const double lambda = 218.32 + 481267.881 * t + 6.29 * sind(135.0 + 477198.87 * t) -
                          1.27 * sind(259.3 - 413335.36 * t) + 0.66 * sind(235.7 + 890534.22 * t) +
                          0.21 * sind(269.9 + 954397.74 * t) - 0.19 * sind(357.5 + 35999.05 * t) -
                          0.11 * sind(186.5 + 966404.03 * t);
    const double beta = 5.13 * sind(93.3 + 483202.02 * t) + 0.28 * sind(228.2 + 960400.89 * t) -
                        0.28 * sind(318.3 + 6003.15 * t) - 0.17 * sind(217.6 - 407332.21 * t);
    const double parallax =
        0.9508 + 0.0518 * cosd(135.0 + 477198.87 * t) + 0.0095 * cosd(259.3 - 413335.36 * t) +
        0.0078 * cosd(235.7 + 890534.22 * t) + 0.0028 * cosd(269.9 + 954397.74 * t);
    const double e = 23.439 - 0.013 * t;
    const double ra =
        std::atan2(sind(lambda) * cosd(e) - std::tan(beta * M_PI / 180) * sind(e), cosd(lambda)) *
        180 / M_PI;
    const double dec =
        std::asin(sind(beta) * cosd(e) + cosd(beta) * sind(e) * sind(lambda)) * 180 / M_PI;
    return {ra, dec, parallax};
}

using Ephemeris = std::function<MoonPosition(double)>;

struct Found {
    MoonEvent event;
    QDateTime at;
};

// Every event in [from, to) found by evaluating the ephemeris itself each minute, with no
// interpolation, and the crossing placed linearly within its minute.
QList<Found> minuteScan(const Ephemeris& moon, double latitude, double longitude,
                        const QDateTime& from, const QDateTime& to) {
    struct Sample {
        double altitude, hourAngle;
    };
    const auto sample = [&](double jd) {
        const MoonPosition p = moon(jd + 69.0 / 86400);
        const double sidereal = 280.46061837 + 360.98564736629 * (jd - 2451545.0);
        const double h = sidereal + longitude - p.rightAscension;
        const double sinAlt =
            sind(latitude) * sind(p.declination) + cosd(latitude) * cosd(p.declination) * cosd(h);
        return Sample{std::asin(sinAlt) * 180 / M_PI - (0.7275 * p.parallax - 34.0 / 60),
                      std::remainder(h, 360.0)};
    };
    QList<Found> found;
    const double start = journal::astronomy::julianDayOf(from);
    const double end = journal::astronomy::julianDayOf(to);
    const double minute = 1.0 / 1440;
    Sample before = sample(start);
    for (double jd = start; jd < end; jd += minute) {
        const Sample after = sample(jd + minute);
        const auto add = [&](MoonEvent event, double a, double b) {
            found.append({event, journal::astronomy::localTimeOf(jd + minute * a / (a - b))});
        };
        if ((before.altitude < 0) != (after.altitude < 0))
            add(before.altitude < 0 ? MoonEvent::Rise : MoonEvent::Set, before.altitude,
                after.altitude);
        if (before.hourAngle < 0 && after.hourAngle >= 0)
            add(MoonEvent::Overhead, before.hourAngle, after.hourAngle);
        const double lowBefore = std::remainder(before.hourAngle - 180, 360.0);
        const double lowAfter = std::remainder(after.hourAngle - 180, 360.0);
        if (lowBefore < 0 && lowAfter >= 0 && lowAfter - lowBefore < 90)
            add(MoonEvent::Underfoot, lowBefore, lowAfter);
        before = after;
    }
    return found;
}

std::optional<QDateTime> slotOf(const journal::MoonTimes& times, MoonEvent event) {
    switch (event) {
    case MoonEvent::Rise:
        return times.moonrise;
    case MoonEvent::Set:
        return times.moonset;
    case MoonEvent::Overhead:
        return times.overhead;
    case MoonEvent::Underfoot:
        return times.underfoot;
    }
    return {};
}

// Where the computed day and the reference scan disagree, beyond a tolerance in seconds: an
// event the day has must be in the scan; one the day lacks may only be in the scan outside the
// day or within the tolerance of midnight, where the two may put it on either side.
QString disagreement(const journal::MoonTimes& times, const QList<Found>& scan, const QDate& day,
                     int tolerance) {
    const QDateTime start = day.startOfDay();
    const QDateTime end = day.addDays(1).startOfDay();
    for (MoonEvent event :
         {MoonEvent::Rise, MoonEvent::Set, MoonEvent::Overhead, MoonEvent::Underfoot}) {
        const auto mine = slotOf(times, event);
        for (const Found& f : scan) {
            if (f.event != event)
                continue;
            if (mine && std::abs(mine->secsTo(f.at)) <= tolerance)
                break;
            const bool wellWithinDay =
                start.secsTo(f.at) > tolerance && f.at.secsTo(end) > tolerance;
            if (!mine && wellWithinDay)
                return QString("event %1 missed, reference %2")
                    .arg(int(event))
                    .arg(f.at.toString());
        }
        if (mine && std::none_of(scan.begin(), scan.end(), [&](const Found& f) {
                return f.event == event && std::abs(mine->secsTo(f.at)) <= tolerance;
            }))
            return QString("event %1 at %2 not in the reference")
                .arg(int(event))
                .arg(mine->toString());
    }
    return {};
}

} // namespace

class MoonTimesTest : public QObject {
    Q_OBJECT
private slots:
    // The worked example of the lunar theory's full series (Meeus, Astronomical Algorithms, 2nd
    // ed., example 47.a: 1992 April 12, 0h TD): apparent right ascension 134.688470 and
    // declination 13.768368 degrees, parallax 0.991990. The 0.005 degree gap is the nutation,
    // which moves the moonrise by about a second and is left out.
    void positionMatchesThePublishedExample() {
        const MoonPosition p = journal::moonPosition(2448724.5);
        QVERIFY2(std::abs(p.rightAscension - 134.688470) < 0.01,
                 qPrintable(QString::number(p.rightAscension, 'f', 6)));
        QVERIFY(std::abs(p.declination - 13.768368) < 0.01);
        QVERIFY(std::abs(p.parallax - 0.991990) < 0.001);
    }

    // A month of days at each place: every rise, set and transit agrees within 45 s with a
    // minute-by-minute scan of the same ephemeris (the interpolation and the root finding), and
    // within 5 minutes with the almanacs' independent low-precision moon (the ephemeris). The
    // month holds days without a moonrise, a moonset or a transit, and a change of clocks.
    void monthAgreesWithTwoReferenceScans_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("first");
        QTest::newRow("Denver, clocks go forward")
            << 39.7392 << -104.9903 << QByteArray("America/Denver") << QDate(2026, 2, 20);
        QTest::newRow("Sydney, clocks go back")
            << -33.8688 << 151.2093 << QByteArray("Australia/Sydney") << QDate(2026, 3, 20);
        QTest::newRow("Quito") << -0.1807 << -78.4678 << QByteArray("America/Guayaquil")
                               << QDate(2026, 6, 1);
        QTest::newRow("Anchorage")
            << 61.2181 << -149.9003 << QByteArray("America/Anchorage") << QDate(2026, 10, 1);
        QTest::newRow("Helsinki, machine in UTC")
            << 60.17 << 24.94 << QByteArray("UTC") << QDate(2026, 12, 1);
    }
    void monthAgreesWithTwoReferenceScans() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QByteArray, zone);
        QFETCH(QDate, first);
        const TimeZone tz(zone);
        int noRise = 0;
        int noSet = 0;
        int noTransit = 0;
        for (QDate day = first; day < first.addDays(31); day = day.addDays(1)) {
            const journal::MoonTimes times = journal::moonTimes(latitude, longitude, day);
            noRise += !times.moonrise;
            noSet += !times.moonset;
            noTransit += !times.overhead || !times.underfoot;
            const QDateTime from = day.startOfDay().addSecs(-600);
            const QDateTime to = day.addDays(1).startOfDay().addSecs(600);
            const QString same = disagreement(
                times, minuteScan(journal::moonPosition, latitude, longitude, from, to), day, 45);
            QVERIFY2(same.isEmpty(), qPrintable(day.toString() + ": " + same));
            const QString almanac = disagreement(
                times, minuteScan(almanacMoon, latitude, longitude, from, to), day, 300);
            QVERIFY2(almanac.isEmpty(), qPrintable(day.toString() + ": " + almanac));
        }
        QVERIFY(noRise >= 1 && noSet >= 1 && noTransit >= 1);
    }

    // Far north the moon stays below the horizon for days when its declination is far south,
    // and above it when far north; it still crosses the meridian.
    void farNorthTheMoonNeitherRisesNorSets() {
        const TimeZone tz("Arctic/Longyearbyen");
        const double latitude = 78.22;
        int down = 0;
        int up = 0;
        for (QDate day(2026, 1, 1); day < QDate(2026, 3, 1); day = day.addDays(1)) {
            double lowest = 90;
            double highest = -90;
            for (int hour = -1; hour <= 25; ++hour) {
                const double jd = journal::astronomy::julianDayOf(day.startOfDay()) + hour / 24.0;
                const double dec = almanacMoon(jd).declination;
                lowest = std::min(lowest, dec);
                highest = std::max(highest, dec);
            }
            // The moon's highest and lowest altitudes are 90 - 78.22 +- its declination.
            const bool staysDown = highest < -(90 - latitude) - 1.5;
            const bool staysUp = lowest > (90 - latitude) + 1.5;
            if (!staysDown && !staysUp)
                continue;
            down += staysDown;
            up += staysUp;
            const journal::MoonTimes times = journal::moonTimes(latitude, 15.65, day);
            QVERIFY2(!times.moonrise && !times.moonset, qPrintable(day.toString()));
            QVERIFY(times.overhead || times.underfoot);
        }
        QVERIFY(down >= 3 && up >= 3);
    }
};

KELVARA_TEST(MoonTimesTest);
#include "moontimestest.moc"
