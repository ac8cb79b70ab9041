#pragma once

#include <QByteArray>
#include <QDate>

namespace kelvara::data {
class Database;
}

namespace kelvara::gps {

// What a GPS file export holds. Kills and sightings count by their date (entrydate) within the
// range; an empty bound leaves that side open. With privacy on, every coordinate is rounded to
// 0.01 degree (about a kilometre), for files the hunter shares.
struct GpxExportChoice {
    bool locations = true;
    bool kills = true;
    bool sightings = true;
    QDate from;
    QDate to;
    bool privacy = false;
};

// A GPX 1.1 document and the number of its waypoints.
struct GpxFile {
    QByteArray document;
    int waypoints = 0;
};

// The waypoints of the export: every location with a fix in group and name order (its group as
// type, its details as description), then every kill and sighting with a fix of its own or of its
// location in the order of their date and time, named "Kill: " or "Sighting: " with the animal and
// the date, timed by the hunt's date and time in the machine's time zone, with a link to its photo
// when it has one (not with privacy on). One pass over the hunts
// records as stored. Throws StoreError when a table cannot be read.
GpxFile gpxFile(data::Database& db, const GpxExportChoice& choice);

// Writes the export to the file at path and returns the number of waypoints; the file is
// complete or left as it was. Throws StoreError with a message naming the file when it cannot be
// written.
int writeGpx(data::Database& db, const GpxExportChoice& choice, const QString& path);

} // namespace kelvara::gps
