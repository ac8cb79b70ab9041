#pragma once

#include "gps/webmercator.h"

#include <QPointF>
#include <QSizeF>

namespace kelvara::gps {

// What a map view shows: a zoom level and the point of the zoom-0 world (0 to 256 pixels square)
// at the middle of a view of the given size. Converts between fixes and the view's pixels.
class MapViewport {
public:
    MapViewport() = default;
    MapViewport(QPointF centre, int zoom, QSizeF size);

    int zoom() const { return zoom_; }
    QPointF centre() const { return centre_; }
    QSizeF size() const { return size_; }
    double scale() const; // view pixels per zoom-0 world pixel

    // The view pixel of a point of the zoom-0 world, and of a fix.
    QPointF toView(QPointF unit) const;
    QPointF toView(const GeoPoint& fix) const;
    // The zoom-0 world point and the fix under a view pixel.
    QPointF toUnit(QPointF view) const;
    GeoPoint fixAt(QPointF view) const;

    // Moves the view by a distance in view pixels, the world staying within reach.
    void panBy(QPointF viewPixels);
    // Changes the zoom level (kept within the scheme's levels), the world point under the anchor
    // staying under it.
    void zoomAt(int zoom, QPointF anchor);
    void setSize(QSizeF size) { size_ = size; }
    // The deepest zoom at which every fix between the corners shows, centred on them.
    void fit(const GeoPoint& southWest, const GeoPoint& northEast);

private:
    void clampCentre();

    QPointF centre_{tileSize / 2.0, tileSize / 2.0};
    int zoom_ = 2;
    QSizeF size_{tileSize, tileSize};
};

} // namespace kelvara::gps
