/*
 * Checks the GPX export from the choice of waypoints to the finished file. GpxJournal builds a
 * journal whose records differ in where their fix comes from, and the tests compare the waypoints
 * made from it, validate a written file against the GPX 1.1 schema with xmllint, and send the
 * locations through the importer into a second journal. That round trip shows that six decimals
 * survive and that a repeated import matches locations instead of adding them again.
 */
#include "reports/gpxexport.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "journal/gpximport.h"
#include "journal/huntlookup.h"
#include "journalhome.h"
#include "store/table.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace kelvara;

namespace {

// ngps is the latitude and wgps the longitude, in degrees, negative to the south and west. The
// values go into the record that seekKey makes current.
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

QStringList namesOf(const QList<reports::GpxWaypoint>& points) {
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
    // One NewHunt is changed and added again and again, so a field that is not set anew keeps its
    // value from the hunt before.
    GpxJournal() {
        setFix(home.db().table("locations"), home.location, 45.123456, -87.654321);
        bare = home.addReference("locations", "North Farm", "No Fix");
        test::NewHunt hunt;
        hunt.status = 3;
        hunt.entrydate = QDate(2026, 11, 2);
        hunt.entrytime = "06:45";
        // The only hunt given a fix of its own; it differs from the location's so that the tests
        // can tell which one was used.
        setHuntFix(home.db(), home.addHunt(hunt), 45.2, -87.7);
        // This kill and the sighting after it name no location and end up at home.location, whose
        // fix they take.
        hunt.entrydate = QDate(2026, 10, 1);
        home.addHunt(hunt);
        hunt.status = 4;
        hunt.entrydate = QDate(2026, 12, 1);
        home.addHunt(hunt);
        hunt.status = 3;
        // Neither this kill nor its location has a fix, so it must give no waypoint.
        hunt.lockey = bare;
        home.addHunt(hunt);
        // Status 1 is neither a kill nor a sighting, so this hunt gives no waypoint although its
        // location has a fix.
        hunt.status = 1;
        hunt.lockey.clear();
        home.addHunt(hunt);
    }
};

} // namespace

class GpxExportTest : public QObject {
    Q_OBJECT
private slots:
    void everyFixIsAWaypoint() {
        GpxJournal journal;
        const auto points = reports::gpxWaypoints(journal.home.db(), {});
        // The location comes first, then the hunts by date, although the November kill was added
        // before the October one.
        QCOMPARE(namesOf(points),
                 QStringList({"East Stand", "Kill: Whitetail 10/01/2026",
                              "Kill: Whitetail 11/02/2026", "Sighting: Whitetail 12/01/2026"}));
        // A location's waypoint carries its group as the type.
        QCOMPARE(points[0].type, QString("North Farm"));
        QCOMPARE(points[1].latitude, 45.123456);
        // The hunt's own fix wins over that of its location.
        QCOMPARE(points[2].latitude, 45.2);
        QCOMPARE(points[2].time, QDateTime(QDate(2026, 11, 2), QTime(6, 45)));
    }

    void choiceLimitsTheWaypoints() {
        GpxJournal journal;
        reports::GpxExportChoice choice;
        choice.locations = false;
        choice.sightings = false;
        // Leaves out the October kill, so one waypoint remains.
        choice.from = QDate(2026, 11, 1);
        QCOMPARE(namesOf(reports::gpxWaypoints(journal.home.db(), choice)),
                 QStringList({"Kill: Whitetail 11/02/2026"}));
        choice.privacy = true;
        const auto points = reports::gpxWaypoints(journal.home.db(), choice);
        // Privacy keeps two decimals. The kill's 45.2 has no more than that and stays as it is,
        // while the location's -87.654321 becomes -87.65 below.
        QCOMPARE(points[0].latitude, 45.2);
        choice.kills = false;
        choice.locations = true;
        QCOMPARE(reports::gpxWaypoints(journal.home.db(), choice)[0].longitude, -87.65);
    }

    void writtenFileIsValidGpx() {
        GpxJournal journal;
        store::Table& locations = journal.home.db().table("locations");
        journal::seekKey(locations, journal.home.location);
        // Markup characters, the end mark of a CDATA section, quotes and a letter beyond ASCII:
        // unescaped, these could break the XML.
        locations.replace("name", QString("Fence & <gate> ]]> \"quoted\" ") + QChar(0xe9));
        locations.replace("details", "Line one\nLine two");
        const test::ScratchDir dir;
        const QString path = dir.path() + "/out.gpx";
        reports::writeGpx(journal.home.db(), {}, path);
        // The file is written before this check, so the export itself runs even where xmllint is
        // missing.
        if (QStandardPaths::findExecutable("xmllint").isEmpty())
            QSKIP("xmllint is not installed");
        QProcess lint;
        lint.start("xmllint", {"--noout", "--schema", KELVARA_FIXTURES "/gpx11.xsd", path});
        QVERIFY(lint.waitForFinished());
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
    }

    void exportThenImportGivesTheSameFixes() {
        GpxJournal journal;
        store::Table& locations = journal.home.db().table("locations");
        const QString second = journal.home.addReference("locations", "River", "Bend");
        // A fix in the south and east, so that both signs of both coordinates make the trip.
        setFix(locations, second, -33.000001, 151.999999);
        reports::GpxExportChoice choice;
        choice.kills = choice.sightings = false;
        const auto points = journal::readGpx(
            reports::gpxDocument(reports::gpxWaypoints(journal.home.db(), choice)), false);

        test::JournalHome fresh;
        store::Table& target = fresh.db().table("locations");
        auto plan = journal::planGpxImport(target, points, "Imported");
        // The fresh journal already has an East Stand, but in another group, so both points count
        // as new in "Imported".
        QCOMPARE(plan.added.size(), 2);
        journal::applyGpxImport(target, plan, "Imported", false);
        QMap<QString, QPair<double, double>> fixes;
        // The id field holds the group; the test on it keeps the journal's own East Stand out of
        // the map.
        for (target.goTop(); !target.eof(); target.skip())
            if (target.text("id") == "Imported")
                fixes.insert(target.text("name"), {target.number("ngps"), target.number("wgps")});
        QCOMPARE(fixes.value("East Stand"), qMakePair(45.123456, -87.654321));
        QCOMPARE(fixes.value("Bend"), qMakePair(-33.000001, 151.999999));

        // Importing again finds both by name in the group and moves their fixes only when asked.
        auto moved = points;
        moved[0].latitude = 10;
        // The group is found despite the small letter and the trailing blank.
        plan = journal::planGpxImport(target, moved, "imported ");
        QCOMPARE(plan.added.size(), 0);
        QCOMPARE(plan.matched.size(), 2);
        journal::applyGpxImport(target, plan, "Imported", false);
        journal::seekKey(target, "");
        int east = 0;
        for (target.goTop(); !target.eof(); target.skip())
            if (target.text("name") == "East Stand" && target.text("id") == "Imported") {
                QCOMPARE(target.number("ngps"), 45.123456);
                // Kept so that the same record can be checked after the second import, which is
                // the one allowed to move fixes.
                east = target.recNo();
            }
        journal::applyGpxImport(target, plan, "Imported", true);
        target.goTo(east);
        QCOMPARE(target.number("ngps"), 10.0);
    }
};

KELVARA_TEST(GpxExportTest);
#include "gpxexporttest.moc"
