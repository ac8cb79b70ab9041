/*
 * Tests a list table's current record against the scope, cutting trailing blanks from the wanted
 * key or group before comparing.
 */
#include "reports/totalsscope.h"

#include "data/blanks.h"
#include "store/table.h"

namespace kelvara::reports {

bool TotalsScope::covers(const store::Table& list) const {
    switch (kind) {
    case All:
        return true;
    case Record:
        return list.text("rkey") == data::withoutTrailingBlanks(rkey);
    case Group:
        return list.text("id") == data::withoutTrailingBlanks(group);
    }
    // Reached only when kind holds none of the three values.
    return false;
}

} // namespace kelvara::reports
