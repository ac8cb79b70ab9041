/*
 * Covers the map: the projection between fixes and pixels, scale bars, graticule steps, the text
 * for a pin, and the pins drawn from a journal and their filtering. The projection and scale tests
 * are plain arithmetic on given numbers. The journal tests build a MapJournal, pass its database
 * to gps::mapPins and compare the pins by kind, position in the list and count after
 * gps::filtered. Their expected counts depend on the records its constructor adds, so a change
 * there changes them all.
 */
#include "gps/mappins.h"
#include "common/testregistry.h"
#include "gps/graticule.h"
#include "gps/mapfilter.h"
#include "gps/mappintext.h"
#include "gps/scalebar.h"
#include "gps/webmercator.h"
#include "journal/huntlookup.h"
#include "journalhome.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;

namespace {

// The order is selected before the seek, and the replacements go to the record the seek leaves
// current, so the key must exist. The table stays on that order and record afterwards.
void setFix(store::Table& table, int order, const QString& key, double ngps, double wgps) {
    table.setOrder(order);
    journal::seekKey(table, key);
    table.replace("ngps", ngps);
    table.replace("wgps", wgps);
}

int countOf(const std::vector<gps::MapPin>& pins, gps::MapPinKind kind) {
    return int(std::count_if(pins.begin(), pins.end(),
                             [kind](const gps::MapPin& pin) { return pin.kind == kind; }));
}

// Two locations with fixes in two groups and one without; kills and sightings at their own fix,
// at their location's, and at none.
struct MapJournal {
    test::JournalHome home;
    QString farm, marsh, bare, deer, duck;
    // Of the five hunt records three become pins. Status 3 gives kills, one at its own fix and one
    // at the farm's; status 4 gives a sighting at the marsh. The sighting at the location without
    // a fix and the record with status 1 give none.
    MapJournal() {
        farm = home.location;
        setFix(home.db().table("locations"), 1, farm, 45.123456, -87.654321);
        marsh = home.addReference("locations", "Marsh", "South Marsh");
        setFix(home.db().table("locations"), 1, marsh, -33.8688, 151.2093);
        bare = home.addReference("locations", "Marsh", "No Fix");
        deer = home.animal;
        duck = home.addReference("animals", "", "Mallard");
        addResult(3, QDate(2025, 11, 2), farm, deer, 45.2, -87.7);
        addResult(3, QDate(2026, 11, 2), farm, deer, 0, 0);
        addResult(4, QDate(2026, 10, 5), marsh, duck, 0, 0);
        addResult(4, QDate(2026, 10, 6), bare, duck, 0, 0);
        addResult(1, QDate(2026, 10, 6), farm, deer, 0, 0);
    }
    void addResult(int status, const QDate& day, const QString& lockey, const QString& animal,
                   double ngps, double wgps) {
        test::NewHunt hunt;
        hunt.status = status;
        hunt.entrydate = day;
        hunt.lockey = lockey;
        hunt.animalkey = animal;
        hunt.qty = 2;
        const QString key = home.addHunt(hunt);
        // Two zeros mean that the hunt gets no fix of its own, so mapPins has to turn to its
        // location.
        if (ngps + wgps != 0)
            setFix(home.db().table("hunts"), 1, key, ngps, wgps);
    }
};

} // namespace

class MapPinsTest : public QObject {
    Q_OBJECT

private slots:
    void pixelsAtZooms_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // The world is 256 pixels wide at zoom 0 and doubles with each zoom, with y growing
        // southwards from the top. The point 0, 0 is thus at 128, 128, and longitude 90 at zoom 2
        // is at three quarters of 1024, which is 768.
        QTest::newRow("origin z0") << 0.0 << 0.0 << 0.0 << 128.0 << 128.0;
        QTest::newRow("date line z1") << 0.0 << -180.0 << 1.0 << 0.0 << 256.0;
        QTest::newRow("projection top z2") << 85.0511287798066 << 90.0 << 2.0 << 768.0 << 0.0;
        QTest::newRow("beyond the top clamps") << 89.9 << 0.0 << 3.0 << 1024.0 << 0.0;
        QTest::newRow("west north z10")
            << 45.123456 << -87.654321 << 10.0 << 67244.0713216 << 94172.4879601;
        QTest::newRow("east south z5")
            << -33.8688 << 151.2093 << 5.0 << 7536.8516267 << 4915.9557240;
        QTest::newRow("west of Greenwich z16")
            << 51.4779 << -0.0015 << 16.0 << 8388538.0949333 << 5581060.6240069;
    }
    void pixelsAtZooms() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, zoom);
        QFETCH(double, x);
        QFETCH(double, y);
        const QPointF pixel = gps::worldPixel({latitude, longitude}, zoom);
        QVERIFY2(std::abs(pixel.x() - x) < 1e-3, qPrintable(QString::number(pixel.x(), 'f', 4)));
        QVERIFY2(std::abs(pixel.y() - y) < 1e-3, qPrintable(QString::number(pixel.y(), 'f', 4)));
        // Latitudes at or past the limit are left out of the way back, since a clamped pixel
        // returns the limit and not the latitude that went in.
        if (std::abs(latitude) < gps::mercatorMaxLatitude) {
            const gps::GeoPoint back = gps::fixOfPixel(pixel, zoom);
            QVERIFY(std::abs(back.latitude - latitude) < 1e-9);
            QVERIFY(std::abs(back.longitude - longitude) < 1e-9);
        }
    }

    void scaleHalvesWithEachZoom() {
        QVERIFY(std::abs(gps::metresPerPixel(0, 0) - 156543.034) < 0.01);
        // At 60 degrees the cosine is one half and zoom 1 halves the scale again, hence a quarter
        // of the equator's value at zoom 0.
        QVERIFY(std::abs(gps::metresPerPixel(60, 1) - 156543.034 / 4) < 0.01);
    }

    void scaleBarsAndGraticules() {
        // 120 pixels at 1000 metres each cover 120 km, and the bar takes the round length below
        // that, 100 km. At 2.5 metres the room is 300 m, so the bar is 200 m long and 80 pixels
        // wide.
        const gps::ScaleBar wide = gps::scaleBar(1000, 120);
        QCOMPARE(wide.metres, 100000.0);
        QCOMPARE(wide.label, QString("100 km"));
        const gps::ScaleBar near = gps::scaleBar(2.5, 120);
        QCOMPARE(near.metres, 200.0);
        QCOMPARE(near.pixels, 80.0);
        QCOMPARE(near.label, QString("200 m"));
        // A scale of zero gives a bar without length and no division by it.
        QCOMPARE(gps::scaleBar(0, 120).pixels, 0.0);
        // The arguments behave as pixels per degree and the smallest gap in pixels. At 30 per
        // degree a gap of 90 needs 3 degrees and gets the next step, 5. Here it would need about
        // 127 degrees, and the result stays at 30.
        QCOMPARE(gps::graticuleStep(256.0 / 360, 90), 30.0);
        QCOMPARE(gps::graticuleStep(100, 90), 1.0);
        QCOMPARE(gps::graticuleStep(30, 90), 5.0);
        QCOMPARE(gps::graticuleStep(1e6, 90), 0.0001);
    }

    void recordTexts() {
        gps::MapPin pin;
        pin.name = "Oak Flat";
        pin.group = "Home Farm";
        pin.fix = {44.2, -88.4};
        QCOMPARE(gps::pinRecordText(pin),
                 QString("Location: Oak Flat (Home Farm) at 44.200000, -88.400000"));
        // The same pin is reused, so the group is still set, yet the text for a sighting leaves it
        // out.
        pin.kind = gps::MapPinKind::Sighting;
        pin.date = QDate(2026, 10, 5);
        pin.game = "Mallard";
        pin.qty = 12;
        QCOMPARE(
            gps::pinRecordText(pin),
            QString("Sighting: Oak Flat, 10/05/2026, Mallard, qty 12 at 44.200000, -88.400000"));
    }

    void pinsOfTheJournal() {
        MapJournal journal;
        const std::vector<gps::MapPin> pins = gps::mapPins(journal.home.db());
        QCOMPARE(countOf(pins, gps::MapPinKind::Location), 2);
        QCOMPARE(countOf(pins, gps::MapPinKind::Kill), 2);
        QCOMPARE(countOf(pins, gps::MapPinKind::Sighting), 1);
        // The list holds the two locations first, then the two kills, then the sighting, so
        // indexes 2 and 3 are kills.
        QCOMPARE(pins[2].fix.latitude, 45.2);
        QCOMPARE(pins[2].fix.longitude, -87.7);
        // This kill has no fix of its own and shows the farm's longitude.
        QCOMPARE(pins[3].fix.longitude, -87.654321);
        QCOMPARE(pins[3].date, QDate(2026, 11, 2));
        QCOMPARE(pins[3].qty, 2);
        const gps::MapPin& sighting = pins[4];
        QCOMPARE(sighting.name, QStringLiteral("South Marsh"));
        QCOMPARE(sighting.group, QStringLiteral("Marsh"));
        QCOMPARE(sighting.game, QStringLiteral("Mallard"));
        QCOMPARE(sighting.fix.longitude, 151.2093);
    }

    void filterCounts() {
        MapJournal journal;
        const std::vector<gps::MapPin> pins = gps::mapPins(journal.home.db());
        const auto count = [&](const gps::MapFilter& filter) {
            return int(gps::filtered(pins, filter).size());
        };
        const auto filter = [](QDate from, QDate to, QString game, QString group) {
            gps::MapFilter f;
            f.from = from;
            f.to = to;
            f.gameKey = game;
            f.group = group;
            return f;
        };
        // An empty filter keeps all five pins. In the date and game cases below the two locations
        // stay, as they have neither; the kills and the sighting are what drops out.
        QCOMPARE(count({}), 5);
        QCOMPARE(count(filter(QDate(2026, 1, 1), {}, {}, {})), 4);
        QCOMPARE(count(filter({}, QDate(2026, 10, 5), {}, {})), 4);
        // Both ends of the range are inclusive: the sighting of that very day stays beside the two
        // locations.
        QCOMPARE(count(filter(QDate(2026, 10, 5), QDate(2026, 10, 5), {}, {})), 3);
        QCOMPARE(count(filter({}, {}, journal.duck, {})), 3);
        // The group is matched without regard to case, and hunts count by the group of their
        // location: the marsh and its sighting.
        QCOMPARE(count(filter({}, {}, {}, QStringLiteral("marsh"))), 2);
        // No deer was recorded at the marsh, so just the location's own pin is left.
        QCOMPARE(count(filter({}, {}, journal.deer, QStringLiteral("Marsh"))), 1);
        gps::MapFilter onlyKills;
        onlyKills.locations = false;
        onlyKills.sightings = false;
        QCOMPARE(count(onlyKills), 2);
    }
};

KELVARA_TEST(MapPinsTest);

#include "mappinstest.moc"
