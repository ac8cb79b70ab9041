/*
 * Holds the names and labels of the six reference lists in one table and hands out an entry by its
 * mode number.
 */
#include "reports/totalsmode.h"

#include <array>
#include <stdexcept>

namespace kelvara::reports {

const TotalsMode& totalsMode(int mode) {
    // The rows must stand in mode order, because the look-up uses mode - 1 as index: mode 3 gives
    // the third row. The array is static, so the returned reference stays valid after the call.
    static const std::array<TotalsMode, 6> modes{{
        {1, "locations", "Locations", "lockey", "Locations", "Location", "locations", "location"},
        {2, "styles", "Styles", "stylekey", "Sets", "Style", "styles", "style"},
        {3, "weapons", "Weapons", "weaponkey", "Weapons", "Weapon", "weapons", "weapon"},
        {4, "ammo", "Ammo", "ammokey", "Ammo", "Ammo", "ammo records", "ammo record"},
        {5, "calls", "Calls", "callkey", "Calls", "Call", "calls", "call"},
        {6, "animals", "Game", "animalkey", "Game", "Game", "game animals", "game animal"},
    }};
    if (mode < 1 || mode > 6)
        throw std::out_of_range("totals mode out of range");
    return modes[mode - 1];
}

} // namespace kelvara::reports
