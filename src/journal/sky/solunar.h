#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <vector>

namespace kelvara::journal {

// The solunar periods, when game is held to move most: the major periods centred on the moon's
// upper transit (overhead) and lower transit (underfoot), the minor periods centred on moonrise
// and moonset.
enum class SolunarKind { Neither, Minor, Major };

constexpr int majorPeriodMinutes = 120;
constexpr int minorPeriodMinutes = 60;

struct SolunarPeriod {
    SolunarKind kind;
    QDateTime start; // local time
    QDateTime end;
};

// The periods that touch one calendar day of the machine's time zone at a fix, computed once
// (about 20 microseconds); asking it about a moment costs a few comparisons. A period centred
// late the day before or early the day after is among them where it reaches into the day.
class SolunarDay {
public:
    // latitude north positive, longitude east positive, in decimal degrees.
    SolunarDay(double latitude, double longitude, const QDate& localDay);

    // Major where a major and a minor period overlap.
    SolunarKind kindAt(const QDateTime& moment) const;
    SolunarKind kindAt(qint64 msecsSinceEpoch) const;

    // In time order of their start.
    std::vector<SolunarPeriod> periods() const;

private:
    struct Span {
        SolunarKind kind;
        qint64 startMs;
        qint64 endMs;
    };
    std::vector<Span> spans;
};

// The period of a moment at a fix: computes the moment's day afresh; callers that ask about
// many moments keep the days in a SolunarCalendar instead.
SolunarKind solunarKindAt(double latitude, double longitude, const QDateTime& moment);

// The solunar days already computed, by day and fix, so asking about the many moments of a
// journal computes each day and place once.
class SolunarCalendar {
public:
    SolunarKind kindAt(double latitude, double longitude, const QDateTime& moment);
    const SolunarDay& day(double latitude, double longitude, const QDate& localDay);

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
};

} // namespace kelvara::journal
