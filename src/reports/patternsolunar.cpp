#include "reports/patternsolunar.h"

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
constexpr int progressStep = 1024;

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

// The periods of each day and place, and local minutes as moments, computed once each.
class SolunarPeriods {
public:
    // The milliseconds since 1970 of local minutes since the julian day epoch.
    qint64 msOf(qint64 localMinute) {
        const qint64 hourKey = localMinute / 60;
        auto found = offsets_.constFind(hourKey);
        if (found == offsets_.cend()) {
            const QDateTime moment(QDate::fromJulianDay(localMinute / minutesPerDay),
                                   QTime(int(localMinute % minutesPerDay / 60), 0), local_);
            found = offsets_.insert(hourKey, moment.offsetFromUtc());
        }
        const qint64 unixMinute = localMinute - QDate(1970, 1, 1).toJulianDay() * minutesPerDay;
        return unixMinute * msPerMinute - qint64(*found) * 1000;
    }

    // The periods at the fix's point of the solunar grid.
    const std::vector<Period>& of(float latitude, float longitude, qint64 julianDay) {
        const Key key{julianDay, gridIndex(latitude), gridIndex(longitude)};
        auto found = days_.constFind(key);
        if (found == days_.cend()) {
            std::vector<Period> periods;
            const journal::SolunarDay day(key.latitude * solunarGridStep,
                                          key.longitude * solunarGridStep, localDay(julianDay));
            const journal::LocalDay& local = localDay(julianDay);
            if (local.startOffsetSecs == local.endOffsetSecs) {
                // The clocks keep one offset all day: a reading less it is the moment.
                const qint64 offsetMs = local.startOffsetSecs * qint64(1000);
                for (const journal::SolunarDay::Span& span : day.clockSpans())
                    periods.push_back({span.kind, span.startMs - offsetMs, span.endMs - offsetMs});
            } else {
                for (const journal::SolunarPeriod& p : day.periods())
                    periods.push_back(
                        {p.kind, p.start.toMSecsSinceEpoch(), p.end.toMSecsSinceEpoch()});
            }
            found = days_.insert(key, std::move(periods));
        }
        return *found;
    }

    // The local day's bounds, found once for every place.
    const journal::LocalDay& localDay(qint64 julianDay) {
        auto found = localDays_.constFind(julianDay);
        if (found == localDays_.cend())
            found =
                localDays_.insert(julianDay, journal::LocalDay(QDate::fromJulianDay(julianDay)));
        return *found;
    }

    static journal::SolunarKind kindAt(const std::vector<Period>& periods, qint64 ms) {
        journal::SolunarKind kind = journal::SolunarKind::Neither;
        for (const Period& p : periods)
            if (p.startMs <= ms && ms < p.endMs)
                kind = std::max(kind, p.kind);
        return kind;
    }

private:
    struct Key {
        qint64 day;
        int latitude, longitude; // in grid steps
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.day, key.latitude, key.longitude);
        }
    };
    // The system's zone as an object reads its rules once; a local time asks the C library,
    // which looks at the zone file again for every conversion.
    const QTimeZone local_ = QTimeZone::systemTimeZone();
    QHash<qint64, int> offsets_;
    QHash<qint64, journal::LocalDay> localDays_;
    QHash<Key, std::vector<Period>> days_;
};

bool hasFix(const PatternRecord& record) {
    return record.latitude + record.longitude != 0;
}

// Splits a day's hours afield at the period boundaries inside them.
void splitDay(AfieldDay& day, const PatternRecord& hunt, SolunarPeriods& solunar) {
    const std::vector<Period>& periods = solunar.of(hunt.latitude, hunt.longitude, day.day);
    const qint64 start = solunar.msOf(qint64(day.day) * minutesPerDay + day.from);
    const qint64 end = solunar.msOf(qint64(day.day) * minutesPerDay + day.to);
    std::vector<qint64> cuts{start, end};
    for (const Period& p : periods)
        for (const qint64 at : {p.startMs, p.endMs})
            if (at > start && at < end)
                cuts.push_back(at);
    std::sort(cuts.begin(), cuts.end());
    day.solunarHours = {};
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const auto kind = SolunarPeriods::kindAt(periods, cuts[i]);
        day.solunarHours[std::size_t(binOf(kind))] += double(cuts[i + 1] - cuts[i]) / 3.6e6;
    }
}

} // namespace

double solunarGridPoint(double degrees) {
    return gridIndex(degrees) * solunarGridStep;
}

void addSolunarPeriods(PatternSource& source, ReportProgress* progress) {
    if (source.hasSolunar)
        return;
    SolunarPeriods solunar;
    if (progress)
        progress->start(QStringLiteral("Finding the solunar periods..."),
                        int(source.records.size()));
    int done = 0;
    for (PatternRecord& record : source.records) {
        if (progress && ++done % progressStep == 0)
            progress->advance(done);
        if (!hasFix(record))
            continue;
        if (record.kind == PatternRecord::Afield) {
            for (std::uint32_t i = 0; i < record.dayCount; ++i)
                splitDay(source.afieldDays[record.firstDay + i], record, solunar);
        } else if (record.minutes >= 0) {
            const qint64 local = qint64(record.day) * minutesPerDay + record.minutes;
            const auto& periods = solunar.of(record.latitude, record.longitude, record.day);
            record.solunar =
                std::int8_t(binOf(SolunarPeriods::kindAt(periods, solunar.msOf(local))));
        }
    }
    if (progress)
        progress->finish();
    source.hasSolunar = true;
}

} // namespace kelvara::reports
