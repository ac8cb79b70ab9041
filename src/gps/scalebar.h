#pragma once

#include <QString>

namespace kelvara::gps {

// A scale bar of a round length (1, 2 or 5 times a power of ten metres) no longer than the room.
struct ScaleBar {
    double metres = 0;
    double pixels = 0;
    QString label; // "500 m", "2 km"
};

ScaleBar scaleBar(double metresPerPixel, double roomPixels);

} // namespace kelvara::gps
