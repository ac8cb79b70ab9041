#pragma once

#include "gps/mappin.h"
#include "gps/mapviewport.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

namespace kelvara::ui {

// A painted slippy map: tiles when a tile source is set, and a graticule, with the pins on it, a
// legend, a scale bar and, under the pointer, its fix. Dragging or the arrow keys pan; the wheel, +
// and - zoom (about the pointer, or the middle for the keys); Home fits every pin, as the first
// showing does. Clicking a pin, or Space for the pin under the cross that marks the middle while
// the map has the keyboard, chooses it; a double-click or Enter opens the chosen one. A location's
// pin can be dragged to another place (Esc takes it back while it is dragged). The right button,
// or the menu key or Shift+F10, asks for the chosen pin's menu: "here" is the point clicked, or for
// the keys the middle of the map.
class TileSource;

class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);

    // The pins to show; the chosen one is cleared.
    void setPins(std::vector<gps::MapPin> pins);
    const std::vector<gps::MapPin>& pins() const { return pins_; }
    // Centres the pins at the deepest zoom that shows them all.
    void fitPins();

    // The tiles drawn under the pins, or none (nullptr) for the plain graticule.
    void setTileSource(TileSource* tiles);

    const gps::MapViewport& viewport() const { return viewport_; }
    void setViewport(const gps::MapViewport& viewport);
    // The pin nearest to a view pixel within a few pixels (of the kind, when one is given), or -1.
    int pinAt(QPointF view, std::optional<gps::MapPinKind> kind = std::nullopt) const;
    int chosenPin() const { return chosen_; }
    // Chooses a pin (-1 for none) without telling anyone.
    void choosePin(int index);

    QSize sizeHint() const override { return {880, 560}; }

signals:
    void pinChosen(int index);
    // The fix under the pointer, or an invalid one when the pointer left the map.
    void pointerMoved(const gps::GeoPoint& fix, bool onMap);
    // A double-click on a pin, or Enter on the chosen one.
    void pinOpened(int index);
    // A location's pin was dragged and let go at a fix. While the signal is handled the pin shows
    // there; afterwards it stands where the pins then say.
    void pinDropped(int index, const gps::GeoPoint& fix);
    // The right button or the menu key: the menu's place on the screen and the fix it is about.
    void menuRequested(const QPoint& globalPos, const gps::GeoPoint& here);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void paintPins(QPainter& painter);
    void paintTiles(QPainter& painter);
    void paintMiddleCross(QPainter& painter);
    void zoomBy(int levels, QPointF anchor);
    void placePins();
    void chooseAndTell(int index);
    void endPinDrag(QPointF at);
    QPointF middle() const { return {width() / 2.0, height() / 2.0}; }

    gps::MapViewport viewport_;
    std::vector<gps::MapPin> pins_;
    TileSource* tiles_ = nullptr;
    std::vector<QPointF> units_; // each pin's point of the zoom-0 world
    std::array<QPixmap, 3> marks_;
    int chosen_ = -1;
    QPointF pressAt_;
    QPointF lastAt_;
    bool dragging_ = false;
    int draggedPin_ = -1;    // the location pin pressed, until the button is let go
    bool pinMoving_ = false; // the pressed pin has moved beyond a click
    int wheelAngle_ = 0;
    bool fitOnShow_ = true;
};

} // namespace kelvara::ui
