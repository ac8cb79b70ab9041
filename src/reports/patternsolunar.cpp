#include "reports/patternsolunar.h"

#include "journal/sky/astronomy.h"
#include "journal/sky/localcalendar.h"
#include "journal/sky/moonscan.h"
#include "journal/sky/solunar.h"
#include "reports/patternsource.h"
#include "reports/reportprogress.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace kelvara::reports {

namespace {

constexpr qint64 minutesPerDay = 24 * 60;
constexpr qint64 msPerMinute = 60 * 1000;
constexpr qint64 unixEpochDay = 2440588; // the Julian day number of 1970-01-01
constexpr int progressStep = 1024;
// How far from a moment a period centred on the moon may reach it: half a major period, and a
// minute more for the rounding of the moments.
constexpr qint64 periodReachMs = (journal::majorPeriodMinutes / 2 + 1) * msPerMinute;

// The solunar bins in the chart's order: Major, Minor, Neither.
int binOf(journal::SolunarKind kind) {
    switch (kind) {
    case journal::SolunarKind::Major:
        return 0;
    case journal::SolunarKind::Minor:
        return 1;
    case journal::SolunarKind::Neither:
        return 2;
    }
    return 2;
}

int gridIndex(double degrees) {
    return int(std::lround(degrees / solunarGridStep));
}

struct Period {
    journal::SolunarKind kind;
    qint64 startMs, endMs;
};

journal::SolunarKind kindAt(const std::vector<Period>& periods, qint64 ms) {
    journal::SolunarKind kind = journal::SolunarKind::Neither;
    for (const Period& p : periods)
        if (p.startMs <= ms && ms < p.endMs)
            kind = std::max(kind, p.kind);
    return kind;
}

// One local day's moon, shared by every fix asked about on it: a fix's periods near a moment are
// found by scanning only the hours around it. On a day that changes the clocks (or is near a
// change) the whole day is scanned and the periods read through the zone, as SolunarDay does.
class SolunarDayMoon {
public:
    explicit SolunarDayMoon(const journal::LocalDay& day)
        : local_(day), scan_(range().first, range().second),
          steady_(day.startOffsetSecs == day.endOffsetSecs &&
                  day.endUtcMs - day.startUtcMs == minutesPerDay * msPerMinute &&
                  day.startUtcMs + day.startOffsetSecs * qint64(1000) ==
                      (day.date.toJulianDay() - unixEpochDay) * minutesPerDay * msPerMinute) {}

    // The moment (UT milliseconds) of a minute of the local day.
    qint64 msOf(int minute) {
        const qint64 localMinute = local_.date.toJulianDay() * minutesPerDay + minute;
        const qint64 unixMinute = localMinute - unixEpochDay * minutesPerDay;
        return unixMinute * msPerMinute - qint64(offsetOf(localMinute)) * 1000;
    }

    // The periods at the grid point that may cover part of the time from one moment to another.
    std::vector<Period> periodsNear(int latitude, int longitude, qint64 fromMs, qint64 toMs) const {
        const journal::MoonObserver observer(latitude * solunarGridStep,
                                             longitude * solunarGridStep);
        const auto [first, last] = range();
        const auto events = steady_
                                ? scan_.eventsNear(observer, julianDayOf(fromMs - periodReachMs),
                                                   julianDayOf(toMs + periodReachMs))
                                : scan_.eventsNear(observer, first, last);
        std::vector<Period> periods;
        const qint64 offsetMs = local_.startOffsetSecs * qint64(1000);
        for (const journal::SolunarDay::Span& span : journal::solunarSpans(events, local_)) {
            if (steady_)
                periods.push_back({span.kind, span.startMs - offsetMs, span.endMs - offsetMs});
            else
                periods.push_back({span.kind, clockMoment(span.startMs).toMSecsSinceEpoch(),
                                   clockMoment(span.endMs).toMSecsSinceEpoch()});
        }
        return periods;
    }

private:
    std::pair<double, double> range() const { return journal::solunarScanRange(local_); }

    static double julianDayOf(qint64 ms) { return 2440587.5 + double(ms) / 86400000.0; }

    static QDateTime clockMoment(qint64 ms) {
        const qint64 msPerDay = minutesPerDay * msPerMinute;
        const qint64 day = ms >= 0 ? ms / msPerDay : (ms - msPerDay + 1) / msPerDay;
        return QDateTime(QDate::fromJulianDay(day + unixEpochDay),
                         QTime::fromMSecsSinceStartOfDay(int(ms - day * msPerDay)));
    }

    // The zone's offset at the hour of a local minute; a day that keeps one offset needs no
    // asking.
    int offsetOf(qint64 localMinute) {
        if (steady_)
            return local_.startOffsetSecs;
        const qint64 hourKey = localMinute / 60;
        auto found = offsets_.constFind(hourKey);
        if (found == offsets_.cend()) {
            const QDateTime moment(QDate::fromJulianDay(localMinute / minutesPerDay),
                                   QTime(int(localMinute % minutesPerDay / 60), 0), zone_);
            found = offsets_.insert(hourKey, moment.offsetFromUtc());
        }
        return *found;
    }

    journal::LocalDay local_;
    journal::MoonScan scan_;
    bool steady_;
    QTimeZone zone_;
    QHash<qint64, int> offsets_;
};

bool hasFix(const PatternRecord& record) {
    return record.latitude + record.longitude != 0;
}

// Splits a day's hours afield at the period boundaries inside them.
void splitDay(AfieldDay& day, const PatternRecord& hunt, SolunarDayMoon& moon) {
    const qint64 start = moon.msOf(day.from);
    const qint64 end = moon.msOf(day.to);
    const std::vector<Period> periods =
        moon.periodsNear(gridIndex(hunt.latitude), gridIndex(hunt.longitude), start, end);
    std::vector<qint64> cuts{start, end};
    for (const Period& p : periods)
        for (const qint64 at : {p.startMs, p.endMs})
            if (at > start && at < end)
                cuts.push_back(at);
    std::sort(cuts.begin(), cuts.end());
    day.solunarHours = {};
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const auto kind = kindAt(periods, cuts[i]);
        day.solunarHours[std::size_t(binOf(kind))] += double(cuts[i + 1] - cuts[i]) / 3.6e6;
    }
}

void classify(PatternRecord& record, SolunarDayMoon& moon) {
    const qint64 at = moon.msOf(record.minutes);
    const auto periods =
        moon.periodsNear(gridIndex(record.latitude), gridIndex(record.longitude), at, at);
    record.solunar = std::int8_t(binOf(kindAt(periods, at)));
}

// A piece of work on one local day: a kill's or sighting's moment, or a day of a hunt afield.
struct Task {
    std::uint32_t record;
    std::uint32_t afieldDay; // of the source's afieldDays, for a hunt afield
};

// The tasks of the records with a fix, by local day, the days in order.
std::vector<std::pair<std::int32_t, std::vector<Task>>> tasksByDay(const PatternSource& source) {
    std::vector<std::pair<std::int32_t, Task>> all;
    for (std::uint32_t i = 0; i < source.records.size(); ++i) {
        const PatternRecord& record = source.records[i];
        if (!hasFix(record))
            continue;
        if (record.kind == PatternRecord::Afield) {
            for (std::uint32_t d = record.firstDay; d < record.firstDay + record.dayCount; ++d)
                all.push_back({source.afieldDays[d].day, {i, d}});
        } else if (record.minutes >= 0) {
            all.push_back({record.day, {i, 0}});
        }
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::int32_t, std::vector<Task>>> days;
    for (const auto& [day, task] : all) {
        if (days.empty() || days.back().first != day)
            days.push_back({day, {}});
        days.back().second.push_back(task);
    }
    return days;
}

} // namespace

double solunarGridPoint(double degrees) {
    return gridIndex(degrees) * solunarGridStep;
}

void addSolunarPeriods(PatternSource& source, ReportProgress* progress) {
    if (source.hasSolunar)
        return;
    const auto days = tasksByDay(source);
    if (progress)
        progress->start(QStringLiteral("Finding the solunar periods..."), int(days.size()));
    journal::LocalCalendar calendar;
    int done = 0;
    for (const auto& [day, tasks] : days) {
        if (progress && ++done % 64 == 0)
            progress->advance(done);
        SolunarDayMoon moon(calendar.day(day));
        for (const Task& task : tasks) {
            PatternRecord& record = source.records[task.record];
            if (record.kind == PatternRecord::Afield)
                splitDay(source.afieldDays[task.afieldDay], record, moon);
            else
                classify(record, moon);
        }
    }
    if (progress)
        progress->finish();
    source.hasSolunar = true;
}

} // namespace kelvara::reports
