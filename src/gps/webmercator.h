#pragma once

#include <QPointF>

namespace kelvara::gps {

// The square tile edge of the slippy-map scheme, in pixels.
inline constexpr int tileSize = 256;
// The latitudes beyond which the projection is cut off, so the world is a square.
inline constexpr double mercatorMaxLatitude = 85.0511287798066;
inline constexpr int minZoom = 0;
inline constexpr int maxZoom = 19;

// A fix in decimal degrees: latitude north positive, longitude east positive (west and south are
// negative, as the journal stores them).
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

// The pixel of a fix in the world of the zoom level (256 * 2^zoom pixels square, origin at the
// north-west corner). Latitudes are clamped to the projection's range; zoom may be fractional.
QPointF worldPixel(const GeoPoint& fix, double zoom);
// The fix of a world pixel; the inverse of worldPixel.
GeoPoint fixOfPixel(const QPointF& pixel, double zoom);
// The edge of the world at the zoom level, in pixels.
double worldSize(double zoom);
// Ground metres one pixel spans at the latitude and zoom.
double metresPerPixel(double latitude, double zoom);

} // namespace kelvara::gps
