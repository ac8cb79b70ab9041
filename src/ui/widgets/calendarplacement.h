#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kelvara::ui {

// Where the calendar window of a date box goes, in screen coordinates: directly under the box and
// left-aligned with it; shifted left to end 4 pixels inside the limits when it would pass their
// right edge, and put above the box (2 pixels apart) when it would pass their bottom.
QPoint calendarPosition(const QRect& box, const QSize& calendar, const QRect& limits);

} // namespace kelvara::ui
