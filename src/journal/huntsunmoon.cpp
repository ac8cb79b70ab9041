/*
 * Leaves the sun and moon line empty when fix or day is absent, and finds the fix itself for
 * callers that hold only a location key.
 */
#include "journal/huntsunmoon.h"

#include "journal/huntlookup.h"
#include "journal/keptposition.h"
#include "journal/sky/sunmoonline.h"
#include "store/table.h"

namespace kelvara::journal {

QString huntSunMoonLine(double ngps, double wgps, const QDate& day) {
    if (ngps + wgps == 0 || !day.isValid())
        return {};
    return sunMoonLine(ngps, wgps, day);
}

QString locationSunMoonLine(store::Table& locations, const QString& lockey, const QDate& day) {
    const KeptPosition kept(locations);
    if (!seekKey(locations, lockey))
        return {};
    // Read while the seek still has the location current; kept moves the table back only on
    // return.
    return huntSunMoonLine(locations.number("ngps"), locations.number("wgps"), day);
}

} // namespace kelvara::journal
