/*
 * Tests the map window, its map view, the tile source and the viewport arithmetic, mostly by
 * sending mouse and key events. The viewport's toView turns a geographic fix into view pixels and
 * fixAt turns pixels back, so the tests can compute where to click. Pins come from the locations
 * and hunts tables; a dragged location pin or the pin menu asks first, then writes the location
 * record, and the pins end up on what is stored. A pin's index is its place in the view's list, so
 * tests find it by key and kind.
 */
#include "ui/gps/mapwindow.h"
#include "common/diskfaults.h"
#include "common/mbtilesmaker.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "gps/mappintext.h"
#include "gps/mapviewport.h"
#include "journal/huntlookup.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/gps/mapforms.h"
#include "ui/gps/mapview.h"
#include "ui/gps/tilesource.h"
#include "uihome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace kelvara;

namespace {

// Returns the key it made, _M and the first eight characters of the name: Cedar Ridge becomes
// _MCedar Ri, while Oak Flat fits whole as _MOak Flat. Tests write these keys out, so a change
// here has to be made there too, and names must differ within eight characters.
QString addLocation(data::Database& db, const QString& group, const QString& name, double ngps,
                    double wgps) {
    store::Table& locations = db.table("locations");
    locations.append();
    const QString key = QString("_M") + name.left(8);
    locations.replace("rkey", key);
    locations.replace("id", group);
    locations.replace("name", name);
    locations.replace("ngps", ngps);
    locations.replace("wgps", wgps);
    return key;
}

// The key comes from the quantity, so qty 2 gives _K2 and two kills in one test need different
// quantities. No position is stored here; lockey ties the kill to a location, whose name and fix
// its pin then shows.
void addKill(data::Database& db, const QString& lockey, const QDate& day, int qty) {
    store::Table& hunts = db.table("hunts");
    hunts.append();
    hunts.replace("huntkey", QString("_K%1").arg(qty));
    hunts.replace("status", 3);
    hunts.replace("entrydate", day);
    hunts.replace("lockey", lockey);
    hunts.replace("qty", qty);
}

// A home with two located stands in two groups, a kill at one of them and a location without a
// fix.
struct MapHome {
    test::UiHome home;
    MapHome() {
        const QString ridge = addLocation(home.db(), "North Woods", "Cedar Ridge", 46.5, -89.4);
        addLocation(home.db(), "Home Farm", "Oak Flat", 44.2, -88.4);
        // Zero in both fields counts as no fix, so the four records of this home make 3 pins: two
        // locations and one kill.
        addLocation(home.db(), "Home Farm", "No Fix", 0, 0);
        addKill(home.db(), ridge, QDate(2026, 11, 20), 2);
    }
};

QString textOf(const QWidget& window, const char* label) {
    return window.findChild<QLabel*>(label)->text();
}

// The records the map asked to open, by key.
struct RecordingForms : ui::MapForms {
    QStringList opened;
    void openPinRecord(ui::AppContext&, const gps::MapPin& pin, QWidget*) override {
        opened << pin.key;
    }
};

gps::GeoPoint storedFix(data::Database& db, const QString& key) {
    store::Table& locations = db.table("locations");
    if (!journal::seekKey(locations, key))
        return {};
    return {locations.number("ngps"), locations.number("wgps")};
}

int pinOf(const ui::MapView& map, const QString& key, gps::MapPinKind kind) {
    for (std::size_t i = 0; i < map.pins().size(); ++i)
        if (map.pins()[i].key == key && map.pins()[i].kind == kind)
            return int(i);
    return -1;
}

// The move event is built by hand so that it reports the left button as held; its own button is
// NoButton, because a move changes none. A press, one move and a release are the whole drag.
void drag(QWidget* map, QPoint from, QPoint to) {
    QTest::mousePress(map, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), map->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(map, &move);
    QTest::mouseRelease(map, Qt::LeftButton, {}, to);
}

// Looks at the menu's own actions, not into submenus. Null means that the menu does not offer the
// action, which the check on a kill's menu relies on.
QAction* menuItem(QMenu* menu, const char* name) {
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

} // namespace

class MapWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsAndFiltersThePins() {
        MapHome home;
        ui::MapWindow window(home.home.context());
        QCOMPARE(textOf(window, "lblcount"), QString("3 pins"));
        auto* group = window.findChild<QComboBox*>("cbogroup");
        // One entry for all groups at index 0, then the two groups. Home Farm holds two locations,
        // but one has no fix, hence 1 pin.
        QCOMPARE(group->count(), 3);
        group->setCurrentIndex(group->findText("Home Farm"));
        QCOMPARE(textOf(window, "lblcount"), QString("1 pin"));
        group->setCurrentIndex(0);
        window.findChild<QCheckBox*>("chklocations")->setChecked(false);
        QCOMPARE(textOf(window, "lblcount"), QString("1 pin"));
    }

    void clickingAPinShowsItsRecord() {
        MapHome home;
        ui::MapWindow window(home.home.context());
        // The kill and its location stand on the same point; hiding locations leaves one pin there
        // for the click.
        window.findChild<QCheckBox*>("chklocations")->setChecked(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* map = window.findChild<ui::MapView*>();
        const QPoint pin = map->viewport().toView(gps::GeoPoint{46.5, -89.4}).toPoint();
        QVERIFY(map->rect().contains(pin));
        QTest::mouseClick(map, Qt::LeftButton, {}, pin);
        QCOMPARE(textOf(window, "lblrecord"),
                 QString("Kill: Cedar Ridge, 11/20/2026, qty 2 at 46.500000, -89.400000"));
        QTest::mouseClick(map, Qt::LeftButton, {}, pin + QPoint(40, 40));
        QCOMPARE(textOf(window, "lblrecord"), QString("Click a pin to see its record."));
    }

    void keysAndMousePanAndZoom() {
        MapHome home;
        ui::MapWindow window(home.home.context());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* map = window.findChild<ui::MapView*>();
        const int fitted = map->viewport().zoom();
        QVERIFY(fitted > 3);
        QTest::keyClick(map, Qt::Key_Plus);
        QCOMPARE(map->viewport().zoom(), fitted + 1);
        QTest::keyClick(map, Qt::Key_Minus);
        QTest::keyClick(map, Qt::Key_Minus);
        QCOMPARE(map->viewport().zoom(), fitted - 1);
        const QPointF centre = map->viewport().centre();
        QTest::keyClick(map, Qt::Key_Right);
        QVERIFY(map->viewport().centre().x() > centre.x());
        QTest::keyClick(map, Qt::Key_Home);
        QCOMPARE(map->viewport().zoom(), fitted);

        const QPoint at(100, 100);
        QTest::mouseMove(map, at);
        QCOMPARE(textOf(window, "lblpointer"),
                 QString("%1, %2")
                     .arg(map->viewport().fixAt(at).latitude, 0, 'f', 6)
                     .arg(map->viewport().fixAt(at).longitude, 0, 'f', 6));
        const QPointF before = map->viewport().centre();
        QTest::mousePress(map, Qt::LeftButton, {}, at);
        // This local hides the helper drag. The map follows the pointer, so pulling it 60 pixels
        // to the right moves the centre to the left and x gets smaller.
        QMouseEvent drag(QEvent::MouseMove, QPointF(160, 100), map->mapToGlobal(QPointF(160, 100)),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(map, &drag);
        QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(160, 100));
        QVERIFY(map->viewport().centre().x() < before.x());
    }

    void tilesAreReadOffTheWindowsThread() {
        const test::ScratchDir dir;
        const QString path = dir.path() + "/area.mbtiles";
        {
            test::MbtilesMaker maker(path);
            maker.add(1, 0, 0, test::paintedTile(Qt::red, {}));
            maker.add(1, 1, 0, "no picture");
        }
        // Declared before the view that is given a pointer to it, so it is destroyed after the
        // view.
        ui::TileSource tiles(path);
        ui::MapView map;
        map.resize(512, 512);
        map.setTileSource(&tiles);
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
        // At zoom 1 the world is two tiles of 256 pixels each way, 512 in all, and fits the view
        // exactly. The centre is given in pixels of zoom 0, where the world is 256 wide, so 128 is
        // the middle.
        map.setViewport(gps::MapViewport(QPointF(128, 128), 1, QSizeF(512, 512)));
        map.repaint();
        // The tile is null until the background read is done, so the test polls. The wait after it
        // gives the second tile time as well: that one must stay null because its bytes are no
        // image, not because it is late.
        QTRY_VERIFY(tiles.tile(1, 0, 0));
        QTest::qWait(100);
        QVERIFY(!tiles.tile(1, 1, 0));
        const QImage shot = map.grab().toImage();
        QCOMPARE(shot.pixelColor(100, 150), QColor(Qt::red));
        QVERIFY(shot.pixelColor(400, 150) != QColor(Qt::red));
    }

    void aForeignTileFileIsAMessage() {
        MapHome home;
        const test::ScratchDir dir;
        const QString path = dir.path() + "/notes.mbtiles";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not tiles");
        file.close();
        auto& prompts = test::ScriptedPrompts::install();
        prompts.queueFileName(path);
        ui::MapWindow window(home.home.context());
        window.findChild<QPushButton*>("cmdtiles")->click();
        QCOMPARE(prompts.last().text, "The tile file " + path + " is no MBTiles file.");
        QCOMPARE(textOf(window, "lblcount"), QString("3 pins"));
    }

    // A location's pin dragged to a new place, from under the kill drawn over it: Yes stores the
    // fix there (west negative, as the editor stores it), No or a failed write leave the old one,
    // the pin standing on the stored.
    void draggingALocationPinSetsItsFix_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("diskFails");
        QTest::newRow("confirmed") << true << false;
        QTest::newRow("declined") << false << false;
        QTest::newRow("disk full") << true << true;
    }
    void draggingALocationPinSetsItsFix() {
        QFETCH(bool, yes);
        QFETCH(bool, diskFails);
        MapHome home;
        const QString key = "_MCedar Ri";
        auto& prompts = test::ScriptedPrompts::install();
        prompts.queueAnswer(yes);
        ui::MapWindow window(home.home.context());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* map = window.findChild<ui::MapView*>();
        const QPoint from = map->viewport().toView(gps::GeoPoint{46.5, -89.4}).toPoint();
        const QPoint to = from + QPoint(30, -20);
        const gps::GeoPoint target = map->viewport().fixAt(to);
        // Both numbers are rounded to six decimals, the precision of the texts compared below:
        // 46.1234567 would become 46.123457.
        const QString targetText =
            gps::fixText({QString::number(target.latitude, 'f', 6).toDouble(),
                          QString::number(target.longitude, 'f', 6).toDouble()});
        {
            test::DiskFaults faults(diskFails ? 1 : 0);
            drag(map, from, to);
        }
        QCOMPARE(prompts.shown().front().text,
                 "Set the fix of Cedar Ridge (North Woods) to " + targetText +
                     "?\n\nIts fix now is 46.500000, -89.400000. West and south are negative.");
        const bool saved = yes && !diskFails;
        // A failed write adds a message after the question, which is why the question is read from
        // the front and not as the last prompt.
        QCOMPARE(prompts.shown().size(), diskFails ? 2u : 1u);
        const gps::GeoPoint stored = storedFix(home.home.db(), key);
        QCOMPARE(gps::fixText(stored), saved ? targetText : QString("46.500000, -89.400000"));
        QVERIFY(stored.longitude < 0);
        const int pin = pinOf(*map, key, gps::MapPinKind::Location);
        QVERIFY(pin >= 0);
        const QPointF shown = map->viewport().toView(map->pins()[std::size_t(pin)].fix);
        // The start point was rounded to whole pixels, up to half a pixel on each axis, so the
        // distance may reach 1 even when the pin is right. The check also fails if the view moved
        // during the drag.
        QVERIFY((shown - QPointF(saved ? to : from)).manhattanLength() < 1.5);
        QCOMPARE(textOf(window, "lblcount"), QString("3 pins"));
    }

    // The menu offers the chosen pin's record and, for a location, its fix at the place asked
    // about; a place off the map or one the journal reads as no fix is refused unasked.
    void thePinMenuOpensTheRecordAndSetsTheFix() {
        MapHome home;
        RecordingForms forms;
        auto& prompts = test::ScriptedPrompts::install();
        ui::MapWindow window(home.home.context(), &forms);
        auto* map = window.findChild<ui::MapView*>();
        QVERIFY(window.makePinMenu({})->isEmpty());

        const int kill = pinOf(*map, "_K2", gps::MapPinKind::Kill);
        map->choosePin(kill);
        QMenu* killMenu = window.makePinMenu({1, 2});
        QVERIFY(!menuItem(killMenu, "mnusetfix"));
        menuItem(killMenu, "mnuopenrecord")->trigger();
        QCOMPARE(forms.opened, QStringList{"_K2"});

        const QString key = "_MOak Flat";
        // The first place lies beyond the map's edge near 85 degrees north; the second is the one
        // read as no fix. Each gives a notice, and the count of 2 below proves that no question
        // came with it.
        for (const gps::GeoPoint refused : {gps::GeoPoint{89, 10}, gps::GeoPoint{12.5, -12.5}}) {
            map->choosePin(pinOf(*map, key, gps::MapPinKind::Location));
            menuItem(window.makePinMenu(refused), "mnusetfix")->trigger();
            QCOMPARE(prompts.last().kind, test::ScriptedPrompts::Kind::Notice);
        }
        QCOMPARE(prompts.shown().size(), 2u);
        prompts.queueAnswer(true);
        map->choosePin(pinOf(*map, key, gps::MapPinKind::Location));
        // South and east: both signs are stored as given, with no turn to the west.
        menuItem(window.makePinMenu({-33.9, 18.4}), "mnusetfix")->trigger();
        QCOMPARE(gps::fixText(storedFix(home.home.db(), key)), QString("-33.900000, 18.400000"));
        QCOMPARE(map->pins()[std::size_t(map->chosenPin())].key, key);

        window.findChild<QPushButton*>("cmdopen")->click();
        QCOMPARE(forms.opened.last(), key);
    }

    // Space chooses the pin under the middle; the menu key and Shift+F10 ask for the menu about
    // the middle.
    void theKeysChooseAPinAndAskAboutTheMiddle() {
        MapHome home;
        ui::MapWindow window(home.home.context());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* map = window.findChild<ui::MapView*>();
        // Puts Oak Flat in the exact middle. At zoom 9 a degree of longitude is 256 * 512 / 360,
        // about 364 pixels, so Cedar Ridge, one degree further west, is far from it.
        map->setViewport(gps::MapViewport(gps::worldPixel({44.2, -88.4}, 0), 9, map->size()));
        QTest::keyClick(map, Qt::Key_Space);
        QCOMPARE(map->chosenPin(), pinOf(*map, "_MOak Flat", gps::MapPinKind::Location));
        QVERIFY(textOf(window, "lblrecord").startsWith("Location: Oak Flat"));

        QSignalSpy asked(map, &ui::MapView::menuRequested);
        // Set up before each request: if the menu runs its own event loop, the call does not
        // return until something closes it.
        const auto closeMenu = [] {
            QTimer::singleShot(100, [] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            });
        };
        closeMenu();
        // The event says 0, 0, but for a keyboard request the map has to use its middle instead.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                map->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::sendEvent(map, &event);
        closeMenu();
        QTest::keyClick(map, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(asked.size(), 2);
        const gps::GeoPoint middle =
            map->viewport().fixAt(QPointF(map->width(), map->height()) / 2);
        for (const auto& request : asked)
            QCOMPARE(gps::fixText(request[1].value<gps::GeoPoint>()), gps::fixText(middle));
    }

    void viewportZoomKeepsTheAnchor() {
        gps::MapViewport viewport(QPointF(100, 100), 5, QSizeF(800, 600));
        const QPointF anchor(620, 150);
        const gps::GeoPoint held = viewport.fixAt(anchor);
        // The held fix is not taken anew in the loop, so an error from one zoom step would carry
        // into the next: from 5 to 9, back to 2, then to 14.
        for (const int zoom : {9, 2, 14}) {
            viewport.zoomAt(zoom, anchor);
            QCOMPARE(viewport.zoom(), zoom);
            const QPointF back = viewport.toView(held);
            QVERIFY(std::abs(back.x() - anchor.x()) < 1e-6 &&
                    std::abs(back.y() - anchor.y()) < 1e-6);
        }
        // A zoom beyond the limit is cut to maxZoom, not refused.
        viewport.zoomAt(40, anchor);
        QCOMPARE(viewport.zoom(), gps::maxZoom);
    }
};

KELVARA_TEST(MapWindowTest);

#include "mapwindowtest.moc"
