#pragma once

#include <QMap>
#include <QString>

namespace kelvara::killloop {

// One hunt as the change stream leaves it.
struct Hunt {
    int status = 0;
    QString details;
    QString detailstr;
    bool operator==(const Hunt&) const = default;
};

// The hunts by key. A hunt check's Kill and Sighting records, whose keys are new each time, go by
// the key recordKey gives them instead.
using Hunts = QMap<QString, Hunt>;

// The kinds of change the stream makes, in turn. A conversion puts a new version's hunts table
// into convert/ and starts the home, which converts the hunts into it; a first start starts a
// home of its own, first/SEQ, that holds nothing yet. Neither changes the hunts. A backup writes
// the journal into zips/SEQ.zip; a restore puts back the journal of the last backup before it,
// so the hunts are again as they were then. A hunt check, a GPS file export and the Preferences
// go through their windows: the check saves Kill and Sighting records of a hunt and completes it
// or keeps it on, the export writes the home's export.gpx, the Preferences give the hunter a new
// name and delete confirmation.
enum class Step {
    Append,
    Edit,
    Delete,
    BulkDelete,
    Pack,
    IndexBuild,
    Conversion,
    FirstStart,
    Backup,
    Restore,
    HuntCheck,
    GpxExport,
    Preferences
};

// A hunt check at seq: the hunt it checks, its kill and sighting lines (line n, from 1, holds
// n of the n-th animal), the details of each page, and whether the hunt is over.
struct HuntCheck {
    QString huntkey;
    int kills = 0;
    int sightings = 0;
    QString killDetails;
    QString sightingDetails;
    QString huntDetails;
    bool huntIsOver = false;
};
HuntCheck huntCheckAt(int seq);
// The key a hunts record goes by: its own, or for a record a hunt check made, one made of the
// hunt it was made from, its status and its quantity.
QString recordKey(const QString& huntkey, const QString& remakefrom, int status, int qty);

// The hunter's record as the Preferences at seq leave it.
struct Hunter {
    QString name;
    bool confirmDelete = false;
    bool operator==(const Hunter&) const = default;
};
Hunter hunterAt(int seq);

// The last change of the kind at or before seq; 0 when there is none.
int lastStep(Step step, int seq);
// The waypoints of a GPS file export made after changes 1..seq: the one location with a fix and
// every Kill and Sighting record, each of which has that location's fix.
int gpxWaypointsAfter(int seq);

// The change numbered seq (from 1): which kind it is, and what it does to the hunts.
Step stepOf(int seq);
// The kind's name, one word, as the driver reports the steps it begins and ends.
QString stepName(Step step);
// The last first start at or before seq; 0 when there is none.
int lastFirstStart(int seq);
// The one location with a GPS fix, which every appended hunt is at.
inline const QString fixedLocation = QStringLiteral("AFIXED0001");
// The last backup at or before seq; 0 when there is none.
int lastBackup(int seq);
QString huntKey(int seq);
// What change seq does to the hunts; a backup or restore does nothing here (see huntsAfter).
void apply(int seq, Hunts& hunts);
// The hunts after changes 1..seq.
Hunts huntsAfter(int seq);
// The keys a bulk delete at seq marks, in the hunts before it: old hunts and their checks'
// records.
QStringList bulkDeleted(int seq, const Hunts& hunts);

} // namespace kelvara::killloop
