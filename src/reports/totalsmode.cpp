#include "reports/totalsmode.h"

#include <array>
#include <stdexcept>

namespace kelvara::reports {

const TotalsMode& totalsMode(int mode) {
    static const std::array<TotalsMode, 6> modes{{
        {1, "locations", "Locations", "lockey", "Locations", "Location", "locationsgroup",
         "locationsgroupt"},
        {2, "styles", "Styles", "stylekey", "Sets", "Style", "stylesgroup", "stylesgroupt"},
        {3, "weapons", "Weapons", "weaponkey", "Weapons", "Weapon", "weaponsgroup",
         "weaponsgroupt"},
        {4, "ammo", "Ammo", "ammokey", "Ammo", "Ammo", "ammogroup", "ammogroupt"},
        {5, "calls", "Calls", "callkey", "Calls", "Call", "callsgroup", "callsgroupt"},
        {6, "animals", "Game", "animalkey", "Game", "Game", "animalsgroup", "animalsgroupt"},
    }};
    if (mode < 1 || mode > 6)
        throw std::out_of_range("totals mode out of range");
    return modes[mode - 1];
}

} // namespace kelvara::reports
