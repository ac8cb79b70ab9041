/*
 * Checks the sunrise, sunset, moon phase and one-line summary of a day against fixed reference
 * values. A data table pairs places and machine zones with expected clock times, and a test
 * fetches each row and compares the computed events within a small tolerance. sunTimes takes only
 * a latitude, a longitude and a date, so the local day comes from the machine's zone, and a
 * TimeZone object has to be made before anything is computed.
 */
#include "journal/sky/suntimes.h"
#include "common/testregistry.h"
#include "common/timezone.h"
#include "journal/sky/moonphase.h"
#include "journal/sky/sunmoonline.h"

#include <QTest>
#include <cmath>
#include <ctime>

using namespace kelvara;
using test::TimeZone;

namespace {

// Minutes between a computed event and the reference clock time ("none" when absent).
int minutesOff(const std::optional<QDateTime>& event, const QDate& day, const QString& expected) {
    if (expected == "none")
        return event ? 9999 : 0;
    // The date is compared first, because secsTo sees only the clock: without it an event at the
    // right time on the wrong day would pass.
    if (!event || event->date() != day)
        return 9999;
    const QTime want = QTime::fromString(expected, "HH:mm:ss");
    // Integer division drops the seconds, so 179 seconds off counts as 2 minutes and 180 as 3.
    return std::abs(want.secsTo(event->time())) / 60;
}

// One reference row: a place, the machine's time zone, a day, and what the ephemeris gives.
void row(const char* name, double latitude, double longitude, const char* zone, QDate day,
         const char* sunrise, const char* sunset, double litPercent) {
    // The values go in by position, so their order and types have to match the addColumn calls in
    // the data function.
    QTest::newRow(name) << latitude << longitude << QByteArray(zone) << day << QString(sunrise)
                        << QString(sunset) << litPercent;
}

} // namespace

class SunTimesTest : public QObject {
    Q_OBJECT
private slots:
    // Reference times: the upper limb rising and setting with 34' of refraction on the local
    // calendar day, and the moon's lit fraction at local noon, from an independent ephemeris.
    void againstReferenceValues_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("sunrise");
        QTest::addColumn<QString>("sunset");
        QTest::addColumn<double>("litPercent");

        // Denver's winter sunset falls after midnight UTC.
        row("Denver winter", 39.7392, -104.9903, "America/Denver", {2026, 1, 15}, "07:19:08",
            "17:00:04", 8.77);
        // This day and the next straddle the clock change: sunrise moves from 06:23:43 to 07:22:10
        // because the offset grows by an hour while the sun itself rises about a minute and a half
        // earlier.
        row("Denver day before DST", 39.7392, -104.9903, "America/Denver", {2026, 3, 7}, "06:23:43",
            "17:58:37", 81.82);
        row("Denver DST starts", 39.7392, -104.9903, "America/Denver", {2026, 3, 8}, "07:22:10",
            "18:59:41", 74.20);
        row("Denver DST ends", 39.7392, -104.9903, "America/Denver", {2026, 11, 1}, "06:28:46",
            "16:57:47", 50.81);
        // At UTC+11 this sunrise is 18:54:51 UTC on 9 January, so the event must be picked by the
        // local day and not by the UTC day.
        row("Sydney summer", -33.8688, 151.2093, "Australia/Sydney", {2026, 1, 10}, "05:54:51",
            "20:09:50", 56.09);
        row("Sydney DST ends", -33.8688, 151.2093, "Australia/Sydney", {2026, 4, 5}, "06:09:58",
            "17:45:24", 91.39);
        row("Quito equator", -0.1807, -78.4678, "America/Guayaquil", {2026, 6, 21}, "06:12:23",
            "18:19:04", 48.20);
        // The sun is up for only 3 h 14 min 45 s and climbs at a shallow angle, so a small error
        // in its altitude moves both times a lot.
        row("66 north midwinter", 66.0, 25.7, "Europe/Helsinki", {2026, 12, 10}, "10:32:24",
            "13:47:09", 1.85);
        row("66 north equinox", 66.0, 25.7, "Europe/Helsinki", {2026, 3, 20}, "06:18:05",
            "18:33:01", 2.53);
        // Far from the machine's zone the sun sets before it rises on the same calendar day.
        row("66 south, machine in UTC", -66.0, 140.0, "UTC", {2026, 11, 20}, "16:34:21", "12:16:09",
            78.90);
        row("Anchorage autumn", 61.2181, -149.9003, "America/Anchorage", {2026, 10, 5}, "08:16:59",
            "19:17:28", 25.30);
        // For "none", minutesOff gives 0 only when the optional is empty; the moon's lit share is
        // still checked.
        row("78 north polar day", 78.22, 15.65, "Arctic/Longyearbyen", {2026, 6, 21}, "none",
            "none", 45.17);
        row("78 north polar night", 78.22, 15.65, "Arctic/Longyearbyen", {2026, 12, 21}, "none",
            "none", 90.09);
    }
    void againstReferenceValues() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(QString, sunrise);
        QFETCH(QString, sunset);
        QFETCH(double, litPercent);

        const TimeZone tz(zone);
        const journal::SunTimes sun = journal::sunTimes(latitude, longitude, day);
        QVERIFY2(minutesOff(sun.sunrise, day, sunrise) <= 2,
                 qPrintable(sun.sunrise ? sun.sunrise->toString() : QString("none")));
        QVERIFY2(minutesOff(sun.sunset, day, sunset) <= 2,
                 qPrintable(sun.sunset ? sun.sunset->toString() : QString("none")));
        const double lit = journal::moonPhase(QDateTime(day, QTime(12, 0))).illumination * 100;
        QVERIFY2(std::abs(lit - litPercent) <= 2, qPrintable(QString::number(lit)));
    }

    void lineNamesTheShootingLightTheMoonAndThePolarDay() {
        const TimeZone tz("America/Denver");
        // Shooting light runs from 30 minutes before sunrise to 30 after sunset: 07:19 gives 06:49
        // and 17:00 gives 17:30. Each minor period is an hour centred on moonrise or moonset
        // (05:12 gives 04:42 - 05:42), and each major one lasts two hours.
        QCOMPARE(journal::sunMoonLine(39.7392, -104.9903, QDate(2026, 1, 15)),
                 QString("Sunrise 07:19  Sunset 17:00  Shooting light 06:49 - 17:30 MST  "
                         "Moon: Waning Crescent, 9% lit\n"
                         "Moonrise 05:12  Moonset 13:58  Major 08:36 - 10:36, 21:02 - 23:02  "
                         "Minor 04:42 - 05:42, 13:28 - 14:28"));
        const TimeZone saoPaulo("America/Sao_Paulo");
        QVERIFY(journal::sunMoonLine(-23.55, -46.63, QDate(2026, 1, 15)).contains(" UTC-03  Moon"));
        const TimeZone north("Arctic/Longyearbyen");
        QVERIFY(journal::sunMoonLine(78.22, 15.65, QDate(2026, 6, 21))
                    .startsWith("Sunrise no sunrise  Sunset no sunset  Shooting light no sunrise"));
        // In the polar night the moon stays below the horizon for days; only its transits
        // make periods.
        QVERIFY(journal::sunMoonLine(78.22, 15.65, QDate(2026, 1, 13))
                    .endsWith("\nMoonrise no moonrise  Moonset no moonset  "
                              "Major 06:38 - 08:38, 19:01 - 21:01"));
    }

    void phaseNamesFollowTheLunation() {
        // The sample times below are local times, so the zone is UTC to match the reference
        // instants. 20:00 is 8 minutes after the new moon and 22:00 is 9 minutes before the full
        // one.
        const TimeZone tz("UTC");
        // New moon of 2026-01-18 19:52 UTC; full moon of 2026-02-01 22:09 UTC.
        QCOMPARE(journal::moonPhase(QDateTime(QDate(2026, 1, 18), QTime(20, 0))).name,
                 QString("New Moon"));
        QCOMPARE(journal::moonPhase(QDateTime(QDate(2026, 1, 22), QTime(12, 0))).name,
                 QString("Waxing Crescent"));
        QCOMPARE(journal::moonPhase(QDateTime(QDate(2026, 2, 1), QTime(22, 0))).name,
                 QString("Full Moon"));
        QCOMPARE(journal::moonPhase(QDateTime(QDate(2026, 2, 5), QTime(12, 0))).name,
                 QString("Waning Gibbous"));
    }
};

KELVARA_TEST(SunTimesTest);
#include "suntimestest.moc"
