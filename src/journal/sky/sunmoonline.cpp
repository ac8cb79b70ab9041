#include "journal/sky/sunmoonline.h"

#include "journal/sky/moonphase.h"
#include "journal/sky/suntimes.h"

#include <cmath>

namespace kelvara::journal {

namespace {

QString clock(const std::optional<QDateTime>& moment, int shiftMinutes, const char* none) {
    if (!moment)
        return QString::fromLatin1(none);
    return moment->addSecs(shiftMinutes * 60).toString(QStringLiteral("HH:mm"));
}

// The machine's zone on that day, as its abbreviation ("CST") or its offset ("UTC-03").
QString zoneOf(const QDate& localDay) {
    const QString zone = QDateTime(localDay, QTime(12, 0)).timeZoneAbbreviation();
    if (zone.startsWith(QLatin1Char('+')) || zone.startsWith(QLatin1Char('-')))
        return QStringLiteral("UTC") + zone;
    return zone;
}

} // namespace

QString sunMoonLine(double latitude, double longitude, const QDate& localDay) {
    const SunTimes sun = sunTimes(latitude, longitude, localDay);
    const MoonPhase moon = moonPhase(QDateTime(localDay, QTime(12, 0)));
    return QStringLiteral("Sunrise %1  Sunset %2  Shooting light %3 - %4 %5  Moon: %6, %7% lit")
        .arg(clock(sun.sunrise, 0, "no sunrise"), clock(sun.sunset, 0, "no sunset"),
             clock(sun.sunrise, -30, "no sunrise"), clock(sun.sunset, 30, "no sunset"),
             zoneOf(localDay), moon.name)
        .arg(std::lround(moon.illumination * 100));
}

} // namespace kelvara::journal
