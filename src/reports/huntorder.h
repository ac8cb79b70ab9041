#pragma once

#include "reports/joinedhunt.h"

#include <vector>

namespace kelvara::reports {

// The orders the hunt reports print their rows in. Each compares dates (an empty date first),
// then texts as stored; rows that compare equal keep their order in the file.
enum class HuntOrder {
    DateTimeLocationGroup, // entrydate, entrytime, location group, location name
    LocationGroupDateTime, // location group, location name, entrydate, entrytime
    DateTimeLocation,      // entrydate, entrytime, location text
    DateTimeKey,           // entrydate, entrytime, huntkey
    DateTimeLocationSource // entrydate, entrytime, location text, remakefrom
};

// Indexes into hunts in that order.
std::vector<int> huntOrder(const std::vector<JoinedHunt>& hunts, HuntOrder order);

} // namespace kelvara::reports
