#include "reports/huntorder.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace kelvara::reports {

namespace {

bool usesLocationText(HuntOrder order) {
    return order == HuntOrder::DateTimeLocation || order == HuntOrder::DateTimeLocationSource;
}

bool usesLocationGroup(HuntOrder order) {
    return order == HuntOrder::DateTimeLocationGroup || order == HuntOrder::LocationGroupDateTime;
}

// Compares two locations as the order does: by their text, or by group then name.
int compareLocations(HuntOrder order, const ReferenceRow& a, const ReferenceRow& b) {
    if (usesLocationText(order))
        return a.shown.compare(b.shown);
    if (const int r = a.id.compare(b.id))
        return r;
    return a.name.compare(b.name);
}

// The rank of every location the hunts name, in the order's comparison of locations: locations
// that compare equal share a rank, so comparing ranks compares the locations.
QHash<const ReferenceRow*, int> locationRanks(const std::vector<JoinedHunt>& hunts,
                                              HuntOrder order) {
    QHash<const ReferenceRow*, int> ranks;
    if (!usesLocationText(order) && !usesLocationGroup(order))
        return ranks;
    for (const JoinedHunt& hunt : hunts)
        ranks.insert(hunt.location, 0);
    std::vector<const ReferenceRow*> sorted(ranks.keyBegin(), ranks.keyEnd());
    std::sort(sorted.begin(), sorted.end(), [&](const ReferenceRow* a, const ReferenceRow* b) {
        return compareLocations(order, *a, *b) < 0;
    });
    int rank = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && compareLocations(order, *sorted[i - 1], *sorted[i]) != 0)
            ++rank;
        ranks[sorted[i]] = rank;
    }
    return ranks;
}

// The first four UTF-16 units of a text in one number that orders as the text does; texts whose
// prefixes are equal are compared whole.
quint64 prefixOf(const QString& text) {
    quint64 prefix = 0;
    for (qsizetype i = 0; i < 4; ++i)
        prefix = (prefix << 16) | (i < text.size() ? text[i].unicode() : 0u);
    return prefix;
}

// The sort key of one hunt, computed once, so the sort compares numbers first.
struct Keyed {
    qint64 day;
    quint64 time;
    int location;
    int index;
    const JoinedHunt* hunt;
};

int compareNumbers(auto a, auto b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareBy(HuntOrder order, const Keyed& a, const Keyed& b) {
    const auto dateTime = [&] {
        if (const int r = compareNumbers(a.day, b.day))
            return r;
        if (const int r = compareNumbers(a.time, b.time))
            return r;
        return a.hunt->entrytime.compare(b.hunt->entrytime);
    };
    const auto location = [&] { return compareNumbers(a.location, b.location); };
    int r = 0;
    switch (order) {
    case HuntOrder::DateTimeLocationGroup:
    case HuntOrder::DateTimeLocation:
        (r = dateTime()) || (r = location());
        break;
    case HuntOrder::LocationGroupDateTime:
        (r = location()) || (r = dateTime());
        break;
    case HuntOrder::DateTimeKey:
        (r = dateTime()) || (r = a.hunt->huntkey.compare(b.hunt->huntkey));
        break;
    case HuntOrder::DateTimeLocationSource:
        (r = dateTime()) || (r = location()) ||
            (r = a.hunt->remakefrom.compare(b.hunt->remakefrom));
        break;
    }
    return r;
}

} // namespace

std::vector<int> huntOrder(const std::vector<JoinedHunt>& hunts, HuntOrder order) {
    const QHash<const ReferenceRow*, int> ranks = locationRanks(hunts, order);
    std::vector<Keyed> keyed;
    keyed.reserve(hunts.size());
    for (std::size_t i = 0; i < hunts.size(); ++i) {
        const JoinedHunt& hunt = hunts[i];
        const qint64 day = hunt.entrydate.isValid() ? hunt.entrydate.toJulianDay()
                                                    : std::numeric_limits<qint64>::min();
        keyed.push_back({day, prefixOf(hunt.entrytime), ranks.value(hunt.location), int(i), &hunt});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const Keyed& a, const Keyed& b) { return compareBy(order, a, b) < 0; });
    std::vector<int> indexes;
    indexes.reserve(keyed.size());
    for (const Keyed& key : keyed)
        indexes.push_back(key.index);
    return indexes;
}

} // namespace kelvara::reports
