#pragma once

// Sizes shared by the hunt entry form's controls and its refresh.
namespace kelvara::ui::huntentry {

constexpr int rowHeight = 24;
constexpr int fieldX = 80;
constexpr int formWidth = 600;
// Without the conditions group, which sits below the calls.
constexpr int formHeight = 502;
constexpr int conditionsTop = 276;
// The game list, beside the Qty box or without it.
constexpr int gameWide = 210;
constexpr int gameNarrow = 130;
// The details box, full width or beside the photo of a kill or sighting.
constexpr int detailsWide = 576;
constexpr int detailsNarrow = 466;

} // namespace kelvara::ui::huntentry
