/*
 * Tests the GPX export from journal records to the finished file, and back through the importer.
 * Most cases build a GpxJournal, export it and read the document again with readGpx or an XML
 * reader, so they check what another program would receive. The writer's exact text and the
 * conversion of local times are tested without a journal. The expected names, counts and positions
 * rest on the records that GpxJournal's constructor enters, so a change there reaches several
 * tests at once.
 */
#include "gps/gpxexport.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "common/timezone.h"
#include "gps/gpximport.h"
#include "gps/gpxwriter.h"
#include "gps/localtimeoffsets.h"
#include "journal/conditionstable.h"
#include "journal/huntlookup.h"
#include "journal/huntphoto.h"
#include "journalhome.h"
#include "store/table.h"

#include <ctime>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

using namespace kelvara;

namespace {

// seekKey moves the table to the record and both replaces then write there, so the table must be
// in an order that finds the key; setHuntFix selects that order for hunts.
void setFix(store::Table& table, const QString& key, double ngps, double wgps) {
    journal::seekKey(table, key);
    table.replace("ngps", ngps);
    table.replace("wgps", wgps);
}

void setHuntFix(data::Database& db, const QString& huntkey, double ngps, double wgps) {
    store::Table& hunts = db.table("hunts");
    hunts.setOrder(1);
    setFix(hunts, huntkey, ngps, wgps);
}

// Goes by way of the finished document rather than the journal's records, so the values compared
// have been written as text and parsed again.
QList<gps::GpxPoint> pointsOf(data::Database& db, const gps::GpxExportChoice& choice) {
    return gps::readGpx(gps::gpxFile(db, choice).document, false);
}

QStringList namesOf(const QList<gps::GpxPoint>& points) {
    QStringList names;
    for (const auto& p : points)
        names << p.name;
    return names;
}

// The journal of the tests: a location with a fix, one without, a kill with its own fix, a kill
// and a sighting at the location's fix, and a kill with no fix anywhere.
struct GpxJournal {
    test::JournalHome home;
    QString bare;
    QString ownFix; // the kill with its own fix
    // One NewHunt is reused, and a field keeps its value until it is set again: the last three
    // hunts all carry 1 December. Status 3 comes out as a kill and 4 as a sighting. Of the two
    // locations and five hunts, four give a waypoint: the first location, two kills and the
    // sighting.
    GpxJournal() {
        setFix(home.db().table("locations"), home.location, 45.123456, -87.654321);
        bare = home.addReference("locations", "North Farm", "No Fix");
        test::NewHunt hunt;
        hunt.status = 3;
        hunt.entrydate = QDate(2026, 11, 2);
        hunt.entrytime = "06:45";
        ownFix = home.addHunt(hunt);
        // Differs from the location's 45.123456, so a test can tell from the latitude alone which
        // fix a kill was exported with.
        setHuntFix(home.db(), ownFix, 45.2, -87.7);
        hunt.entrydate = QDate(2026, 10, 1);
        home.addHunt(hunt);
        hunt.status = 4;
        hunt.entrydate = QDate(2026, 12, 1);
        home.addHunt(hunt);
        hunt.status = 3;
        // Neither this kill nor its location has a fix, so it must not appear in an export.
        hunt.lockey = bare;
        home.addHunt(hunt);
        hunt.status = 1;
        // A hunt with another status and no location, which must not add a waypoint either.
        hunt.lockey.clear();
        home.addHunt(hunt);
    }
};

// Gives the kill of 2 November a photo.
void setPhoto(data::Database& db, const QString& picfile) {
    // The walk finds the hunt by its entry date, so the tests need no key; the constructor of
    // GpxJournal enters one hunt for that day.
    store::Table& hunts = db.table("hunts");
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (hunts.date("entrydate") == QDate(2026, 11, 2))
            hunts.replace("picfile", picfile);
}

// The href of every link, in document order.
QStringList linksOf(const QByteArray& document) {
    QXmlStreamReader xml(document);
    QStringList links;
    // readNextStartElement also returns false at each closing tag, so false alone does not mean
    // the end of the document. The loop goes on until atEnd, and the test below passes over the
    // stops that are not opening tags.
    while (xml.readNextStartElement() || !xml.atEnd())
        if (xml.isStartElement() && xml.name() == QLatin1String("link"))
            links << xml.attributes().value("href").toString();
    return links;
}

} // namespace

class GpxExportTest : public QObject {
    Q_OBJECT
private slots:
    void everyFixIsAWaypoint() {
        GpxJournal journal;
        const gps::GpxFile gpx = gps::gpxFile(journal.home.db(), {});
        QCOMPARE(gpx.waypoints, 4);
        const auto points = gps::readGpx(gpx.document, false);
        // The location comes first and the hunts follow by date: the kill of 1 October stands
        // before that of 2 November, though it was entered later.
        QCOMPARE(namesOf(points),
                 QStringList({"East Stand", "Kill: Whitetail 10/01/2026",
                              "Kill: Whitetail 11/02/2026", "Sighting: Whitetail 12/01/2026"}));
        QVERIFY(gpx.document.contains("<type>North Farm</type>"));
        // The October kill has no fix of its own and shows the location's latitude, while the
        // November kill shows its own.
        QCOMPARE(points[1].latitude, 45.123456);
        QCOMPARE(points[2].latitude, 45.2);
        // The journal's 06:45 is local time and the file holds UTC. The expected text is computed
        // in the zone of the machine, so the test does not depend on where it runs.
        const QString time =
            QDateTime(QDate(2026, 11, 2), QTime(6, 45)).toUTC().toString("yyyy-MM-ddTHH:mm:ssZ");
        QVERIFY(gpx.document.contains(("<time>" + time + "</time>").toUtf8()));
    }

    // The memo file grows after an export has read it: the next export reads every kill's
    // details whole, those before the growth as well as after.
    void exportAfterTheMemosGrewHasEveryDetail() {
        GpxJournal journal;
        test::NewHunt hunt;
        hunt.status = 3;
        hunt.details = "EARLY";
        journal.home.addHunt(hunt);
        // This export is what makes the test: it reads the memo file while that is still small, so
        // the later export meets a file that has grown since its first reading.
        gps::gpxFile(journal.home.db(), {});
        for (int n = 0; n < 4; ++n) {
            // Four texts of 300000 characters, one letter each from a to d, make the file grow by
            // at least 1.2 million bytes.
            hunt.details = QString(300000, QChar('a' + n));
            journal.home.addHunt(hunt);
        }
        QStringList details;
        // Eight characters are enough to tell the texts apart, and keep the failure message short.
        for (const gps::GpxPoint& point : pointsOf(journal.home.db(), {}))
            details << point.description.left(8);
        QVERIFY2(details.contains("EARLY"), qPrintable(details.join(",")));
        for (int n = 0; n < 4; ++n)
            QVERIFY(details.contains(QString(8, QChar('a' + n))));
    }

    void choiceLimitsTheWaypoints() {
        GpxJournal journal;
        gps::GpxExportChoice choice;
        choice.locations = false;
        choice.sightings = false;
        // Leaves out the kill of 1 October. The kill of 1 December is within the range but has no
        // fix, so one waypoint remains.
        choice.from = QDate(2026, 11, 1);
        QCOMPARE(namesOf(pointsOf(journal.home.db(), choice)),
                 QStringList({"Kill: Whitetail 11/02/2026"}));
        // Privacy shortens coordinates to two decimals: 45.2 stays as it is, while the location's
        // -87.654321 below becomes -87.65. The start date is still set there, and the location
        // comes out all the same, so the date limits hunts only.
        choice.privacy = true;
        QCOMPARE(pointsOf(journal.home.db(), choice)[0].latitude, 45.2);
        choice.kills = false;
        choice.locations = true;
        QCOMPARE(pointsOf(journal.home.db(), choice)[0].longitude, -87.65);
        // With all three kinds switched off the document is still complete XML, its root element
        // closed at once.
        choice.locations = false;
        QCOMPARE(gps::gpxFile(journal.home.db(), choice).document,
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx "
                            "xmlns=\"http://www.topografix.com/GPX/1/1\" "
                            "xmlns:kv=\"https://kelvara.example/gpx/conditions/1\" version=\"1.1\" "
                            "creator=\"Kelvara\"/>\n"));
    }

    // The document byte by byte: markup characters escaped, controls XML cannot hold left out,
    // tabs and line breaks kept, six decimals rounded half away from zero, a bare waypoint closed
    // at once, conditions last in the extensions without the values not recorded.
    void writerTextIsExact() {
        gps::GpxWriter writer;
        // The longitude 180.25 is brought into range as 180.25 - 360 = -179.75. The time 0 is a
        // real moment and is written as the start of 1970, whereas nullopt below writes no time
        // element. The empty text before "G" leaves no element behind.
        writer.waypoint(45.1234565, 180.25, 0, "A <b> & \"c\" \x01\x1f\t\r\n\xc3\xa9", "", "G");
        // Negative zero has to come out as 0.000000 without a sign. With no time and no texts the
        // element has no content.
        writer.waypoint(-0.0, -12, std::nullopt, "", "", "");
        // Three cases: a value with a unit, an entry with no value, which is left out, and a text
        // without a unit, which gets no unit attribute.
        const gps::GpxCondition conditions[] = {
            {"temp", "degF", "28.0"}, {"windfrom", "", ""}, {"scent", "", "doe & fawn"}};
        writer.waypoint(1, 2, std::nullopt, "", "", "", {}, conditions);
        QCOMPARE(writer.waypoints(), 3);
        QCOMPARE(writer.finish(),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" "
                            "xmlns:kv=\"https://kelvara.example/gpx/conditions/1\" version=\"1.1\" "
                            "creator=\"Kelvara\">\n"
                            " <wpt lat=\"45.123457\" lon=\"-179.750000\">\n"
                            "  <time>1970-01-01T00:00:00Z</time>\n"
                            "  <name>A &lt;b&gt; &amp; &quot;c&quot; \t\r\n\xc3\xa9</name>\n"
                            "  <type>G</type>\n"
                            " </wpt>\n"
                            " <wpt lat=\"0.000000\" lon=\"-12.000000\"/>\n"
                            " <wpt lat=\"1.000000\" lon=\"2.000000\">\n"
                            "  <extensions>\n"
                            "   <kv:conditions>\n"
                            "    <kv:temp unit=\"degF\">28.0</kv:temp>\n"
                            "    <kv:scent>doe &amp; fawn</kv:scent>\n"
                            "   </kv:conditions>\n"
                            "  </extensions>\n"
                            " </wpt>\n"
                            "</gpx>\n"));
    }

    // Against the toolkit's own local time, in zones with summer time changes at night, at
    // midnight and by half an hour; in the hour a change back passes twice, the first.
    void localTimesBecomeTheToolkitsMoments_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::newRow("Chicago, forward") << QByteArray("America/Chicago") << QDate(2026, 3, 8);
        QTest::newRow("Chicago, back") << QByteArray("America/Chicago") << QDate(2026, 11, 1);
        QTest::newRow("London, back") << QByteArray("Europe/London") << QDate(2026, 10, 25);
        QTest::newRow("Havana, at midnight") << QByteArray("America/Havana") << QDate(2026, 3, 8);
        QTest::newRow("Lord Howe, half hour")
            << QByteArray("Australia/Lord_Howe") << QDate(2026, 4, 5);
        QTest::newRow("Sydney, plain day") << QByteArray("Australia/Sydney") << QDate(2026, 7, 1);
    }
    void localTimesBecomeTheToolkitsMoments() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        // The zone is set before the offsets object is made and stays in force for the whole row,
        // as QDateTime has to work in the same zone for the comparison to mean anything.
        const test::TimeZone tz(zone);
        gps::LocalTimeOffsets offsets;
        // The days on either side are included, so offsets are asked for before and after the
        // change by the same object. Steps of ten minutes give 144 times a day, 432 a row.
        for (const QDate& date : {day.addDays(-1), day, day.addDays(1)})
            for (int minutes = 0; minutes < 24 * 60; minutes += 10) {
                const QTime time(minutes / 60, minutes % 60);
                const QDateTime local(date, time);
                const std::optional<qint64> moment = offsets.utcMsecs(date, time);
                // A time skipped when the clocks go forward does not exist, so there must be no
                // moment exactly where Qt calls the local time invalid.
                QCOMPARE(moment.has_value(), local.isValid());
                if (!moment)
                    continue;
                const QDateTime shown = QDateTime::fromMSecsSinceEpoch(*moment);
                QCOMPARE(shown.date(), date);
                QCOMPARE(shown.time(), time);
                // Catches the second pass of a repeated hour. In Chicago on 1 November 2026, 01:30
                // occurs at 06:30 and at 07:30 UTC; had 07:30 been chosen, an hour earlier would
                // show 01:30 again.
                const qint64 earlier = *moment - 60 * 60 * 1000;
                const QDateTime before = QDateTime::fromMSecsSinceEpoch(earlier);
                QVERIFY2(!(before.date() == date && before.time() == time),
                         qPrintable(local.toString(Qt::ISODate)));
            }
        QVERIFY(!offsets.utcMsecs(QDate(), QTime(6, 0)));
    }

    // A kill with a photo links it, the link's markup escaped; not in a file shared with privacy.
    void aPhotoIsLinked() {
        GpxJournal journal;
        // The name has an ampersand, a space and quotes, so it needs both URL encoding and XML
        // escaping.
        setPhoto(journal.home.db(), "a&b \"c\".jpg");
        const QString expected =
            QUrl::fromLocalFile(journal::picturesDir(journal.home.db().home()) + "/a&b \"c\".jpg")
                .toString(QUrl::FullyEncoded);
        // Checks the test itself: the encoded address must still hold a plain ampersand, or the
        // escaping in the XML would not be put to use.
        QVERIFY(expected.contains('&'));
        const QByteArray document = gps::gpxFile(journal.home.db(), {}).document;
        // The XML reader undoes the escaping, so the attribute is compared with the plain address.
        QCOMPARE(linksOf(document), QStringList{expected});
        QVERIFY(document.contains("<text>Photo</text>"));
        gps::GpxExportChoice shared;
        shared.privacy = true;
        QVERIFY(linksOf(gps::gpxFile(journal.home.db(), shared).document).isEmpty());
    }

    // A kill's conditions read back from its extension by namespace, in the stored units; the
    // other waypoints carry none.
    void conditionsTravelInTheirOwnNamespace() {
        GpxJournal journal;
        journal::Conditions cold;
        cold.temp = -3.5;
        cold.windfrom = "NNW";
        cold.pressure = 30.1;
        cold.notes = "frost";
        // Written for the one kill with its own fix, so a single extensions element is expected in
        // the whole document.
        journal::writeConditions(journal.home.db(), journal.ownFix, cold);
        QXmlStreamReader xml(gps::gpxFile(journal.home.db(), {}).document);
        QStringList read;
        int extensions = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("extensions"))
                ++extensions;
            // Elements are picked by namespace, not by the kv prefix. The enclosing conditions
            // element is passed over because it has child elements, which readElementText does not
            // accept by default.
            if (xml.namespaceUri() == QLatin1String("https://kelvara.example/gpx/conditions/1") &&
                xml.name() != QLatin1String("conditions")) {
                // The unit is copied first, since readElementText moves the reader on to the
                // closing tag and the attributes are gone by then.
                const QString unit = xml.attributes().value("unit").toString();
                read << xml.name().toString() + (unit.isEmpty() ? "" : " " + unit) + "=" +
                            xml.readElementText();
            }
        }
        // The loop also ends when the document is malformed, so the error is checked before the
        // collected values are trusted.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(extensions, 1);
        // Only the four values that were set appear. The pressure of 30.1 is written with three
        // decimals, the temperature with one.
        QCOMPARE(read, QStringList({"temp degF=-3.5", "windfrom=NNW", "pressure inHg=30.100",
                                    "notes=frost"}));
    }

    void writtenFileIsValidGpx() {
        GpxJournal journal;
        setPhoto(journal.home.db(), "_K0001.jpg");
        journal::Conditions conditions;
        conditions.temp = 28;
        conditions.sky = "Overcast";
        journal::writeConditions(journal.home.db(), journal.ownFix, conditions);
        store::Table& locations = journal.home.db().table("locations");
        journal::seekKey(locations, journal.home.location);
        // Puts markup, quotes, a letter outside ASCII and the sequence ]]>, which XML forbids in
        // plain text, into one name.
        locations.replace("name", QString("Fence & <gate> ]]> \"quoted\" ") + QChar(0xe9));
        locations.replace("details", "Line one\nLine two");
        const test::ScratchDir dir;
        const QString path = dir.path() + "/out.gpx";
        gps::writeGpx(journal.home.db(), {}, path);
        // Comes after the export, so the file is written even where xmllint is missing, and only
        // the check against the schema is skipped.
        if (QStandardPaths::findExecutable("xmllint").isEmpty())
            QSKIP("xmllint is not installed");
        QProcess lint;
        lint.start("xmllint", {"--noout", "--schema", KELVARA_FIXTURES "/gpx11.xsd", path});
        // False when the program could not be started or did not end in time, in which case the
        // exit code would say nothing.
        QVERIFY(lint.waitForFinished());
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
    }

    void exportThenImportGivesTheSameFixes() {
        GpxJournal journal;
        store::Table& locations = journal.home.db().table("locations");
        const QString second = journal.home.addReference("locations", "River", "Bend");
        setFix(locations, second, -33.000001, 151.999999);
        gps::GpxExportChoice choice;
        // Only locations are exported. The one without a fix drops out, which leaves East Stand
        // and Bend, the two additions expected below.
        choice.kills = choice.sightings = false;
        const auto points = pointsOf(journal.home.db(), choice);

        test::JournalHome fresh;
        store::Table& target = fresh.db().table("locations");
        auto plan = gps::planGpxImport(target, points, "Imported");
        QCOMPARE(plan.added.size(), 2);
        gps::applyGpxImport(target, plan, "Imported", false);
        QMap<QString, QPair<double, double>> fixes;
        // The group name picks out the imported records, so locations the fresh home has of its
        // own do not get into the map.
        for (target.goTop(); !target.eof(); target.skip())
            if (target.text("id") == "Imported")
                fixes.insert(target.text("name"), {target.number("ngps"), target.number("wgps")});
        // A pair is compared exactly, without the tolerance QCOMPARE has for a single double, so
        // the six decimals must survive both the text and the table.
        QCOMPARE(fixes.value("East Stand"), qMakePair(45.123456, -87.654321));
        QCOMPARE(fixes.value("Bend"), qMakePair(-33.000001, 151.999999));

        // Importing again finds both by name in the group and moves their fixes only when asked.
        auto moved = points;
        moved[0].latitude = 10;
        // The group is given in lower case with a space at the end and must still match
        // "Imported", so both points are matched and none is added.
        plan = gps::planGpxImport(target, moved, "imported ");
        QCOMPARE(plan.added.size(), 0);
        QCOMPARE(plan.matched.size(), 2);
        // With false the matched records keep their fixes: East Stand must still show 45.123456
        // although the plan holds 10.
        gps::applyGpxImport(target, plan, "Imported", false);
        journal::seekKey(target, "");
        int east = 0;
        for (target.goTop(); !target.eof(); target.skip())
            if (target.text("name") == "East Stand" && target.text("id") == "Imported") {
                QCOMPARE(target.number("ngps"), 45.123456);
                // Remembered so that the same record can be read again after the second import has
                // moved the table.
                east = target.recNo();
            }
        // The same plan with true moves the fix to the latitude of 10.
        gps::applyGpxImport(target, plan, "Imported", true);
        target.goTo(east);
        QCOMPARE(target.number("ngps"), 10.0);
    }
};

KELVARA_TEST(GpxExportTest);
#include "gpxexporttest.moc"
