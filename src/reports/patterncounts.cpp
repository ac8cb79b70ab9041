/*
 * Counts a source's records into the bins of the pattern charts. The filter is first resolved to
 * numbers, then the records are split into consecutive ranges, each counted by a Counter of its
 * own, and the partial results are summed. Kills and sightings add records and animals, while
 * hunts afield add hours and the number of hunts. The threads share only the source and the
 * resolved filter, which they just read. The best conditions are worked out last, from the summed
 * bins.
 */
#include "reports/patterncounts.h"

#include "journal/partsonthreads.h"
#include "reports/bestconditions.h"
#include "reports/patternbins.h"
#include "reports/patternsource.h"

#include <vector>

namespace kelvara::reports {

namespace {

constexpr int anyKey = -1;
constexpr int noSuchKey = -2;

int wantedKey(const PatternKeys& keys, const QString& key) {
    if (key.isEmpty())
        return anyKey;
    // A negative result is not passed on as it is: -1 would read as anyKey, and an unknown key
    // would then filter nothing.
    const int id = keys.find(key);
    return id < 0 ? noSuchKey : id;
}

bool keyPasses(int wanted, int id) {
    return wanted == anyKey || wanted == id;
}

// The filter resolved to the source's key numbers and julian days.
class ResolvedFilter {
public:
    // An invalid date leaves its end of the range open; a valid one is itself included. The
    // source's location groups are compared here, once per location, so that passes only looks up
    // a flag.
    ResolvedFilter(const PatternSource& source, const PatternFilter& filter)
        : location_(wantedKey(source.locations, filter.lockey)),
          game_(wantedKey(source.games, filter.animalkey)),
          weapon_(wantedKey(source.weapons, filter.weaponkey)),
          style_(wantedKey(source.styles, filter.stylekey)),
          from_(filter.from.isValid() ? filter.from.toJulianDay() : INT64_MIN),
          to_(filter.to.isValid() ? filter.to.toJulianDay() : INT64_MAX), records_(filter.records),
          byGroup_(!filter.locationGroup.isEmpty()) {
        if (!byGroup_)
            return;
        const QString group = filter.locationGroup.trimmed();
        for (const QString& groupOf : source.locationGroups)
            inGroup_.push_back(groupOf.trimmed() == group);
    }

    bool passes(const PatternRecord& r) const {
        if (r.day < from_ || r.day > to_ || !keyPasses(location_, r.location) ||
            !keyPasses(weapon_, r.weapon) || !keyPasses(style_, r.style))
            return false;
        // A record without a location fails a group filter, and that test must come first because
        // a negative number cannot index inGroup_.
        if (byGroup_ && (r.location < 0 || !inGroup_[std::size_t(r.location)]))
            return false;
        switch (r.kind) {
        // Hunts afield skip the game and records choices, so narrowing the count to one game or to
        // sightings leaves the hours unchanged.
        case PatternRecord::Afield:
            return true;
        case PatternRecord::Kill:
            return records_ != PatternRecords::Sightings && keyPasses(game_, r.game);
        case PatternRecord::Sighting:
            return records_ != PatternRecords::Kills && keyPasses(game_, r.game);
        }
        return false;
    }

private:
    int location_, game_, weapon_, style_;
    qint64 from_, to_;
    PatternRecords records_;
    bool byGroup_;
    std::vector<bool> inGroup_;
};

PatternSeries emptySeries(PatternChart chart, const PatternSource& source) {
    PatternSeries series{chart, chartTitle(chart), {}};
    const QStringList labels =
        chart == PatternChart::Sky ? source.skies : fixedBinLabels(chart, source.temperatureUnit);
    for (const QString& label : labels)
        series.bins.append({label});
    // The extra bin must stay last, where conditionsBin looks for it.
    if (isConditionsChart(chart)) {
        PatternBin notRecorded{QStringLiteral("Not recorded")};
        notRecorded.notRecorded = true;
        series.bins.append(notRecorded);
    }
    return series;
}

// The conditions bin of a record; the last bin ("Not recorded") for -1.
int conditionsBin(const PatternSeries& series, int bin) {
    // Ten temperature bands and "Not recorded" make 11 bins, so -1 gives bin 10.
    return bin < 0 ? int(series.bins.size()) - 1 : bin;
}

// Counts records into one result. The bins are laid out from the source at the start, so counters
// of the same source agree bin by bin and add can sum them by index.
class Counter {
public:
    explicit Counter(const PatternSource& source) : source_(source) {
        for (int chart = 0; chart < patternChartCount; ++chart) {
            result_.charts[chart] = emptySeries(PatternChart(chart), source);
            lastHunt_[chart].assign(std::size_t(result_.charts[chart].bins.size()), -1);
        }
    }

    void addResult(const PatternRecord& r) {
        ++result_.records;
        result_.animals += r.qty;
        forEachBin(r, [&](PatternBin& bin) {
            bin.animals += r.qty;
            ++bin.records;
        });
    }

    // The days are spread over the time charts one by one, but the conditions belong to the whole
    // hunt, so their bins take its total hours.
    void addAfield(const PatternRecord& r, int hunt) {
        ++result_.afieldHunts;
        double total = 0;
        for (std::uint32_t i = 0; i < r.dayCount; ++i)
            total += addDay(source_.afieldDays[r.firstDay + i], hunt);
        result_.hours += total;
        for (const auto& [chart, bin] : conditionsOf(r))
            addHours(chart, conditionsBin(result_.series(chart), bin), total, hunt);
    }

    // Leaves the counter's result moved from, so this must be the last call.
    PatternResult take() { return std::move(result_); }

    // Adds what another counter counted, over other records.
    void add(const PatternResult& other) {
        result_.records += other.records;
        result_.animals += other.animals;
        // No hunt is counted twice here, as each is a single record and the counters cover
        // different records.
        result_.afieldHunts += other.afieldHunts;
        result_.hours += other.hours;
        for (int chart = 0; chart < patternChartCount; ++chart)
            for (int i = 0; i < result_.charts[chart].bins.size(); ++i) {
                PatternBin& bin = result_.charts[chart].bins[i];
                const PatternBin& more = other.charts[chart].bins[i];
                bin.animals += more.animals;
                bin.records += more.records;
                bin.hours += more.hours;
                bin.afieldHunts += more.afieldHunts;
            }
    }

private:
    // Adds one day afield to the bins it covers and returns its hours.
    double addDay(const AfieldDay& day, int hunt) {
        constexpr double minutesPerHour = 60;
        // A day from minute 450 to 560 gives 30 minutes to hour 7, 60 to hour 8 and 20 to hour 9.
        // An end at exactly 540 leaves hour 9 out.
        for (int hour = day.from / 60; hour * 60 < day.to; ++hour) {
            const int minutes =
                std::min<int>(day.to, (hour + 1) * 60) - std::max<int>(day.from, hour * 60);
            addHours(PatternChart::Hour, hour, minutes / minutesPerHour, hunt);
        }
        const double hours = (day.to - day.from) / minutesPerHour;
        addHours(PatternChart::Month, day.month, hours, hunt);
        addHours(PatternChart::Weekday, day.weekday, hours, hunt);
        // A phase change outside the hours is moved to their nearer end, which leaves one span
        // empty and skipped. Hours from 360 to 600 with a change at 480 give each phase 2 hours.
        // The clamp needs from to be no later than to.
        const int change = std::clamp<int>(day.moonChange, day.from, day.to);
        if (change > day.from)
            addHours(PatternChart::Moon, day.moon, (change - day.from) / minutesPerHour, hunt);
        if (day.to > change)
            addHours(PatternChart::Moon, day.nextMoon, (day.to - change) / minutesPerHour, hunt);
        for (int bin = 0; bin < int(day.solunarHours.size()); ++bin)
            if (day.solunarHours[std::size_t(bin)] > 0)
                addHours(PatternChart::Solunar, bin, day.solunarHours[std::size_t(bin)], hunt);
        return hours;
    }

    static std::array<std::pair<PatternChart, int>, 4> conditionsOf(const PatternRecord& r) {
        return {{{PatternChart::Wind, r.wind},
                 {PatternChart::Temperature, r.temperature},
                 {PatternChart::Pressure, r.pressure},
                 {PatternChart::Sky, r.sky}}};
    }

    // The time charts have no "Not recorded" bin, so a record lacking such a value is left out of
    // that chart, and its bins may add up to less than the total.
    template <typename Add> void forEachBin(const PatternRecord& r, Add add) {
        const std::pair<PatternChart, int> moments[] = {{PatternChart::Hour, r.hour},
                                                        {PatternChart::Month, r.month},
                                                        {PatternChart::Weekday, r.weekday},
                                                        {PatternChart::Moon, r.moon},
                                                        {PatternChart::Solunar, r.solunar}};
        for (const auto& [chart, bin] : moments)
            if (bin >= 0)
                add(binOf(chart, bin));
        for (const auto& [chart, bin] : conditionsOf(r))
            add(binOf(chart, conditionsBin(result_.series(chart), bin)));
    }

    PatternBin& binOf(PatternChart chart, int bin) { return result_.charts[int(chart)].bins[bin]; }

    void addHours(PatternChart chart, int bin, double hours, int hunt) {
        if (bin < 0)
            return;
        binOf(chart, bin).hours += hours;
        int& last = lastHunt_[int(chart)][std::size_t(bin)];
        // A hunt can reach a bin several times, for example on two days of one month, but counts
        // there once. This works because all calls for one hunt come before the next hunt's, and
        // because -1 matches no record index.
        if (last != hunt) {
            last = hunt;
            ++binOf(chart, bin).afieldHunts;
        }
    }

    const PatternSource& source_;
    PatternResult result_;
    std::array<std::vector<int>, patternChartCount> lastHunt_;
};

// The records from first up to end counted by a counter of their own.
PatternResult countRecords(const PatternSource& source, const ResolvedFilter& resolved,
                           std::size_t first, std::size_t end) {
    Counter counter(source);
    for (std::size_t i = first; i < end; ++i) {
        const PatternRecord& record = source.records[i];
        if (!resolved.passes(record))
            continue;
        if (record.kind == PatternRecord::Afield)
            counter.addAfield(record, int(i));
        else
            counter.addResult(record);
    }
    return counter.take();
}

} // namespace

// The records counted in parts on threads of their own, the parts' bins added up.
PatternResult countPatterns(const PatternSource& source, const PatternFilter& filter) {
    const ResolvedFilter resolved(source, filter);
    const std::size_t records = source.records.size();
    const auto parts = std::size_t(patternParts(int(records)));
    Counter total(source);
    // Each part ends where the next begins: 10 records in 3 parts split at 0, 3, 6 and 10, so none
    // is missed or counted twice.
    for (const PatternResult& part : journal::onThreads(parts, [&](std::size_t part) {
             return countRecords(source, resolved, records * part / parts,
                                 records * (part + 1) / parts);
         }))
        total.add(part);
    return total.take();
}

PatternResult patternsOf(const PatternSource& source, const PatternFilter& filter) {
    PatternResult result = countPatterns(source, filter);
    // Needs the summed result, since one part's bins cover only some of the records.
    result.best = bestConditions(result);
    return result;
}

} // namespace kelvara::reports
