#include "reports/patternsolunar.h"

#include "journal/sky/localcalendar.h"
#include "journal/sky/moonscan.h"
#include "journal/sky/solunar.h"
#include "reports/patternsource.h"
#include "reports/reportprogress.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <cmath>
#include <latch>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace kelvara::reports {

namespace {

constexpr qint64 minutesPerDay = 24 * 60;
constexpr qint64 msPerMinute = 60 * 1000;
constexpr qint64 msPerDay = minutesPerDay * msPerMinute;
constexpr qint64 unixEpochDay = 2440588; // the Julian day number of 1970-01-01
// A thread takes days in runs, so that neighbouring days share the moon's positions.
constexpr std::size_t daysPerTake = 16;
constexpr int recordsPerThread = 256; // fewer are not worth a thread
// The work is bound by the processor, so more threads than cores gain nothing; a few always
// help, even on a busy machine.
const int maxThreads = std::clamp(QThread::idealThreadCount(), 1, 64);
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

// What a thread keeps from one day to the next: the zone's days, the moon's last positions and
// the buffers of a fix's periods.
struct SolunarThread {
    explicit SolunarThread(const journal::LocalCalendar& calendar) : calendar(calendar) {}

    const journal::LocalCalendar& calendar;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    journal::MoonPositionMemo memo;
    std::vector<journal::MoonEventTime> events;
    std::vector<Period> periods;
    std::vector<qint64> cuts;
};

// One local day's moon, shared by every fix asked about on it: a fix's periods near a moment are
// found by scanning only the hours around it. The periods are moments, so on the night the
// clocks go back one in the hour met twice keeps its length.
class SolunarDayMoon {
public:
    SolunarDayMoon(qint64 julianDay, SolunarThread& thread)
        : thread_(thread), local_(thread.calendar.day(julianDay)),
          scan_(range().first, range().second, &thread.memo), steady_(keepsOneOffset(local_)) {}

    // The moment (UT milliseconds) of a minute of the local day.
    qint64 msOf(int minute) {
        const qint64 localMinute = local_.date.toJulianDay() * minutesPerDay + minute;
        const qint64 unixMinute = localMinute - unixEpochDay * minutesPerDay;
        return unixMinute * msPerMinute - qint64(offsetOf(localMinute)) * 1000;
    }

    // The periods at the grid point that may cover part of the time from one moment to another.
    const std::vector<Period>& periodsNear(int latitude, int longitude, qint64 fromMs,
                                           qint64 toMs) {
        const journal::MoonObserver observer(latitude * solunarGridStep,
                                             longitude * solunarGridStep);
        scan_.eventsNear(observer, julianDayOf(fromMs - periodReachMs),
                         julianDayOf(toMs + periodReachMs), thread_.events);
        std::vector<Period>& periods = thread_.periods;
        periods.clear();
        for (const journal::MoonEventTime& event : thread_.events) {
            const journal::SolunarMoments p = journal::solunarPeriodOf(event);
            if (p.endMs > local_.startUtcMs && p.startMs < local_.endUtcMs)
                periods.push_back({p.kind, p.startMs, p.endMs});
        }
        return periods;
    }

    std::vector<qint64>& cuts() { return thread_.cuts; }

private:
    std::pair<double, double> range() const { return journal::solunarScanRange(local_); }

    // A day that runs from midnight to midnight in one offset.
    static bool keepsOneOffset(const journal::LocalDay& day) {
        const qint64 midnight = (day.date.toJulianDay() - unixEpochDay) * msPerDay;
        return day.startOffsetSecs == day.endOffsetSecs &&
               day.endUtcMs - day.startUtcMs == msPerDay &&
               day.startUtcMs + day.startOffsetSecs * qint64(1000) == midnight;
    }

    static double julianDayOf(qint64 ms) { return 2440587.5 + double(ms) / double(msPerDay); }

    // The zone's offset at the hour of a local minute; a day that keeps one offset needs no
    // asking.
    int offsetOf(qint64 localMinute) {
        if (steady_)
            return local_.startOffsetSecs;
        const qint64 hourKey = localMinute / 60;
        auto found = offsets_.constFind(hourKey);
        if (found == offsets_.cend()) {
            const QDateTime moment(QDate::fromJulianDay(localMinute / minutesPerDay),
                                   QTime(int(localMinute % minutesPerDay / 60), 0), thread_.zone);
            found = offsets_.insert(hourKey, moment.offsetFromUtc());
        }
        return *found;
    }

    SolunarThread& thread_;
    journal::LocalDay local_;
    journal::MoonScan scan_;
    bool steady_;
    QHash<qint64, int> offsets_;
};

bool hasFix(const PatternRecord& record) {
    return record.latitude + record.longitude != 0;
}

// A piece of work on one local day: a kill's or sighting's moment, or a day of a hunt afield,
// with what it needs of the record, so the work of a day reads only its own tasks.
struct Task {
    std::uint32_t target; // the record of a kill or sighting, the source's afieldDay of a hunt
    std::int16_t latitude, longitude; // the grid point
    std::int16_t from, to;            // minutes of the day: the moment, or the hours afield
    bool afield;
};

// Splits a day's hours afield at the period boundaries inside them.
std::array<double, 3> hoursOf(const Task& task, SolunarDayMoon& moon) {
    const qint64 start = moon.msOf(task.from);
    const qint64 end = moon.msOf(task.to);
    const std::vector<Period>& periods =
        moon.periodsNear(task.latitude, task.longitude, start, end);
    std::vector<qint64>& cuts = moon.cuts();
    cuts.assign({start, end});
    for (const Period& p : periods)
        for (const qint64 at : {p.startMs, p.endMs})
            if (at > start && at < end)
                cuts.push_back(at);
    std::sort(cuts.begin(), cuts.end());
    std::array<double, 3> hours{};
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const auto kind = kindAt(periods, cuts[i]);
        hours[std::size_t(binOf(kind))] += double(cuts[i + 1] - cuts[i]) / 3.6e6;
    }
    return hours;
}

std::int8_t binOf(const Task& task, SolunarDayMoon& moon) {
    const qint64 at = moon.msOf(task.from);
    return std::int8_t(binOf(kindAt(moon.periodsNear(task.latitude, task.longitude, at, at), at)));
}

// The tasks of the records with a fix, by local day, the days in order. Each of the threads
// sorts its share of the records by counting: the days its tasks fall on, how many on each day,
// then the tasks put in their places; between the steps the threads wait for each other, and
// the last to arrive joins the shares' figures.
class TasksByDay {
public:
    TasksByDay(const PatternSource& source, int shares)
        : source_(source), shares_(shares), positions_(std::size_t(shares)),
          meeting_(shares, Join{this}) {}

    // Sorts in the share's records; returns once every share's are.
    void sortShare(int share) {
        const auto [begin, end] = recordsOf(share);
        auto& [first, last] = ranges_[std::size_t(share)];
        forEachTask(begin, end, [&](std::int32_t day, const Task&) {
            first = std::min(first, day);
            last = std::max(last, day);
        });
        meeting_.arrive_and_wait();
        std::vector<std::uint32_t>& positions = positions_[std::size_t(share)];
        positions.assign(dayCount(), 0);
        forEachTask(begin, end,
                    [&](std::int32_t day, const Task&) { ++positions[std::size_t(day - first_)]; });
        meeting_.arrive_and_wait();
        forEachTask(begin, end, [&](std::int32_t day, const Task& task) {
            tasks_[positions[std::size_t(day - first_)]++] = task;
        });
        meeting_.arrive_and_wait();
    }

    struct Day {
        std::int32_t julianDay;
        std::uint32_t begin, end; // of task()
    };
    const std::vector<Day>& days() const { return days_; }
    const Task& task(std::uint32_t i) const { return tasks_[i]; }

private:
    // What the last thread to arrive does before all go on.
    struct Join {
        TasksByDay* tasks;
        void operator()() noexcept { tasks->join(); }
    };

    void join() {
        if (step_ == 0) {
            for (const auto& [first, last] : ranges_) {
                first_ = std::min(first_, first);
                last_ = std::max(last_, last);
            }
        } else if (step_ == 1) {
            // Each share's count of a day becomes the place of its first task of the day.
            std::uint32_t place = 0;
            for (std::size_t d = 0; d < dayCount(); ++d) {
                const std::uint32_t begin = place;
                for (std::vector<std::uint32_t>& positions : positions_)
                    place += std::exchange(positions[d], place);
                if (place > begin)
                    days_.push_back({first_ + std::int32_t(d), begin, place});
            }
            tasks_ = std::make_unique_for_overwrite<Task[]>(place);
        }
        ++step_;
    }

    std::size_t dayCount() const { return first_ > last_ ? 0 : std::size_t(last_ - first_) + 1; }

    std::pair<std::uint32_t, std::uint32_t> recordsOf(int share) const {
        const std::size_t count = source_.records.size();
        return {std::uint32_t(count * std::size_t(share) / std::size_t(shares_)),
                std::uint32_t(count * std::size_t(share + 1) / std::size_t(shares_))};
    }

    template <typename F> void forEachTask(std::uint32_t begin, std::uint32_t end, F f) const {
        for (std::uint32_t i = begin; i < end; ++i) {
            const PatternRecord& record = source_.records[i];
            if (!hasFix(record))
                continue;
            const auto latitude = std::int16_t(gridIndex(record.latitude));
            const auto longitude = std::int16_t(gridIndex(record.longitude));
            if (record.kind == PatternRecord::Afield) {
                for (std::uint32_t d = record.firstDay; d < record.firstDay + record.dayCount;
                     ++d) {
                    const AfieldDay& day = source_.afieldDays[d];
                    f(day.day, Task{d, latitude, longitude, day.from, day.to, true});
                }
            } else if (record.minutes >= 0) {
                f(record.day, Task{i, latitude, longitude, record.minutes, record.minutes, false});
            }
        }
    }

    static constexpr std::pair<std::int32_t, std::int32_t> noDays{
        std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};

    const PatternSource& source_;
    int shares_;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges_{std::size_t(shares_), noDays};
    std::vector<std::vector<std::uint32_t>> positions_;
    std::barrier<Join> meeting_;
    int step_ = 0;
    std::int32_t first_ = noDays.first;
    std::int32_t last_ = noDays.second;
    std::unique_ptr<Task[]> tasks_;
    std::vector<Day> days_;
};

// The progress of the days done, shown only once the work has lasted a moment: mostly it is
// over before a window could be seen.
class DelayedProgress {
public:
    DelayedProgress(ReportProgress* progress, int days) : progress_(progress), days_(days) {
        timer_.start();
    }
    ~DelayedProgress() {
        if (started_)
            progress_->finish();
    }
    DelayedProgress(const DelayedProgress&) = delete;
    DelayedProgress& operator=(const DelayedProgress&) = delete;

    void advance(int done) {
        if (!progress_)
            return;
        if (!started_) {
            if (timer_.elapsed() < progressDelayMs)
                return;
            progress_->start(QStringLiteral("Finding the solunar periods..."), days_);
            started_ = true;
        }
        progress_->advance(std::min(done, days_));
    }

private:
    static constexpr qint64 progressDelayMs = 300;
    ReportProgress* progress_;
    int days_;
    QElapsedTimer timer_;
    bool started_ = false;
};

} // namespace

double solunarGridPoint(double degrees) {
    return gridIndex(degrees) * solunarGridStep;
}

void addSolunarPeriods(PatternSource& source, ReportProgress* progress) {
    if (source.hasSolunar)
        return;
    // The days are independent and each writes only its own records: they are shared out among
    // threads, the calling one among them, which alone shows the progress.
    const int threads = std::clamp(int(source.records.size()) / recordsPerThread, 1, maxThreads);
    TasksByDay tasks(source, threads);
    std::optional<DelayedProgress> shown;
    std::optional<journal::LocalCalendar> calendar;
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::latch ready(1);
    const auto work = [&](int share) {
        tasks.sortShare(share);
        const auto& days = tasks.days();
        if (share == 0) {
            shown.emplace(progress, int(days.size()));
            calendar.emplace(days.empty() ? 0 : days.front().julianDay,
                             days.empty() ? -1 : days.back().julianDay);
            ready.count_down();
        }
        ready.wait();
        SolunarThread thread(*calendar);
        for (std::size_t from; (from = next.fetch_add(daysPerTake)) < days.size();) {
            for (std::size_t i = from; i < std::min(from + daysPerTake, days.size()); ++i) {
                SolunarDayMoon moon(days[i].julianDay, thread);
                for (std::uint32_t t = days[i].begin; t < days[i].end; ++t) {
                    const Task& task = tasks.task(t);
                    if (task.afield)
                        source.afieldDays[task.target].solunarHours = hoursOf(task, moon);
                    else
                        source.records[task.target].solunar = binOf(task, moon);
                }
            }
            const int count = done += daysPerTake;
            if (share == 0)
                shown->advance(count);
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int share = 1; share < threads; ++share)
            helpers.emplace_back(work, share);
        work(0);
    }
    source.hasSolunar = true;
}

} // namespace kelvara::reports
