/*
 * Rounds the smallest spacing allowed, in degrees, up to an even step.
 */
#include "gps/graticule.h"

#include <algorithm>
#include <cmath>

namespace kelvara::gps {

double graticuleStep(double pixelsPerDegree, double minSpacing) {
    if (!(pixelsPerDegree > 0))
        return 30;
    const double least = minSpacing / pixelsPerDegree;
    // At 40 pixels per degree and a spacing of 60, least is 1.5, power 1 and the step 2.
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= least)
            return std::min(step * power, 30.0);
    return 30;
}

} // namespace kelvara::gps
