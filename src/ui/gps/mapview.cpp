/*
 * Turns mouse, wheel and key events into changes of a viewport, a chosen pin and a drag, and
 * paints the map from that state. Each pin's place is projected once into the zoom-0 world and
 * kept in units_, index for index with pins_, so panning and zooming need no new projection. A
 * user's choice goes through chooseAndTell, which signals it, while setPins and choosePin stay
 * silent, so an owner that calls them must refresh its own display. A press starts either a pin
 * drag or a pan, and the release ends it.
 */
#include "ui/gps/mapview.h"

#include "ui/gps/mappaint.h"
#include "ui/gps/tilesource.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvara::ui {

namespace {

constexpr double pickRadius = 8; // view pixels around a pin that choose it
constexpr double clickSlack = 4; // a press that moves less than this is a click

// Indexes the arrays of three marks and three counts, so the kinds must keep the values 0 to 2.
int kindIndex(gps::MapPinKind kind) {
    return int(kind);
}

} // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mapview"));
    setAccessibleName(QStringLiteral("Map"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and pointerMoved would fall
    // silent between clicks.
    setMouseTracking(true);
    setMinimumSize(320, 240);
    // Qt then erases nothing before a paint, so paintWorld has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapView::setPins(std::vector<gps::MapPin> pins) {
    pins_ = std::move(pins);
    // A drag under way holds an index into the old pins, so it ends here.
    draggedPin_ = -1;
    pinMoving_ = false;
    placePins();
    chosen_ = -1;
}

// Rebuilds units_ from the pins' own fixes, which also puts back a pin that a drag has shifted.
void MapView::placePins() {
    units_.clear();
    units_.reserve(pins_.size());
    for (const gps::MapPin& pin : pins_)
        units_.push_back(gps::worldPixel(pin.fix, 0));
    update();
}

void MapView::choosePin(int index) {
    // An index out of range counts as no choice.
    chosen_ = index >= 0 && std::size_t(index) < pins_.size() ? index : -1;
    update();
}

// Signals even when the choice is unchanged or is -1, as after a click on empty ground.
void MapView::chooseAndTell(int index) {
    choosePin(index);
    emit pinChosen(chosen_);
}

void MapView::fitPins() {
    if (pins_.empty())
        return;
    gps::GeoPoint southWest = pins_.front().fix;
    gps::GeoPoint northEast = southWest;
    for (const gps::MapPin& pin : pins_) {
        southWest = {std::min(southWest.latitude, pin.fix.latitude),
                     std::min(southWest.longitude, pin.fix.longitude)};
        northEast = {std::max(northEast.latitude, pin.fix.latitude),
                     std::max(northEast.longitude, pin.fix.longitude)};
    }
    // The fit depends on the view's size, so the size is set first.
    viewport_.setSize(size());
    viewport_.fit(southWest, northEast);
    update();
}

void MapView::setViewport(const gps::MapViewport& viewport) {
    viewport_ = viewport;
    // The given viewport may come from a view of another size; this widget's size wins.
    viewport_.setSize(size());
    update();
}

int MapView::pinAt(QPointF view, std::optional<gps::MapPinKind> kind) const {
    int nearest = -1;
    // Distances are compared squared, so the limit is 64: a pin 6 across and 5 down (61) is hit,
    // one 6 and 6 away (72) is not. The limit shrinks to the nearest pin so far, and on a tie the
    // later pin wins.
    double best = pickRadius * pickRadius;
    for (std::size_t i = 0; i < units_.size(); ++i) {
        if (kind && pins_[i].kind != *kind)
            continue;
        const QPointF d = viewport_.toView(units_[i]) - view;
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (distance <= best) {
            best = distance;
            nearest = int(i);
        }
    }
    return nearest;
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The ground comes first because it fills everything; the legend, scale bar and credit come
    // last so that no pin hides them. The legend counts all pins set, including those outside the
    // view.
    paintWorld(painter, viewport_);
    paintTiles(painter);
    paintGraticule(painter, viewport_);
    paintPins(painter);
    paintMiddleCross(painter);
    std::array<int, 3> counts{};
    for (const gps::MapPin& pin : pins_)
        ++counts[kindIndex(pin.kind)];
    paintLegend(painter, counts);
    paintScaleBar(painter, viewport_);
    if (tiles_)
        paintAttribution(painter, viewport_, tiles_->attribution());
}

void MapView::setTileSource(TileSource* tiles) {
    // The map does not own the source. The old one must still be alive here, so the owner calls
    // this before deleting it.
    if (tiles_)
        disconnect(tiles_, nullptr, this, nullptr);
    tiles_ = tiles;
    if (tiles_)
        connect(tiles_, &TileSource::tileArrived, this, qOverload<>(&QWidget::update));
    update();
}

// The tiles of the zoom level that cover the view; those not read yet are asked for.
void MapView::paintTiles(QPainter& painter) {
    if (!tiles_)
        return;
    const int zoom = viewport_.zoom();
    // At zoom 3 there are 8 tiles a side, each an eighth of the zoom-0 world.
    const int count = 1 << zoom;
    const double unitsPerTile = double(gps::tileSize) / count;
    const QPointF low = viewport_.toUnit({0, 0}) / unitsPerTile;
    const QPointF high = viewport_.toUnit(QPointF(width(), height())) / unitsPerTile;
    // Clamping keeps the indexes within the world; when the view lies wholly beside it, the first
    // index exceeds the last and nothing is drawn.
    const int x0 = std::max(0, int(std::floor(low.x())));
    const int y0 = std::max(0, int(std::floor(low.y())));
    const int x1 = std::min(count - 1, int(std::floor(high.x())));
    const int y1 = std::min(count - 1, int(std::floor(high.y())));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const QRectF box(viewport_.toView(QPointF(x, y) * unitsPerTile),
                             QSizeF(gps::tileSize, gps::tileSize));
            // A tile that is neither at hand nor missing leaves the plain sheet showing until
            // tileArrived brings a repaint.
            if (const QPixmap* tile = tiles_->tile(zoom, x, y))
                painter.drawPixmap(box, *tile, QRectF(tile->rect()));
            else if (tiles_->missing(zoom, x, y))
                paintMissingTile(painter, box);
        }
}

// Locations first, then sightings, then kills on top; only the pins within the view.
void MapView::paintPins(QPainter& painter) {
    const qreal ratio = devicePixelRatioF();
    // The marks are kept between paints and made again only when the device pixel ratio changes,
    // as on a move to another screen.
    if (marks_[0].isNull() || marks_[0].devicePixelRatio() != ratio)
        for (int i = 0; i < 3; ++i)
            marks_[i] = pinMark(gps::MapPinKind(i), ratio);
    const std::array<QPixmap, 3>& marks = marks_;
    const QSizeF half = QSizeF(marks[0].size()) / ratio / 2;
    // Grown by half a mark on each side, so a pin whose fix is just outside still shows the part
    // that reaches in.
    const QRectF shown =
        QRectF(rect()).adjusted(-half.width(), -half.height(), half.width(), half.height());
    for (const gps::MapPinKind kind :
         {gps::MapPinKind::Location, gps::MapPinKind::Sighting, gps::MapPinKind::Kill}) {
        const QPixmap& mark = marks[kindIndex(kind)];
        for (std::size_t i = 0; i < pins_.size(); ++i) {
            if (pins_[i].kind != kind)
                continue;
            const QPointF at = viewport_.toView(units_[i]);
            if (shown.contains(at))
                painter.drawPixmap(at - QPointF(half.width(), half.height()), mark);
        }
    }
    // The ring is drawn after all marks so none covers it, and it takes its place from units_, so
    // it follows a pin being dragged.
    if (chosen_ >= 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(viewport_.toView(units_[std::size_t(chosen_)]), 10, 10);
    }
}

// The place the keys choose a pin at and the menu key's "here" stands for, shown while the map
// has the keyboard.
void MapView::paintMiddleCross(QPainter& painter) {
    if (!hasFocus())
        return;
    const QPointF at = middle();
    // Turned off again because the ring may have left it on, which would blur these thin lines.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(at - QPointF(8, 0), at + QPointF(8, 0));
    painter.drawLine(at - QPointF(0, 8), at + QPointF(0, 8));
}

void MapView::resizeEvent(QResizeEvent*) {
    viewport_.setSize(size());
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    pressAt_ = lastAt_ = event->position();
    // A location under a kill or sighting drawn over it is still the one dragged.
    draggedPin_ = pinAt(pressAt_, gps::MapPinKind::Location);
    dragging_ = draggedPin_ < 0;
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (draggedPin_ >= 0) {
        const QPointF moved = at - pressAt_;
        // Once moving, a pin stays moving, even if it returns to where it was pressed. Across and
        // down are added: 3 and 1 make 4 and start a drag.
        pinMoving_ = pinMoving_ || std::abs(moved.x()) + std::abs(moved.y()) >= clickSlack;
        if (pinMoving_) {
            units_[std::size_t(draggedPin_)] = viewport_.toUnit(at);
            update();
        }
    } else if (dragging_) {
        // Last minus current, so the ground follows the pointer: 10 to the right pans the view by
        // -10.
        viewport_.panBy(lastAt_ - at);
        lastAt_ = at;
        update();
    }
    emit pointerMoved(viewport_.fixAt(at), true);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (draggedPin_ >= 0) {
        endPinDrag(event->position());
        return;
    }
    // Also the way out after Esc has ended a pin drag: the release then does nothing.
    if (!dragging_)
        return;
    dragging_ = false;
    const QPointF moved = event->position() - pressAt_;
    if (std::abs(moved.x()) + std::abs(moved.y()) >= clickSlack)
        return;
    chooseAndTell(pinAt(event->position()));
}

// A pressed location pin let go: a click chooses the pin on top there, a drag offers the
// location its new place.
void MapView::endPinDrag(QPointF at) {
    const int index = draggedPin_;
    const bool moved = pinMoving_;
    // Cleared before any signal goes out, since a listener may run a dialog whose events reach
    // this widget.
    draggedPin_ = -1;
    pinMoving_ = false;
    if (!moved) {
        chooseAndTell(pinAt(at));
        return;
    }
    chooseAndTell(index);
    // The pin is held at the drop for listeners of pinDropped. The index is used after pinChosen
    // has been handled, so those listeners must not replace the pins.
    units_[std::size_t(index)] = viewport_.toUnit(at);
    update();
    emit pinDropped(index, viewport_.fixAt(at));
    placePins();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int under = pinAt(event->position());
    if (under < 0)
        return;
    chooseAndTell(under);
    emit pinOpened(under);
}

void MapView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        const int under = pinAt(event->pos());
        // On empty ground the chosen pin stays chosen, so the menu can offer to move it to the
        // point clicked.
        if (under >= 0 && under != chosen_)
            chooseAndTell(under);
        emit menuRequested(event->globalPos(), viewport_.fixAt(event->pos()));
        return;
    }
    emit menuRequested(mapToGlobal(middle().toPoint()), viewport_.fixAt(middle()));
}

void MapView::wheelEvent(QWheelEvent* event) {
    wheelAngle_ += event->angleDelta().y();
    // One notch is 120; finer wheels send less, and the remainder is carried over. Three turns of
    // 50 give one level and leave 30; -150 gives one level out and leaves -30.
    const int levels = wheelAngle_ / 120;
    wheelAngle_ %= 120;
    if (levels != 0)
        zoomBy(levels, event->position());
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
    const QPointF middle = this->middle();
    // A quarter of the shorter side: 140 pixels in a view of 880 by 560.
    const double step = std::min(width(), height()) / 4.0;
    switch (event->key()) {
    case Qt::Key_Left:
        viewport_.panBy({-step, 0});
        break;
    case Qt::Key_Right:
        viewport_.panBy({step, 0});
        break;
    case Qt::Key_Up:
        viewport_.panBy({0, -step});
        break;
    case Qt::Key_Down:
        viewport_.panBy({0, step});
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_PageUp:
        zoomBy(1, middle);
        return;
    case Qt::Key_Minus:
    case Qt::Key_PageDown:
        zoomBy(-1, middle);
        return;
    case Qt::Key_Home:
        fitPins();
        return;
    case Qt::Key_Space:
        chooseAndTell(pinAt(middle));
        return;
    case Qt::Key_F10:
        if (event->modifiers() != Qt::ShiftModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        emit menuRequested(mapToGlobal(middle.toPoint()), viewport_.fixAt(middle));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is used up even with no pin chosen, so it does not go on to a dialog's default
        // button.
        if (chosen_ >= 0)
            emit pinOpened(chosen_);
        return;
    case Qt::Key_Escape:
        // With no pin held, Esc goes on to the parent, where a QDialog closes on it.
        if (draggedPin_ < 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        draggedPin_ = -1;
        pinMoving_ = false;
        placePins();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void MapView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void MapView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void MapView::leaveEvent(QEvent*) {
    emit pointerMoved({}, false);
}

void MapView::showEvent(QShowEvent*) {
    if (!fitOnShow_)
        return;
    // Only the first showing fits the pins; later ones keep the view the user left.
    fitOnShow_ = false;
    fitPins();
}

void MapView::zoomBy(int levels, QPointF anchor) {
    viewport_.zoomAt(viewport_.zoom() + levels, anchor);
    update();
}

} // namespace kelvara::ui
