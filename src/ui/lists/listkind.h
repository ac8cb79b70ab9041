#pragma once

namespace kelvara::ui {

// The eight lists the user maintains, each with its list window and record editor.
enum class ListKind { Locations, Styles, Weapons, Ammo, Calls, Animals, GearList, Notes };

} // namespace kelvara::ui
