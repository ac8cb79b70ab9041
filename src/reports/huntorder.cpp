#include "reports/huntorder.h"

#include "journal/partsonthreads.h"

#include <QHash>
#include <algorithm>
#include <array>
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

// The first sixteen UTF-16 units of a text in two numbers that order as the text does, each unit
// in eight bits (units above 254 count as 255). The key is exact when it holds the whole text
// (at most sixteen units, each from 1 to 254): equal exact keys are equal texts. Texts whose keys
// are equal but not both exact are compared whole.
struct TextKey {
    quint64 high = 0;
    quint64 low = 0;
    bool exact = true;

    explicit TextKey(const QString& text) {
        exact = text.size() <= 16;
        const qsizetype used = std::min<qsizetype>(text.size(), 16);
        const QChar* units = text.constData();
        for (qsizetype i = 0; i < used; ++i) {
            const char16_t unit = units[i].unicode();
            if (unit == 0 || unit > 254)
                exact = false;
            quint64& half = i < 8 ? high : low;
            half = (half << 8) | std::min<char16_t>(unit, 255);
        }
        // The units past the text count as zeros.
        if (used > 0 && used < 8)
            high <<= 8 * (8 - used);
        if (used <= 8)
            low = 0;
        else
            low <<= 8 * (16 - used);
    }
};

int compareNumbers(auto a, auto b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareTexts(const TextKey& a, const TextKey& b, const QString& textA, const QString& textB) {
    if (const int r = compareNumbers(a.high, b.high))
        return r;
    if (const int r = compareNumbers(a.low, b.low))
        return r;
    return a.exact && b.exact ? 0 : textA.compare(textB);
}

// What the order compares of one hunt, computed when two hunts are compared whole.
struct Keyed {
    qint64 day;
    TextKey time;
    TextKey tie; // the text the order compares last: huntkey or remakefrom
    int location;
    int index;
    const JoinedHunt* hunt;
};

// The sort key of one hunt, computed once: the order's fields as numbers, first compared first.
// When its texts are all exact, comparing the numbers compares the hunts.
struct Packed {
    std::array<quint64, 6> fields;
    int index;
    bool exact;
};

// The text the order compares after the others, if any.
const QString* tieOf(HuntOrder order, const JoinedHunt& hunt) {
    static const QString none;
    switch (order) {
    case HuntOrder::DateTimeKey:
        return &hunt.huntkey;
    case HuntOrder::DateTimeLocationSource:
        return &hunt.remakefrom;
    default:
        return &none;
    }
}

int compareBy(HuntOrder order, const Keyed& a, const Keyed& b) {
    const auto dateTime = [&] {
        if (const int r = compareNumbers(a.day, b.day))
            return r;
        return compareTexts(a.time, b.time, a.hunt->entrytime, b.hunt->entrytime);
    };
    const auto location = [&] { return compareNumbers(a.location, b.location); };
    const auto tie = [&] {
        return compareTexts(a.tie, b.tie, *tieOf(order, *a.hunt), *tieOf(order, *b.hunt));
    };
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
        (r = dateTime()) || (r = tie());
        break;
    case HuntOrder::DateTimeLocationSource:
        (r = dateTime()) || (r = location()) || (r = tie());
        break;
    }
    return r;
}

// The numbers of a hunt's key in the order's sequence of fields.
std::array<quint64, 6> fieldsOf(HuntOrder order, const Keyed& k) {
    // The day's sign bit flipped, so that the numbers order as the signed days.
    const quint64 day = quint64(k.day) ^ (quint64(1) << 63);
    const auto location = quint64(k.location);
    switch (order) {
    case HuntOrder::DateTimeLocationGroup:
    case HuntOrder::DateTimeLocation:
        return {day, k.time.high, k.time.low, location, 0, 0};
    case HuntOrder::LocationGroupDateTime:
        return {location, day, k.time.high, k.time.low, 0, 0};
    case HuntOrder::DateTimeKey:
        return {day, k.time.high, k.time.low, k.tie.high, k.tie.low, 0};
    case HuntOrder::DateTimeLocationSource:
        break;
    }
    return {day, k.time.high, k.time.low, location, k.tie.high, k.tie.low};
}

// Sorts items by running sortPart(from, to) over a few parts on threads of their own (one for a
// small list), then merging the sorted parts, two at a time, on threads.
template <typename Item, typename SortPart, typename Before>
void sortedInParts(std::vector<Item>& items, const SortPart& sortPart, const Before& before) {
    const std::size_t parts = journal::partsOf(items.size(), 25000);
    std::vector<std::size_t> bounds;
    for (std::size_t part = 0; part <= parts; ++part)
        bounds.push_back(items.size() * part / parts);
    journal::onThreads(parts, [&](std::size_t part) { sortPart(bounds[part], bounds[part + 1]); });
    std::vector<Item> merged(items.size());
    while (bounds.size() > 2) {
        // Runs 2k and 2k+1 merge into one; a last run without a partner is copied as it is.
        journal::onThreads(bounds.size() / 2, [&](std::size_t pair) {
            const std::size_t from = bounds[2 * pair];
            const std::size_t middle = bounds[2 * pair + 1];
            const std::size_t to = 2 * pair + 2 < bounds.size() ? bounds[2 * pair + 2] : middle;
            const auto at = [&](std::size_t i) { return items.begin() + std::ptrdiff_t(i); };
            std::merge(at(from), at(middle), at(middle), at(to),
                       merged.begin() + std::ptrdiff_t(from), before);
        });
        std::vector<std::size_t> joined;
        for (std::size_t part = 0; part + 1 < bounds.size(); part += 2)
            joined.push_back(bounds[part]);
        joined.push_back(items.size());
        items.swap(merged);
        bounds = std::move(joined);
    }
}

} // namespace

std::vector<int> huntOrder(const std::vector<JoinedHunt>& hunts, HuntOrder order) {
    const QHash<const ReferenceRow*, int> ranks = locationRanks(hunts, order);
    const auto keyedOf = [&](std::size_t i) {
        const JoinedHunt& hunt = hunts[i];
        const qint64 day = hunt.entrydate.isValid() ? hunt.entrydate.toJulianDay()
                                                    : std::numeric_limits<qint64>::min();
        return Keyed{day,
                     TextKey(hunt.entrytime),
                     TextKey(*tieOf(order, hunt)),
                     ranks.value(hunt.location),
                     int(i),
                     &hunt};
    };
    // Rows that compare equal keep their order in the file: the index decides between them, so
    // that no two rows compare equal and the parts sorted apart and merged order as one stable
    // sort would.
    const auto before = [&](const Packed& a, const Packed& b) {
        int r = 0;
        if (a.exact && b.exact)
            r = a.fields < b.fields ? -1 : (b.fields < a.fields ? 1 : 0);
        else
            r = compareBy(order, keyedOf(std::size_t(a.index)), keyedOf(std::size_t(b.index)));
        return r != 0 ? r < 0 : a.index < b.index;
    };
    std::vector<Packed> packed(hunts.size());
    const auto keyAndSort = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const Keyed keyed = keyedOf(i);
            packed[i] = {fieldsOf(order, keyed), int(i), keyed.time.exact && keyed.tie.exact};
        }
        std::sort(packed.begin() + std::ptrdiff_t(from), packed.begin() + std::ptrdiff_t(to),
                  before);
    };
    sortedInParts(packed, keyAndSort, before);
    std::vector<int> indexes;
    indexes.reserve(packed.size());
    for (const Packed& key : packed)
        indexes.push_back(key.index);
    return indexes;
}

} // namespace kelvara::reports
