/*
 * Gathers locations, kills and sightings from the database as waypoints and writes them to a GPX
 * file. writeGpx has gpxWaypoints build the list, locations first and results after them, and
 * turns it into a document before it opens the file. For the results, location fixes and animal
 * names are read into hashes first, so one walk of the hunts table is enough. Privacy rounding
 * comes last, as a waypoint is made, so the tests for a fix see the stored values.
 */
#include "reports/gpxexport.h"

#include "data/database.h"
#include "journal/keptposition.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kelvara::reports {

namespace {

// Filled by position, so ngps must come first and wgps second.
struct Fix {
    double latitude;
    double longitude;
};

// Two zeros stand for a fix that was not entered.
bool hasFix(double ngps, double wgps) {
    return ngps + wgps != 0;
}

double rounded(double value, bool privacy) {
    return privacy ? std::round(value * 100) / 100 : value;
}

void appendLocations(store::Table& locations, bool privacy, QList<GpxWaypoint>& out) {
    const journal::KeptPosition kept(locations);
    locations.setOrder(4);
    for (locations.goTop(); !locations.eof(); locations.skip()) {
        const double ngps = locations.number("ngps");
        const double wgps = locations.number("wgps");
        if (!hasFix(ngps, wgps))
            continue;
        out.append({rounded(ngps, privacy),
                    rounded(wgps, privacy),
                    locations.text("name"),
                    locations.text("details"),
                    locations.text("id"),
                    {}});
    }
}

// Locations without a fix go in as zeros, and fixOf tests for that. If two rows share an rkey, the
// later one replaces the earlier.
QHash<QString, Fix> locationFixes(store::Table& locations) {
    QHash<QString, Fix> fixes;
    const journal::KeptPosition kept(locations);
    locations.setOrder(0);
    for (locations.goTop(); !locations.eof(); locations.skip())
        fixes.insert(locations.text("rkey"), {locations.number("ngps"), locations.number("wgps")});
    return fixes;
}

QHash<QString, QString> animalNames(store::Table& animals) {
    QHash<QString, QString> names;
    const journal::KeptPosition kept(animals);
    animals.setOrder(0);
    for (animals.goTop(); !animals.eof(); animals.skip())
        names.insert(animals.text("rkey"), animals.text("name"));
    return names;
}

// Both ends count as inside and a null end is open. An invalid day orders before real dates, so it
// fails when from is set but passes a range that has only to.
bool inRange(const QDate& day, const GpxExportChoice& choice) {
    return (choice.from.isNull() || day >= choice.from) && (choice.to.isNull() || day <= choice.to);
}

// Field numbers of the hunts table, looked up once for the whole pass.
struct HuntFields {
    int status, entrydate, entrytime, lockey, animalkey, ngps, wgps, details;
    explicit HuntFields(const store::Table& t)
        : status(t.fieldIndex("status")), entrydate(t.fieldIndex("entrydate")),
          entrytime(t.fieldIndex("entrytime")), lockey(t.fieldIndex("lockey")),
          animalkey(t.fieldIndex("animalkey")), ngps(t.fieldIndex("ngps")),
          wgps(t.fieldIndex("wgps")), details(t.fieldIndex("details")) {}
};

// The fix of a kill or sighting: its own, else its location's; none when neither has one.
std::optional<Fix> fixOf(const store::Table& hunts, const HuntFields& f,
                         const QHash<QString, Fix>& locations) {
    const double ngps = hunts.value(f.ngps).toDouble();
    const double wgps = hunts.value(f.wgps).toDouble();
    if (hasFix(ngps, wgps))
        return Fix{ngps, wgps};
    // A lockey that matches no location and a location holding zeros both end in no fix, which
    // drops the hunt from the export.
    const auto found = locations.constFind(hunts.value(f.lockey).toString());
    if (found != locations.cend() && hasFix(found->latitude, found->longitude))
        return *found;
    return std::nullopt;
}

GpxWaypoint resultWaypoint(const store::Table& hunts, const HuntFields& f, const Fix& fix,
                           const QString& animal, bool privacy) {
    // The caller lets through status 3 and 4 alone, so what is not a kill here is a sighting.
    const bool kill = hunts.value(f.status).toInt() == 3;
    const QDate day = hunts.value(f.entrydate).toDate();
    const QTime time =
        QTime::fromString(hunts.value(f.entrytime).toString(), QStringLiteral("HH:mm"));
    const QString name = QStringLiteral("%1: %2 %3")
                             .arg(kill ? QStringLiteral("Kill") : QStringLiteral("Sighting"),
                                  animal, day.toString(QStringLiteral("MM/dd/yyyy")));
    // A time that does not read as HH:mm falls back to midnight, so the hunt keeps its date;
    // without a valid date the waypoint has no time at all. The empty braces leave the type blank,
    // which locations fill with their id.
    return {rounded(fix.latitude, privacy),
            rounded(fix.longitude, privacy),
            name,
            hunts.value(f.details).toString(),
            {},
            day.isValid() ? QDateTime(day, time.isValid() ? time : QTime(0, 0)) : QDateTime()};
}

// Kills and sightings in one pass in file order, then put in the order of their date and time.
void appendResults(data::Database& db, const GpxExportChoice& choice, QList<GpxWaypoint>& out) {
    const QHash<QString, Fix> fixes = locationFixes(db.table("locations"));
    const QHash<QString, QString> animals = animalNames(db.table("animals"));
    store::Table& hunts = db.table("hunts");
    const HuntFields f(hunts);
    const journal::KeptPosition kept(hunts);
    // Collected apart from out, so that the sort below leaves the locations already in out where
    // they are.
    QList<GpxWaypoint> results;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip()) {
        const int status = hunts.value(f.status).toInt();
        if (!((status == 3 && choice.kills) || (status == 4 && choice.sightings)))
            continue;
        const auto fix = fixOf(hunts, f, fixes);
        if (!inRange(hunts.value(f.entrydate).toDate(), choice) || !fix)
            continue;
        // An animalkey that names no animal gives an empty name, not a skipped hunt.
        results.append(resultWaypoint(
            hunts, f, *fix, animals.value(hunts.value(f.animalkey).toString()), choice.privacy));
    }
    // Stable, so hunts with the same date and time keep their file order; those without a time
    // come first.
    std::stable_sort(results.begin(), results.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    out += results;
}

} // namespace

QList<GpxWaypoint> gpxWaypoints(data::Database& db, const GpxExportChoice& choice) {
    QList<GpxWaypoint> points;
    if (choice.locations)
        appendLocations(db.table("locations"), choice.privacy, points);
    if (choice.kills || choice.sightings)
        appendResults(db, choice, points);
    return points;
}

int writeGpx(data::Database& db, const GpxExportChoice& choice, const QString& path) {
    const QList<GpxWaypoint> points = gpxWaypoints(db, choice);
    const QByteArray document = gpxDocument(points);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed export
    // leaves an existing file at the path as it was.
    QSaveFile file(path);
    // The tests run left to right: commit is reached after a full write, and a short write counts
    // as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size() ||
        !file.commit())
        throw store::StoreError(QStringLiteral("The GPS file %1 could not be written: %2")
                                    .arg(path, file.errorString()));
    return int(points.size());
}

} // namespace kelvara::reports
