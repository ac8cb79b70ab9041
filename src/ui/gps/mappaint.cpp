/*
 * Draws the map's ground, degree lines, scale bar, credit, legend and pin marks with QPainter. The
 * functions keep no state between calls: each reads what it needs from its arguments and works in
 * view pixels, so the caller's order decides what covers what. The ground and the degree lines
 * share worldRect, which finds where the whole world lies in the view. Pen and brush are left
 * changed, so a caller sets its own before drawing on.
 */
#include "ui/gps/mappaint.h"

#include "gps/graticule.h"
#include "gps/scalebar.h"

#include <QPainter>
#include <cmath>

namespace kelvara::ui {

namespace {

// Locations are larger squares, so a kill or sighting at a location's fix leaves its edge showing.
constexpr int markSize = 18;
constexpr int dotSize = 12;

const QColor sea(0xdc, 0xe6, 0xee);
const QColor sheet(0xf6, 0xf4, 0xec);
const QColor line(0xc0, 0xbc, 0xae);
const QColor ink(0x33, 0x33, 0x33);

QString degrees(double value, double step) {
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
    return QString::number(value, 'f', decimals) + QChar(0x00b0);
}

// A box behind a text so it reads over the lines.
void paintPlate(QPainter& painter, const QRectF& box) {
    painter.setPen(QColor(0, 0, 0, 60));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRoundedRect(box, 3, 3);
}

void paintMeridians(QPainter& painter, const gps::MapViewport& viewport, double step,
                    const QRectF& world) {
    const double west = viewport.fixAt({0, 0}).longitude;
    const double east = viewport.fixAt({viewport.size().width(), 0}).longitude;
    // Starts at the first multiple of the step inside the view: a west edge at -12.3 with step 5
    // gives ceil(-2.46) * 5 = -10. Both ends are held to ±180, and the 1e-9 keeps a last line that
    // repeated adding has pushed slightly past the limit.
    for (double lon = std::ceil(std::max(west, -180.0) / step) * step;
         lon <= std::min(east, 180.0) + 1e-9; lon += step) {
        const double x = viewport.toView(gps::GeoPoint{0, lon}).x();
        painter.setPen(line);
        painter.drawLine(QPointF(x, world.top()), QPointF(x, world.bottom()));
        painter.setPen(ink);
        // Labels stay at the view's bottom when the world reaches below it, and on the sheet when
        // the world ends higher up.
        const double bottom = std::min(world.bottom(), viewport.size().height());
        painter.drawText(QPointF(x + 3, bottom - 4), degrees(lon, step));
    }
}

void paintParallels(QPainter& painter, const gps::MapViewport& viewport, double step,
                    const QRectF& world) {
    const double north = viewport.fixAt({0, 0}).latitude;
    const double south = viewport.fixAt({0, viewport.size().height()}).latitude;
    // The Mercator square ends at this latitude, so no parallel is drawn beyond it, however far
    // the view reaches past the world.
    const double top = std::min(north, gps::mercatorMaxLatitude);
    for (double lat = std::ceil(std::max(south, -gps::mercatorMaxLatitude) / step) * step;
         lat <= top + 1e-9; lat += step) {
        const double y = viewport.toView(gps::GeoPoint{lat, 0}).y();
        painter.setPen(line);
        painter.drawLine(QPointF(world.left(), y), QPointF(world.right(), y));
        painter.setPen(ink);
        painter.drawText(QPointF(std::max(world.left(), 0.0) + 3, y - 3), degrees(lat, step));
    }
}

} // namespace

QColor pinColour(gps::MapPinKind kind) {
    switch (kind) {
    case gps::MapPinKind::Location:
        return QColor(0x1f, 0x5f, 0xbf);
    case gps::MapPinKind::Kill:
        return QColor(0xc6, 0x28, 0x28);
    case gps::MapPinKind::Sighting:
        return QColor(0xe0, 0x8a, 0x00);
    }
    // Reached only by a value outside the three kinds, as a cast from an int could give.
    return Qt::black;
}

QPixmap pinMark(gps::MapPinKind kind, qreal devicePixelRatio) {
    // The pixmap holds device pixels while the painter below works in logical ones: at ratio 2 it
    // is 36 by 36, yet is still drawn on as 18 by 18.
    QPixmap mark(QSize(markSize, markSize) * devicePixelRatio);
    mark.setDevicePixelRatio(devicePixelRatio);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(pinColour(kind));
    // The margin of 1.5 leaves room for the outer half of the 2 wide pen, which would otherwise be
    // cut off at the pixmap's edge.
    const QRectF box(1.5, 1.5, markSize - 3, markSize - 3);
    if (kind == gps::MapPinKind::Location) {
        painter.drawRect(box);
    } else {
        // The inset is (18 - 12) / 2 = 3, so the circle is 9 wide, or 11 with its outline, against
        // 17 for the outlined square.
        const double inset = (markSize - dotSize) / 2.0;
        painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    }
    return mark;
}

namespace {

// The zoom-0 world is one tile, so its two corners span everything. The result can be far larger
// than the view or lie partly outside it.
QRectF worldRect(const gps::MapViewport& viewport) {
    return {viewport.toView(QPointF(0, 0)), viewport.toView(QPointF(gps::tileSize, gps::tileSize))};
}

} // namespace

void paintWorld(QPainter& painter, const gps::MapViewport& viewport) {
    painter.fillRect(QRectF(QPointF(0, 0), viewport.size()), sea);
    painter.fillRect(worldRect(viewport), sheet);
}

void paintGraticule(QPainter& painter, const gps::MapViewport& viewport) {
    const QRectF world = worldRect(viewport);
    const double pixelsPerDegree = gps::worldSize(viewport.zoom()) / 360;
    // One step serves both directions. Mercator spreads parallels apart towards the poles, so they
    // never stand closer than at the equator, where this scale holds.
    const double step = gps::graticuleStep(pixelsPerDegree, 90);
    paintMeridians(painter, viewport, step, world);
    paintParallels(painter, viewport, step, world);
}

void paintScaleBar(QPainter& painter, const gps::MapViewport& viewport) {
    const QPointF middle(viewport.size().width() / 2, viewport.size().height() / 2);
    const double latitude = viewport.fixAt(middle).latitude;
    const gps::ScaleBar bar = gps::scaleBar(gps::metresPerPixel(latitude, viewport.zoom()), 120);
    if (bar.pixels <= 0)
        return;
    const QFontMetricsF metrics(painter.font());
    const double bottom = viewport.size().height() - 10;
    // The plate is as wide as the longer of bar and label, plus 8 on each side: it starts at 6 and
    // the bar at 14.
    const double width = std::max(bar.pixels, metrics.horizontalAdvance(bar.label)) + 16;
    paintPlate(painter, QRectF(6, bottom - metrics.height() - 14, width, metrics.height() + 18));
    painter.setPen(QPen(ink, 2));
    const double left = 14;
    painter.drawLine(QPointF(left, bottom - 4), QPointF(left + bar.pixels, bottom - 4));
    painter.drawLine(QPointF(left, bottom - 9), QPointF(left, bottom - 4));
    painter.drawLine(QPointF(left + bar.pixels, bottom - 9),
                     QPointF(left + bar.pixels, bottom - 4));
    painter.drawText(QPointF(left, bottom - 10), bar.label);
}

void paintAttribution(QPainter& painter, const gps::MapViewport& viewport, const QString& text) {
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(painter.font());
    const double room = viewport.size().width() / 2;
    // A long credit is shortened with an ellipsis to half the view's width.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
    const QSizeF box(metrics.horizontalAdvance(shown) + 10, metrics.height() + 4);
    const QRectF plate(QPointF(viewport.size().width() - box.width() - 2,
                               viewport.size().height() - box.height() - 2),
                       box);
    paintPlate(painter, plate);
    painter.setPen(ink);
    painter.drawText(plate, Qt::AlignCenter, shown);
}

void paintMissingTile(QPainter& painter, const QRectF& box) {
    painter.fillRect(box, QBrush(line, Qt::BDiagPattern));
}

void paintLegend(QPainter& painter, const std::array<int, 3>& counts) {
    // Names, counts and MapPinKind(i) share one index, so a change in the order of the kinds must
    // be made here too.
    const QString names[] = {QStringLiteral("Locations"), QStringLiteral("Kills"),
                             QStringLiteral("Sightings")};
    const QFontMetricsF metrics(painter.font());
    // Rows fit the taller of text and mark: a font 15 high gives 18 + 4 = 22 a row and a plate of
    // 74.
    const double rowHeight = std::max(metrics.height(), double(markSize)) + 4;
    double width = 0;
    QString lines[3];
    for (int i = 0; i < 3; ++i) {
        lines[i] = QStringLiteral("%1 (%L2)").arg(names[i]).arg(counts[i]);
        width = std::max(width, metrics.horizontalAdvance(lines[i]));
    }
    paintPlate(painter, QRectF(6, 6, width + markSize + 22, rowHeight * 3 + 8));
    for (int i = 0; i < 3; ++i) {
        const double top = 10 + rowHeight * i;
        const auto kind = gps::MapPinKind(i);
        painter.drawPixmap(QPointF(12, top + (rowHeight - markSize) / 2),
                           pinMark(kind, painter.device()->devicePixelRatioF()));
        painter.setPen(ink);
        painter.drawText(QRectF(12 + markSize + 6, top, width + 4, rowHeight),
                         Qt::AlignVCenter | Qt::AlignLeft, lines[i]);
    }
}

} // namespace kelvara::ui
