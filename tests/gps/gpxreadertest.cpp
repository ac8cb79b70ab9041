/*
 * Feeds small GPX documents, built in memory, to gps::readGpx and checks either the points it
 * returns or the GpxError it throws. The helper gpx wraps a body in the root element, so a test
 * case shows just the elements it is about. The second argument of readGpx decides whether route
 * and track points join the waypoints. Refusals are table-driven: a data slot supplies the bytes
 * and a part of the expected message.
 */
#include "gps/gpxreader.h"
#include "common/testregistry.h"

#include <QTest>

using namespace kelvara;

namespace {

// The namespace can be swapped while the version attribute stays 1.1, so gpx10IsRead differs from
// the other cases in the namespace alone.
QByteArray gpx(const QByteArray& body, const QByteArray& ns = "http://www.topografix.com/GPX/1/1") {
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" xmlns=\"" + ns +
           "\">\n" + body + "\n</gpx>\n";
}

// One waypoint, one route point without a name and one named track point. The blanks around Oak
// Ridge and the escaped ampersand test trimming and unescaping.
const QByteArray mixed = gpx("<wpt lat=\"45.5\" lon=\"-87.25\"><ele>200</ele><name> Oak Ridge "
                             "</name><desc>Stand &amp; feeder</desc></wpt>\n"
                             "<rte><name>Way in</name><rtept lat=\"45.6\" lon=\"-87.3\"/></rte>\n"
                             "<trk><trkseg><trkpt lat=\"45.7\" lon=\"-87.4\"><name>Creek</name>"
                             "</trkpt></trkseg></trk>");

} // namespace

class GpxReaderTest : public QObject {
    Q_OBJECT
private slots:
    void waypointsOnlyUnlessAsked() {
        const auto points = gps::readGpx(mixed, false);
        QCOMPARE(points.size(), 1);
        QCOMPARE(points[0].name, QString("Oak Ridge"));
        QCOMPARE(points[0].description, QString("Stand & feeder"));
        QCOMPARE(points[0].latitude, 45.5);
        QCOMPARE(points[0].longitude, -87.25);
    }

    void routeAndTrackPointsWhenAsked() {
        const auto points = gps::readGpx(mixed, true);
        QCOMPARE(points.size(), 3);
        // The route has a single point, so the 2 in the name given to it is not its place in the
        // route; it fits its place in the returned list, after the waypoint.
        QCOMPARE(points[1].name, QString("Route point 2"));
        QCOMPARE(points[2].name, QString("Creek"));
        QCOMPARE(points[2].latitude, 45.7);
    }

    void gpx10IsRead() {
        const auto points = gps::readGpx(gpx("<wpt lat=\"1\" lon=\"2\"><name>Old</name></wpt>",
                                             "http://www.topografix.com/GPX/1/0"),
                                         false);
        QCOMPARE(points.size(), 1);
    }

    void badFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        QTest::newRow("not XML") << QByteArray("PK\x03\x04 binary") << "not well-formed XML";
        QTest::newRow("cut short")
            << QByteArray("<?xml version=\"1.0\"?><gpx "
                          "xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"1\" lon=\"1\">")
            << "not well-formed XML";
        QTest::newRow("other XML") << QByteArray("<kml xmlns=\"http://earth.google.com/kml/2.0\"/>")
                                   << "not a GPS exchange";
        QTest::newRow("gpx without namespace")
            << QByteArray("<gpx version=\"1.1\"/>") << "not a GPS exchange";
        QTest::newRow("latitude out of range") << gpx("<wpt lat=\"91\" lon=\"0\"/>") << "latitude";
        QTest::newRow("longitude not a number")
            << gpx("<wpt lat=\"1\" lon=\"east\"/>") << "longitude";
        QTest::newRow("latitude missing") << gpx("<wpt lon=\"1\"/>") << "latitude";
        // The three bytes are valid UTF-8, so the XML itself parses and the refusal is about the
        // character, not the markup.
        QTest::newRow("name outside Windows-1252")
            << gpx("<wpt lat=\"1\" lon=\"1\"><name>\xe6\xbc\xa2</name></wpt>") << "cannot store";
    }
    void badFilesAreRefused() {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        try {
            gps::readGpx(data, true);
            QFAIL("no error");
        } catch (const gps::GpxError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
    }

    void tooManyPointsAreRefused() {
        QByteArray body;
        // Counting up to and including the limit gives one point too many. Once the last element
        // is chopped off below, the body holds exactly maxGpxPoints and must be read.
        for (int i = 0; i <= gps::maxGpxPoints; ++i)
            body += "<wpt lat=\"1\" lon=\"1\"/>";
        QVERIFY_THROWS_EXCEPTION(gps::GpxError, gps::readGpx(gpx(body), false));
        body.chop(int(qstrlen("<wpt lat=\"1\" lon=\"1\"/>")));
        QCOMPARE(gps::readGpx(gpx(body), false).size(), gps::maxGpxPoints);
    }
};

KELVARA_TEST(GpxReaderTest);
#include "gpxreadertest.moc"
