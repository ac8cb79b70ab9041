/*
 * Converts between fixes and pixels of the Web Mercator world. Both directions go through a
 * fraction of the world's edge, 0 to 1 from west to east and north to south, scaled by
 * worldSize().
 */
#include "gps/webmercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvara::gps {

namespace {

constexpr double earthCircumference = 40075016.685578488; // metres at the equator

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

} // namespace

double worldSize(double zoom) {
    return tileSize * std::exp2(zoom);
}

QPointF worldPixel(const GeoPoint& fix, double zoom) {
    const double size = worldSize(zoom);
    // Without the clamp the tangent and 1 / cos would blow up at the poles.
    const double lat = radians(std::clamp(fix.latitude, -mercatorMaxLatitude, mercatorMaxLatitude));
    // Longitude 90 gives 270 / 360 = 0.75, pixel 384 of 512 at zoom 1. Longitude is neither
    // clamped nor wrapped.
    const double x = (fix.longitude + 180) / 360;
    // The logarithm is 0 at the equator, giving 0.5, and reaches pi at the northern limit, giving
    // 0.
    const double y = (1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / std::numbers::pi) / 2;
    return {x * size, y * size};
}

GeoPoint fixOfPixel(const QPointF& pixel, double zoom) {
    const double size = worldSize(zoom);
    const double n = std::numbers::pi * (1 - 2 * pixel.y() / size);
    return {std::atan(std::sinh(n)) * 180 / std::numbers::pi, pixel.x() / size * 360 - 180};
}

double metresPerPixel(double latitude, double zoom) {
    // Parallels shrink with the cosine of the latitude: at 60 degrees a pixel spans half of what
    // it does at the equator.
    return earthCircumference * std::cos(radians(latitude)) / worldSize(zoom);
}

} // namespace kelvara::gps
