/*
 * Checks how map tiles are fetched over HTTP, cached on disk and drawn, against a TileServer
 * running in the same process. The fetching tests build a TileSource from optionsFor(), ask for
 * tiles through fetch() and compare the outcome with the requests the server recorded. A tile()
 * call both asks for a tile and hands it over once it is there, so it is repeated while the event
 * loop runs. The cache is also tested alone, and the last test goes from saved settings to a drawn
 * map window.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/maptiles.h"
#include "gps/mapviewport.h"
#include "store/storeerror.h"
#include "tileserver.h"
#include "ui/gps/mapview.h"
#include "ui/gps/mapwindow.h"
#include "ui/gps/tilecache.h"
#include "ui/gps/tilefetcher.h"
#include "ui/gps/tilesource.h"
#include "uihome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace kelvara;

namespace {

// The cache folder is fixed to "abc", so tests can name the files expected under root. Limits not
// set here keep their defaults until a test lowers them.
ui::UrlTileOptions optionsFor(const QString& pattern, const QString& root) {
    ui::UrlTileOptions options;
    options.pattern = pattern;
    options.cacheRoot = root;
    options.cacheFolder = "abc";
    return options;
}

// Asks for the tiles and waits until each has come or is known missing.
void fetch(ui::TileSource& tiles, const QList<QPoint>& addresses, int zoom = 2) {
    // All tiles are asked before any waiting starts. The tests on order and dropping rely on this,
    // since no reply can come in before the event loop runs below.
    for (const QPoint& at : addresses)
        tiles.tile(zoom, at.x(), at.y());
    for (const QPoint& at : addresses)
        QTRY_VERIFY_WITH_TIMEOUT(
            tiles.tile(zoom, at.x(), at.y()) || tiles.missing(zoom, at.x(), at.y()), 10000);
}

// Takes the message from the first argument of each recorded trouble signal, in the order they
// were sent.
QStringList troubles(const QSignalSpy& spy) {
    QStringList messages;
    for (const QList<QVariant>& signal : spy)
        messages.append(signal.at(0).toString());
    return messages;
}

} // namespace

class TileFetchTest : public QObject {
    Q_OBJECT
private slots:
    void tilesLandWithTheProgramsNameAndAreCached() {
        test::TileServer server;
        const test::ScratchDir dir;
        const QString cache = dir.path() + "/tiles";
        const QList<QPoint> addresses{{0, 0}, {3, 1}, {2, 2}};
        {
            // The inner scope destroys this source before the second one opens, so the second can
            // find the tiles only on disk and not in this one's memory.
            ui::TileSource tiles(optionsFor(server.pattern("png"), cache), "Tiles by a friend");
            fetch(tiles, addresses);
            for (const QPoint& at : addresses) {
                const QPixmap* tile = tiles.tile(2, at.x(), at.y());
                QVERIFY(tile);
                // The colour shows that each picture landed at its own address: tile 3, 1 must be
                // (190, 160, 120), which differs from the other two.
                QCOMPARE(tile->toImage().pixelColor(5, 5), test::tileColour(at.x(), at.y()));
            }
            QCOMPARE(tiles.attribution(), QString("Tiles by a friend"));
        }
        // fetch() and the loop above ask for each tile several times, yet each address costs one
        // request.
        QCOMPARE(server.requests.size(), 3);
        for (const auto& request : server.requests) {
            QVERIFY2(request.userAgent.startsWith("Kelvara/"), request.userAgent.constData());
            QVERIFY(!request.userAgent.contains('@'));
        }
        // Cache files lie under root, folder, zoom and x, with y as the file name.
        QVERIFY(QFile::exists(cache + "/abc/2/3/1.tile"));

        ui::TileSource again(optionsFor(server.pattern("png"), cache), QString());
        fetch(again, addresses);
        for (const QPoint& at : addresses)
            QVERIFY(again.tile(2, at.x(), at.y()));
        // The count still stands at three, so the second source took its tiles from the cache
        // without asking the server.
        QCOMPARE(server.requests.size(), 3);
    }

    void badRepliesLeaveTilesMissingAndAreToldOnce() {
        struct Case {
            const char* kind;
            QString told;
        };
        // The numbers in the messages come from the limits set below: 300 ms is told as 0.3
        // seconds and 2000 bytes as 2 kB. A 404 counts as an ordinary gap in the map and is not
        // told at all.
        const QList<Case> cases{
            {"garbage", "Some tiles from the tile server were no pictures; they stay blank."},
            {"silent", "Some map tiles did not arrive within 0.3 seconds; they stay blank."},
            {"big", "Some map tiles were larger than 2 kB and were left out."},
            {"missing", QString()},
        };
        for (const Case& each : cases) {
            test::TileServer server;
            const test::ScratchDir dir;
            ui::UrlTileOptions options = optionsFor(server.pattern(each.kind), dir.path());
            options.timeoutMs = 300;
            // The server's "big" body is 4096 bytes and so passes this limit, while the few bytes
            // of "garbage" stay under it and fail only as a picture.
            options.tileBytes = 2000;
            ui::TileSource tiles(options, QString());
            QSignalSpy spy(&tiles, &ui::TileSource::trouble);
            fetch(tiles, {{0, 0}, {1, 0}, {2, 0}});
            QVERIFY2(tiles.missing(2, 0, 0) && tiles.missing(2, 1, 0), each.kind);
            // Three tiles fail in each case, but the list must hold one message, or none for the
            // 404.
            QCOMPARE(troubles(spy), each.told.isEmpty() ? QStringList() : QStringList{each.told});
            // The cache root is the scratch folder itself here, so a file or subfolder left by a
            // bad reply would show.
            QVERIFY(QDir(dir.path()).isEmpty());
        }
    }

    void requestsAreLimitedAndTheLatestGoFirst() {
        test::TileServer server;
        const test::ScratchDir dir;
        ui::UrlTileOptions options = optionsFor(server.pattern("png"), dir.path());
        options.concurrent = 2;
        ui::TileSource tiles(options, QString());
        QList<QPoint> addresses;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y)
                addresses.append({x, y});
        fetch(tiles, addresses);
        // The tiles are asked column by column, from 0, 0 to 3, 1. With two slots, 0, 0 and 0, 1
        // start at once, and the third request is then for 3, 1, the last one asked.
        QCOMPARE(server.requests.size(), 8);
        // The first two asked start at once; of the rest, the one asked last is fetched first.
        QCOMPARE(server.requests.at(2).path, QByteArray("/png/2/3/1.png"));
    }

    // Of many tiles waiting (a quick pan), the oldest asked are dropped unfetched and asked again
    // when they are wanted once more.
    void theOldestWaitingAreDropped() {
        test::TileServer server;
        const test::ScratchDir dir;
        ui::UrlTileOptions options = optionsFor(server.pattern("png"), dir.path());
        options.concurrent = 1;
        ui::TileSource tiles(options, QString());
        QList<QPoint> kept{{0, 0}};
        // With one slot, x = 0 starts and 139 tiles are left to wait. Tiles 1 to 11 are dropped,
        // which leaves the 128 from 12 to 139.
        for (int x = 0; x < 140; ++x)
            tiles.tile(8, x, 0);
        for (int x = 12; x < 140; ++x)
            kept.append({x, 0});
        fetch(tiles, kept, 8);
        // The started tile and the 128 waiting ones make 129. Asking for them again in fetch()
        // must not send a second request.
        QCOMPARE(server.requests.size(), 129);
        // A dropped tile is neither there nor missing. If it were marked missing it would not be
        // asked again, and the check after the next fetch would fail.
        QVERIFY(!tiles.tile(8, 5, 0) && !tiles.missing(8, 5, 0));
        fetch(tiles, {{5, 0}}, 8);
        QVERIFY(tiles.tile(8, 5, 0));
    }

    // The cap holds for the tiles of every address together, also those of former sessions.
    void theCacheKeepsToItsCapOldestFirst() {
        const test::ScratchDir dir;
        const QByteArray tile(1000, 't');
        {
            ui::TileCache cache(dir.path(), "one", 2500);
            for (int x = 0; x < 4; ++x)
                cache.write(5, x, 7, tile);
            // Each tile takes 1000 bytes, so the third and the fourth write each reach 3000, pass
            // the cap of 2500 and push out the oldest tile. Tiles 2 and 3 remain.
            QCOMPARE(cache.size(), 2000);
            QVERIFY(!cache.read(5, 0, 7) && !cache.read(5, 1, 7));
            QCOMPARE(*cache.read(5, 3, 7), tile);
        }
        QFile older(dir.path() + "/one/5/2/7.tile");
        QVERIFY(older.open(QIODevice::ReadWrite));
        // The remaining tiles were written almost at the same moment. Setting one back by an hour
        // makes it plain which is the oldest.
        QVERIFY(older.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        older.close();
        ui::TileCache other(dir.path(), "two", 2500);
        // The new cache uses folder "two" but already counts the 2000 bytes in "one". Its first
        // write therefore reaches 3000 and removes the older file from the other folder.
        QCOMPARE(other.size(), 2000);
        other.write(6, 0, 0, tile);
        QCOMPARE(other.size(), 2000);
        QVERIFY(other.read(6, 0, 0));
        QVERIFY(!older.exists());
        QVERIFY(QFile::exists(dir.path() + "/one/5/3/7.tile"));
    }

    void anUnwritableCacheKeepsTilesInMemory() {
        test::TileServer server;
        const test::ScratchDir dir;
        // A plain file stands where the cache folder should be, so no folder can be made there.
        // Unlike permission bits, this also holds when the tests run as root.
        QFile blocker(dir.path() + "/tiles");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ui::TileSource tiles(optionsFor(server.pattern("png"), dir.path() + "/tiles"), QString());
        QSignalSpy spy(&tiles, &ui::TileSource::trouble);
        fetch(tiles, {{0, 0}, {1, 1}});
        QVERIFY(tiles.tile(2, 0, 0) && tiles.tile(2, 1, 1));
        // Both tiles fail to be stored, but the trouble is told once.
        QCOMPARE(spy.size(), 1);
        QVERIFY2(troubles(spy).at(0).contains("kept in memory only"),
                 qPrintable(troubles(spy).at(0)));
    }

    void theSetSourceIsOpenedOrRefused() {
        const test::ScratchDir dir;
        data::MapTiles tiles;
        // With no kind of tiles set, open() gives no source and does not throw.
        QVERIFY(!ui::TileSource::open(tiles, dir.path()));
        tiles.kind = data::MapTiles::Kind::Url;
        tiles.url = "ftp://tiles.example/{z}/{x}/{y}.png";
        QVERIFY_THROWS_EXCEPTION(store::StoreError, ui::TileSource::open(tiles, dir.path()));
        // The blanks around the address must be trimmed, as path() shows below.
        tiles.url = " https://tiles.example/{z}/{x}/{y}.png ";
        tiles.attribution = "Map data by friends";
        const auto source = ui::TileSource::open(tiles, dir.path());
        QCOMPARE(source->attribution(), QString("Map data by friends"));
        QCOMPARE(source->path(), QString("https://tiles.example/{z}/{x}/{y}.png"));
        // Opening a source creates nothing in the cache folder; no tile has been asked yet.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The map window draws the tiles set in the settings, with their credit at the bottom right;
    // a set file that is no tile file is said below the map.
    void theMapWindowUsesTheSetSource() {
        test::TileServer server;
        test::UiHome home;
        data::MapTiles set;
        set.kind = data::MapTiles::Kind::Url;
        set.url = server.pattern("png");
        set.attribution = "Painted tiles";
        data::saveMapTiles(home.context().settings, set);
        {
            ui::MapWindow window(home.context());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto* map = window.findChild<ui::MapView*>();
            // At zoom 1 the map is two by two tiles, and this centre is the point where all four
            // meet. The pixel up and left of the middle thus belongs to tile 0, 0 and the one down
            // and right to tile 1, 1.
            map->setViewport(gps::MapViewport(QPointF(128, 128), 1, map->size()));
            QTRY_VERIFY_WITH_TIMEOUT(server.requests.size() >= 4, 10000);
            // The server counts a request before it answers, so four requests do not yet mean four
            // drawn tiles. The pause lets the replies arrive and be painted.
            QTest::qWait(200);
            const QImage shot = map->grab().toImage();
            const QPoint middle(map->width() / 2, map->height() / 2);
            QCOMPARE(shot.pixelColor(middle - QPoint(40, 20)), test::tileColour(0, 0));
            QCOMPARE(shot.pixelColor(middle + QPoint(40, 20)), test::tileColour(1, 1));
            const QColor credit = shot.pixelColor(map->width() - 4, map->height() - 5);
            // Tile 1, 1 has a lightness of 125, so a value above 230 can only come from the
            // credit's pale background.
            QVERIFY(credit.lightness() > 230);
        }
        const test::ScratchDir dir;
        QFile foreign(dir.path() + "/notes.mbtiles");
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("notes");
        foreign.close();
        set.kind = data::MapTiles::Kind::File;
        set.file = foreign.fileName();
        data::saveMapTiles(home.context().settings, set);
        // The window is never shown here: the message has to be in the label once the constructor
        // is done.
        ui::MapWindow window(home.context());
        QCOMPARE(window.findChild<QLabel*>("lbltiles")->text(),
                 "The tile file " + set.file + " is no MBTiles file.");
    }
};

KELVARA_TEST(TileFetchTest);

#include "tilefetchtest.moc"
