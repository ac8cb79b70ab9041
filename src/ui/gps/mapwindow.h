#pragma once

#include "gps/mappin.h"
#include "ui/base/mainwindowlock.h"

#include <QDialog>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kelvara::ui {

struct AppContext;
class DateBox;
class MapView;
class TileSource;

// The Map window: the journal's locations, kills and sightings as pins on a map, limited by a
// season range, a game and a location group, with the number of pins shown. Clicking a pin shows
// its record below the map. The journal is read once when the window opens. The tiles are those set
// in Preferences, or an MBTiles file opened for the session; with none the pins stand on a plain
// graticule and nothing is read but the journal.
class MapWindow : public QDialog {
    Q_OBJECT
public:
    explicit MapWindow(AppContext& context, QWidget* parent = nullptr);
    ~MapWindow() override;

    static void run(AppContext& context, QWidget* parent);

private:
    QWidget* makeFilter();
    QWidget* makeStatus();
    void fillChoices();
    void applyFilter();
    void showPin(int index);
    void chooseTiles();
    void openSetTiles();
    void useTiles(std::unique_ptr<TileSource> tiles);
    void dropTiles(const QString& message);

    AppContext& context_;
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
};

} // namespace kelvara::ui
