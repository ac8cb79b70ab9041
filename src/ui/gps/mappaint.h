#pragma once

#include "gps/mappin.h"
#include "gps/mapviewport.h"

#include <QColor>
#include <QPixmap>
#include <array>

class QPainter;

namespace kelvara::ui {

QColor pinColour(gps::MapPinKind kind);
// The mark a pin is drawn with, centred on its fix; for the device pixel ratio given.
QPixmap pinMark(gps::MapPinKind kind, qreal devicePixelRatio);

// The world as a plain sheet on a sea-coloured ground.
void paintWorld(QPainter& painter, const gps::MapViewport& viewport);
// Lines of latitude and longitude, labelled in degrees.
void paintGraticule(QPainter& painter, const gps::MapViewport& viewport);
// A scale bar at the bottom left, measured at the latitude of the view's middle.
void paintScaleBar(QPainter& painter, const gps::MapViewport& viewport);
// The credit of the tiles' owner at the bottom right; nothing when empty.
void paintAttribution(QPainter& painter, const gps::MapViewport& viewport, const QString& text);
// The place of a tile that cannot be had: hatched, so it does not pass for empty land.
void paintMissingTile(QPainter& painter, const QRectF& box);
// The legend at the top left: each kind's mark, name and number of pins.
void paintLegend(QPainter& painter, const std::array<int, 3>& counts);

} // namespace kelvara::ui
