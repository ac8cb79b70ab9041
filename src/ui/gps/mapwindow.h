#pragma once

#include "gps/mappin.h"
#include "ui/base/mainwindowlock.h"

#include <QDialog>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace kelvara::ui {

struct AppContext;
class DateBox;
class MapForms;
class MapView;
class TileSource;

// The Map window: the journal's locations, kills and sightings as pins on a map, limited by a
// season range, a game and a location group, with the number of pins shown. Clicking a pin shows
// its record below the map; "Open Record", a double-click, Enter or the pin's menu opens it
// through the map forms. A location's pin dragged to another place, or "Set the fix here" from
// the map's menu, gives the location that fix once the hunter has confirmed it. The journal is
// read when the window opens and again after a record was opened or a fix set. The tiles are
// those set in Preferences, or an MBTiles file opened for the session; with none the pins stand
// on a plain graticule and nothing is read but the journal.
class MapWindow : public QDialog {
    Q_OBJECT
public:
    explicit MapWindow(AppContext& context, MapForms* forms = nullptr, QWidget* parent = nullptr);
    ~MapWindow() override;

    static void run(AppContext& context, MapForms* forms, QWidget* parent);

    // The menu the right button or the menu key shows, about the chosen pin and the fix "here".
    QMenu* makePinMenu(const gps::GeoPoint& here);

private:
    QWidget* makeFilter();
    QWidget* makeStatus();
    void fillChoices();
    void applyFilter();
    void showPin(int index);
    void openPin(int index);
    void showPinMenu(const QPoint& globalPos, const gps::GeoPoint& here);
    void moveLocation(int index, const gps::GeoPoint& fix);
    void reloadPins(const QString& chooseKey);
    const gps::MapPin* chosen() const;
    void chooseTiles();
    void openSetTiles();
    void useTiles(std::unique_ptr<TileSource> tiles);
    void dropTiles(const QString& message);

    AppContext& context_;
    MapForms* forms_;
    MainWindowLock mainWindowLock_;
    std::vector<gps::MapPin> all_;
    std::unique_ptr<TileSource> tiles_;
    MapView* map = nullptr;
    DateBox* dpkfrom = nullptr;
    DateBox* dpkto = nullptr;
    QComboBox* cbogame = nullptr;
    QComboBox* cbogroup = nullptr;
    QCheckBox* chklocations = nullptr;
    QCheckBox* chkkills = nullptr;
    QCheckBox* chksightings = nullptr;
    QLabel* lblcount = nullptr;
    QLabel* lblrecord = nullptr;
    QLabel* lblpointer = nullptr;
    QLabel* lbltiles = nullptr;
    QPushButton* cmdopen = nullptr;
};

} // namespace kelvara::ui
