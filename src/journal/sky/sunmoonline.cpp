#include "journal/sky/sunmoonline.h"

#include "journal/sky/moonphase.h"
#include "journal/sky/moontimes.h"
#include "journal/sky/solunar.h"
#include "journal/sky/suntimes.h"

#include <QStringList>
#include <cmath>

namespace kelvara::journal {

namespace {

// The zone a moment falls under, as its abbreviation ("CST") or its offset ("UTC-03").
QString zoneAt(const QDateTime& moment) {
    const QString zone = moment.toLocalTime().timeZoneAbbreviation();
    if (zone.startsWith(QLatin1Char('+')) || zone.startsWith(QLatin1Char('-')))
        return QStringLiteral("UTC") + zone;
    return zone;
}

// Whether the clocks show the moment's reading twice: in the hour repeated when they go back.
bool shownTwice(const QDateTime& moment) {
    const qint64 at = moment.toSecsSinceEpoch();
    const int offset = QDateTime::fromSecsSinceEpoch(at).offsetFromUtc();
    for (const qint64 around : {at - 43200, at + 43200}) {
        const int other = QDateTime::fromSecsSinceEpoch(around).offsetFromUtc();
        if (other != offset &&
            QDateTime::fromSecsSinceEpoch(at + offset - other).offsetFromUtc() == other)
            return true;
    }
    return false;
}

// The clock time to the nearest minute, as almanacs give it; a reading the clocks show twice
// names its zone ("01:29 CDT"), so the hour repeated when they go back reads right.
QString clock(const QDateTime& moment) {
    const QDateTime shown = moment.addSecs(30);
    const QString text = shown.toString(QStringLiteral("HH:mm"));
    return shownTwice(shown) ? text + QLatin1Char(' ') + zoneAt(shown) : text;
}

QString clock(const std::optional<QDateTime>& moment, int shiftMinutes, const char* none) {
    if (!moment)
        return QString::fromLatin1(none);
    return clock(moment->addSecs(shiftMinutes * 60));
}

// The machine's zone on that day, at noon.
QString zoneOf(const QDate& localDay) {
    return zoneAt(QDateTime(localDay, QTime(12, 0)));
}

QString sunLine(double latitude, double longitude, const QDate& localDay) {
    const SunTimes sun = sunTimes(latitude, longitude, localDay);
    const MoonPhase moon = moonPhase(QDateTime(localDay, QTime(12, 0)));
    return QStringLiteral("Sunrise %1  Sunset %2  Shooting light %3 - %4 %5  Moon: %6, %7% lit")
        .arg(clock(sun.sunrise, 0, "no sunrise"), clock(sun.sunset, 0, "no sunset"),
             clock(sun.sunrise, -30, "no sunrise"), clock(sun.sunset, 30, "no sunset"),
             zoneOf(localDay), moon.name)
        .arg(std::lround(moon.illumination * 100));
}

// "Major 14:02 - 16:02, ..." for the periods of the kind whose centre falls on the day.
QString periodsOf(const std::vector<SolunarPeriod>& periods, SolunarKind kind, const QDate& day,
                  const char* name) {
    QStringList spans;
    const int half = (kind == SolunarKind::Major ? majorPeriodMinutes : minorPeriodMinutes) * 30;
    for (const SolunarPeriod& p : periods)
        if (p.kind == kind && p.start.addSecs(half).date() == day)
            spans << clock(p.start) + QStringLiteral(" - ") + clock(p.end);
    if (spans.isEmpty())
        return {};
    return QStringLiteral("  ") + QLatin1String(name) + QLatin1Char(' ') +
           spans.join(QStringLiteral(", "));
}

QString moonLine(double latitude, double longitude, const QDate& localDay) {
    const MoonTimes moon = moonTimes(latitude, longitude, localDay);
    const auto periods = SolunarDay(latitude, longitude, localDay).periods();
    return QStringLiteral("Moonrise %1  Moonset %2")
               .arg(clock(moon.moonrise, 0, "no moonrise"), clock(moon.moonset, 0, "no moonset")) +
           periodsOf(periods, SolunarKind::Major, localDay, "Major") +
           periodsOf(periods, SolunarKind::Minor, localDay, "Minor");
}

} // namespace

QString sunMoonLine(double latitude, double longitude, const QDate& localDay) {
    return sunLine(latitude, longitude, localDay) + QLatin1Char('\n') +
           moonLine(latitude, longitude, localDay);
}

} // namespace kelvara::journal
