/*
 * Decides pin by pin what the map shows: filtered puts each pin to accepts, which stops at the
 * first condition that fails.
 */
#include "gps/mapfilter.h"

namespace kelvara::gps {

namespace {

bool kindShown(const MapFilter& filter, MapPinKind kind) {
    switch (kind) {
    case MapPinKind::Location:
        return filter.locations;
    case MapPinKind::Kill:
        return filter.kills;
    case MapPinKind::Sighting:
        return filter.sightings;
    }
    return false;
}

} // namespace

bool MapFilter::accepts(const MapPin& pin) const {
    if (!kindShown(*this, pin.kind))
        return false;
    if (!group.isEmpty() && pin.group.compare(group, Qt::CaseInsensitive) != 0)
        return false;
    // Locations carry neither game nor date, so they pass before those tests; a chosen game, for
    // one, would hide them all.
    if (pin.kind == MapPinKind::Location)
        return true;
    if (!gameKey.isEmpty() && pin.gameKey != gameKey)
        return false;
    // Both ends of the range count as inside it.
    return (from.isNull() || pin.date >= from) && (to.isNull() || pin.date <= to);
}

std::vector<MapPin> filtered(const std::vector<MapPin>& pins, const MapFilter& filter) {
    std::vector<MapPin> shown;
    for (const MapPin& pin : pins)
        if (filter.accepts(pin))
            shown.push_back(pin);
    return shown;
}

} // namespace kelvara::gps
