/*
 * Picks the longest round length that fits the room and derives the bar's pixels and label from
 * it.
 */
#include "gps/scalebar.h"

#include <cmath>

namespace kelvara::gps {

ScaleBar scaleBar(double metresPerPixel, double roomPixels) {
    ScaleBar bar;
    // Written as negations so that NaN is refused along with zero and negative values.
    if (!(metresPerPixel > 0) || !(roomPixels > 0))
        return bar;
    const double most = metresPerPixel * roomPixels;
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    // Largest step first: 2.5 m per pixel and 100 pixels allow 250 m, the power is 100, 500 is too
    // long, so 200 m is taken, 80 pixels wide.
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= most) {
            bar.metres = step * power;
            break;
        }
    bar.pixels = bar.metres / metresPerPixel;
    bar.label = bar.metres >= 1000 ? QStringLiteral("%L1 km").arg(bar.metres / 1000)
                                   : QStringLiteral("%L1 m").arg(bar.metres);
    return bar;
}

} // namespace kelvara::gps
