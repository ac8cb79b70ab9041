/*
 * Converts between the zoom-0 world and the pixels of a view by scaling about the view's middle,
 * toView and toUnit undoing each other. The centre is kept in world pixels, so a change of zoom
 * alters only scale(), and the methods that move the centre end in clampCentre.
 */
#include "gps/mapviewport.h"

#include <algorithm>
#include <cmath>

namespace kelvara::gps {

MapViewport::MapViewport(QPointF centre, int zoom, QSizeF size)
    : centre_(centre), zoom_(std::clamp(zoom, minZoom, maxZoom)), size_(size) {
    clampCentre();
}

double MapViewport::scale() const {
    return std::exp2(zoom_);
}

QPointF MapViewport::toView(QPointF unit) const {
    return (unit - centre_) * scale() + QPointF(size_.width() / 2, size_.height() / 2);
}

QPointF MapViewport::toView(const GeoPoint& fix) const {
    return toView(worldPixel(fix, 0));
}

QPointF MapViewport::toUnit(QPointF view) const {
    return centre_ + (view - QPointF(size_.width() / 2, size_.height() / 2)) / scale();
}

GeoPoint MapViewport::fixAt(QPointF view) const {
    return fixOfPixel(toUnit(view), 0);
}

void MapViewport::panBy(QPointF viewPixels) {
    centre_ += viewPixels / scale();
    clampCentre();
}

void MapViewport::zoomAt(int zoom, QPointF anchor) {
    // Read before zoom_ changes, since toUnit uses the current scale. In a view 256 pixels square
    // centred on 128, 128, going from zoom 2 to 3 at anchor 192, 128 holds x = 128 + 64 / 4 = 144,
    // and the new centre x is 144 - 64 / 8 = 136.
    const QPointF held = toUnit(anchor);
    zoom_ = std::clamp(zoom, minZoom, maxZoom);
    centre_ = held - (anchor - QPointF(size_.width() / 2, size_.height() / 2)) / scale();
    // At the world's edge this limit wins over the anchor, and the held point may shift.
    clampCentre();
}

void MapViewport::fit(const GeoPoint& southWest, const GeoPoint& northEast) {
    const QPointF low = worldPixel(southWest, 0);
    const QPointF high = worldPixel(northEast, 0);
    centre_ = (low + high) / 2;
    const double width = std::abs(high.x() - low.x());
    const double height = std::abs(high.y() - low.y());
    zoom_ = maxZoom;
    const double margin = 0.8; // room for the pins at the edges
    while (zoom_ > minZoom &&
           (width * scale() > size_.width() * margin || height * scale() > size_.height() * margin))
        --zoom_;
    // A single place has no width or height, so the loop leaves maxZoom standing; this cap then
    // bounds the result at 16.
    zoom_ = std::min(zoom_, 16);
    clampCentre();
}

void MapViewport::clampCentre() {
    centre_.setX(std::clamp(centre_.x(), 0.0, double(tileSize)));
    centre_.setY(std::clamp(centre_.y(), 0.0, double(tileSize)));
}

} // namespace kelvara::gps
