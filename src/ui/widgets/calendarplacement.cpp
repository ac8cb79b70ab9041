/*
 * Computes limits as left plus width, since QRect::right() is one pixel less.
 */
#include "ui/widgets/calendarplacement.h"

namespace kelvara::ui {

QPoint calendarPosition(const QRect& box, const QSize& calendar, const QRect& limits) {
    int left = box.left();
    int top = box.top() + box.height();
    const int rightLimit = limits.left() + limits.width();
    const int bottomLimit = limits.top() + limits.height();
    // With a right limit of 1000, a 200 wide calendar at 900 moves to 796 and ends at 996.
    if (left + calendar.width() > rightLimit)
        left = rightLimit - 4 - calendar.width();
    if (top + calendar.height() > bottomLimit)
        top = top - box.height() - calendar.height() - 2;
    return {left, top};
}

} // namespace kelvara::ui
