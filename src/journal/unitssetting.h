#pragma once

#include "journal/conditionunits.h"

namespace kelvara::data {
class HomeFolder;
}

namespace kelvara::journal {

// The hunter's choice of units, kept in config.fpw as three lines beside the others:
// TEMPUNIT=F or C, WINDUNIT=MPH or KMH, PRESSUNIT=INHG, HPA or MBAR. A missing line, or one
// holding something else, means the stored unit (°F, mph, inHg).

// The units config.fpw names; the stored units when there is no config.fpw. Throws StoreError
// naming the file when it cannot be read.
ConditionUnits readConditionUnits(const data::HomeFolder& home);

// Puts the three lines in config.fpw, replacing the ones there and leaving every other line as
// it was, in one step through the checked writer. Throws StoreError naming the file when it
// cannot be read or written.
void writeConditionUnits(const data::HomeFolder& home, const ConditionUnits& units);

} // namespace kelvara::journal
