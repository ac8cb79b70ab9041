#include "reports/huntorder.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace kelvara::reports {

namespace {

int compareDates(const QDate& a, const QDate& b) {
    const qint64 ja = a.isValid() ? a.toJulianDay() : std::numeric_limits<qint64>::min();
    const qint64 jb = b.isValid() ? b.toJulianDay() : std::numeric_limits<qint64>::min();
    return ja < jb ? -1 : (ja > jb ? 1 : 0);
}

int compareTexts(const QString& a, const QString& b) {
    return a.compare(b);
}

// The sort key of one hunt, computed once: the location text is built only when the order uses it.
struct Keyed {
    const JoinedHunt* hunt;
    QString location;
};

int compareBy(HuntOrder order, const Keyed& a, const Keyed& b) {
    const JoinedHunt& x = *a.hunt;
    const JoinedHunt& y = *b.hunt;
    const auto dateTime = [&] {
        if (const int r = compareDates(x.entrydate, y.entrydate))
            return r;
        return compareTexts(x.entrytime, y.entrytime);
    };
    const auto group = [&] {
        if (const int r = compareTexts(x.location->id, y.location->id))
            return r;
        return compareTexts(x.location->name, y.location->name);
    };
    int r = 0;
    switch (order) {
    case HuntOrder::DateTimeLocationGroup:
        (r = dateTime()) || (r = group());
        break;
    case HuntOrder::LocationGroupDateTime:
        (r = group()) || (r = dateTime());
        break;
    case HuntOrder::DateTimeLocation:
        (r = dateTime()) || (r = compareTexts(a.location, b.location));
        break;
    case HuntOrder::DateTimeKey:
        (r = dateTime()) || (r = compareTexts(x.huntkey, y.huntkey));
        break;
    case HuntOrder::DateTimeLocationSource:
        (r = dateTime()) || (r = compareTexts(a.location, b.location)) ||
            (r = compareTexts(x.remakefrom, y.remakefrom));
        break;
    }
    return r;
}

bool usesLocationText(HuntOrder order) {
    return order == HuntOrder::DateTimeLocation || order == HuntOrder::DateTimeLocationSource;
}

} // namespace

std::vector<int> huntOrder(const std::vector<JoinedHunt>& hunts, HuntOrder order) {
    std::vector<Keyed> keyed;
    keyed.reserve(hunts.size());
    for (const JoinedHunt& hunt : hunts)
        keyed.push_back({&hunt, usesLocationText(order) ? hunt.location->shown : QString()});
    std::vector<int> indexes(hunts.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
        return compareBy(order, keyed[std::size_t(a)], keyed[std::size_t(b)]) < 0;
    });
    return indexes;
}

} // namespace kelvara::reports
