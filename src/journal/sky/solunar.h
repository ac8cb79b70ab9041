#pragma once

#include "journal/sky/moontimes.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>

#include <utility>
#include <vector>

namespace kelvara::journal {

// The solunar periods, when game is held to move most: the major periods centred on the moon's
// upper transit (overhead) and lower transit (underfoot), the minor periods centred on moonrise
// and moonset.
enum class SolunarKind { Neither, Minor, Major };

constexpr int majorPeriodMinutes = 120;
constexpr int minorPeriodMinutes = 60;

// A calendar day of the machine's time zone as moments: where it starts and ends (UT, in
// milliseconds since 1970) and the zone's offsets then. Finding them asks the zone; a caller
// with many places on one day finds them once.
struct LocalDay {
    explicit LocalDay(const QDate& day);
    // A day that keeps one offset from midnight to midnight.
    LocalDay(const QDate& day, int offsetSecs);

    QDate date;
    qint64 startUtcMs;
    qint64 endUtcMs;
    int startOffsetSecs;
    int endOffsetSecs;
};

// The period centred on a moon event, as moments (UT milliseconds since 1970).
struct SolunarMoments {
    SolunarKind kind;
    qint64 startMs;
    qint64 endMs;
};

struct SolunarPeriod {
    SolunarKind kind;
    QDateTime start; // the local clock reading with its offset from UTC
    QDateTime end;
};

// The periods that touch one calendar day of the machine's time zone at a fix, computed once
// (some tens of microseconds); asking it about a moment costs a few comparisons. A period centred
// late the day before or early the day after is among them where it reaches into the day.
class SolunarDay {
public:
    // latitude north positive, longitude east positive, in decimal degrees.
    SolunarDay(double latitude, double longitude, const QDate& localDay);
    SolunarDay(double latitude, double longitude, const LocalDay& localDay);

    // The kind of a local clock time, on this day or (for a period reaching over midnight) the
    // next or the one before; major where a major and a minor period overlap. On the night the
    // clocks go back, the repeated hour is read as the first.
    SolunarKind kindAt(const QDate& localDate, const QTime& localTime) const;
    SolunarKind kindAt(const QDateTime& moment) const;

    // In time order of their start. A period in the hour the clocks repeat keeps its length: its
    // start and end carry the offsets they fall under.
    std::vector<SolunarPeriod> periods() const;

    // Bounds as local clock readings in milliseconds since 1970-01-01 00:00 of the local clock,
    // so a lookup needs no time zone conversion.
    struct Span {
        SolunarKind kind;
        qint64 startMs;
        qint64 endMs;
    };
    // The periods as clock readings, in the order of periods().
    const std::vector<Span>& clockSpans() const { return spans; }

private:
    std::vector<Span> spans;
    std::vector<SolunarMoments> moments; // the same periods as moments, in the same order
};

// The stretch of time (Julian days, UT) whose moon events make the periods of a local day: the
// day and half a major period either side.
std::pair<double, double> solunarScanRange(const LocalDay& day);

SolunarMoments solunarPeriodOf(const MoonEventTime& event);

// The period of a moment at a fix: computes the moment's day afresh; callers that ask about
// many moments keep the days in a SolunarCalendar instead.
SolunarKind solunarKindAt(double latitude, double longitude, const QDateTime& moment);

// The solunar days already computed, by day and fix, so asking about the many moments of a
// journal computes each day and place once.
class SolunarCalendar {
public:
    SolunarKind kindAt(double latitude, double longitude, const QDate& localDate,
                       const QTime& localTime);
    SolunarKind kindAt(double latitude, double longitude, const QDateTime& moment);
    const SolunarDay& day(double latitude, double longitude, const QDate& localDay);
    qsizetype size() const { return days.size(); }

private:
    struct Key {
        qint64 day;
        double latitude;
        double longitude;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.day, key.latitude, key.longitude);
        }
    };
    QHash<Key, SolunarDay> days;
    QHash<qint64, LocalDay> localDays;
};

} // namespace kelvara::journal
