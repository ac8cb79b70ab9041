/*
 * Decides whether a started home is in a state that its changes could have left. The checks
 * compare files and tables with the journal model or the built-in rows and throw a StoreError on a
 * mismatch. acked is the last change known to be finished; change acked + 1 may or may not have
 * reached the disk, so the checks that take acked accept either outcome but nothing in between.
 */
#include "homecheck.h"

#include "changestream.h"
#include "data/database.h"
#include "data/journalbackup.h"
#include "data/schema.h"
#include "homestart.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QXmlStreamReader>

namespace kelvara::killloop {

namespace {

using store::StoreError;

// One row of a list table: key, group and name, the key empty when the row gets a new one.
struct ListRow {
    QString key;
    QString group;
    QString name;
};

// The initial rows by table, from the same built-in list the first start writes them from.
QMap<QString, QList<ListRow>> initialRows() {
    QFile file(":/data/seedrows.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw StoreError("The built-in seed rows cannot be read.");
    QMap<QString, QList<ListRow>> rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        // A line t|5|g|n puts key 5, group g and name n under table t. value() gives an empty
        // string for a missing part, and the rows keep the order of the list, on which requireRows
        // relies.
        const QStringList parts = line.split('|');
        rows[parts.value(0)].append({parts.value(1), parts.value(2), parts.value(3)});
    }
    return rows;
}

int liveRecords(store::Table& table) {
    int count = 0;
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        ++count;
    return count;
}

void requireRows(const QString& name, store::Table& table, const QList<ListRow>& wanted) {
    QList<ListRow> found;
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        found.append({table.text("rkey"), table.text("id"), table.text("name")});
    // The sizes are compared first, so that wanted[i] exists for each i in the loop. Rows must
    // match in order; a wanted row without a key accepts any key that is not empty.
    bool same = found.size() == wanted.size();
    for (int i = 0; same && i < found.size(); ++i)
        same = found[i].group == wanted[i].group && found[i].name == wanted[i].name &&
               !found[i].key.isEmpty() &&
               (wanted[i].key.isEmpty() || found[i].key == wanted[i].key);
    if (!same)
        throw StoreError(QStringLiteral("The table %1 holds %2 rows, not the %3 initial rows")
                             .arg(name)
                             .arg(found.size())
                             .arg(wanted.size()));
}

// The waypoints of a GPX file that reads whole; throws when it does not.
int wholeGpxWaypoints(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError("The GPS file " + path + " is missing");
    QXmlStreamReader xml(&file);
    int waypoints = 0;
    bool gpx = false;
    // atEnd is also true after a parse error, so a file cut short ends the loop and is told by
    // hasError below.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            gpx = gpx || xml.name() == QStringLiteral("gpx");
            waypoints += xml.name() == QStringLiteral("wpt") ? 1 : 0;
        }
    // A well-formed document without a gpx element is refused too.
    if (xml.hasError() || !gpx)
        throw StoreError(
            QStringLiteral("The GPS file %1 does not read whole: %2").arg(path, xml.errorString()));
    return waypoints;
}

} // namespace

void requireSoundTables(const data::Database& db) {
    // A missing backup folder lists no entries, leaving only the data folder to check.
    QStringList folders{db.home().dataDir()};
    const QDir backup(db.home().file("backup"));
    for (const QString& kept : backup.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << backup.filePath(kept);
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList({"*.dbf"}, QDir::Files)) {
            const QStringList faults = store::checkTable(dir.filePath(file));
            if (!faults.isEmpty())
                throw StoreError(faults.join('\n'));
        }
    }
}

void requireWholeBackups(const QString& home, int acked) {
    // When change acked + 1 is no backup, both numbers are the same and one zip is checked twice.
    // With acked 9 and a backup as change 10, a missing zip 10 passes, since it was not
    // acknowledged, but if it exists it must be whole. 0 means no backup yet.
    for (const int seq : {lastBackup(acked), lastBackup(acked + 1)}) {
        const QString zip = backupZip(home, seq);
        if (seq > 0 && QFileInfo::exists(zip))
            data::checkBackup(zip);
        else if (seq > 0 && seq <= acked)
            throw StoreError(
                QStringLiteral("The zip of backup %1 is missing: %2").arg(seq).arg(zip));
    }
}

void requireFinishedStart(const data::Database& db) {
    const QDir convert(db.home().convertDir());
    // A missing convert folder gives an empty list and passes.
    const QStringList waiting = convert.entryList({"*.dbf", "config.fpw"}, QDir::Files);
    if (!waiting.isEmpty())
        throw StoreError(QStringLiteral("After a start, %1 still waits in %2")
                             .arg(waiting.join(", "), convert.path()));
    if (QFileInfo::exists(db.home().file(".restore")))
        throw StoreError("After a start, the restore's work folder is still in " +
                         db.home().path());
    if (indexMissing(db))
        throw StoreError("After a start, a table still lacks its own index in " +
                         db.home().dataDir());
}

void requireInitialTables(data::Database& db) {
    if (!QFileInfo::exists(db.home().configFile()))
        throw StoreError("The first start left no configuration file in " + db.home().path());
    const auto rows = initialRows();
    for (const data::TableSchema& schema : data::allSchemas()) {
        if (schema.name == "textfile")
            continue;
        store::Table& table = db.openByName(schema.name);
        // A table named in the seed list is compared row by row; the rest are only counted.
        if (rows.contains(schema.name)) {
            requireRows(schema.name, table, rows.value(schema.name));
            continue;
        }
        const int wanted = schema.name == "pref" || schema.name == "hunters" ? 1 : 0;
        if (liveRecords(table) != wanted)
            throw StoreError(QStringLiteral("The table %1 holds %2 records, not %3")
                                 .arg(schema.name)
                                 .arg(liveRecords(table))
                                 .arg(wanted));
    }
}

Hunts readHunts(store::Table& hunts) {
    Hunts found;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip()) {
        // bulkDelete makes its keys from the same four fields, and the two have to agree.
        const int status = int(hunts.number("status"));
        found.insert(recordKey(hunts.text("huntkey"), hunts.text("remakefrom"), status,
                               int(hunts.number("qty"))),
                     {status, hunts.text("details"), hunts.text("detailstr")});
    }
    return found;
}

void requireHunter(store::Table& hunters, int acked) {
    hunters.goTop();
    const Hunter found{hunters.text("name"), hunters.logical("confirmdel")};
    const int last = lastStep(Step::Preferences, acked);
    const bool next = stepOf(acked + 1) == Step::Preferences;
    // With no Preferences so far and none next, any hunter passes. If the first one comes next,
    // the hunter must be as hunterAt(0) or as that change gives it.
    if ((last == 0 && !next) || found == hunterAt(last) || (next && found == hunterAt(acked + 1)))
        return;
    throw StoreError(QStringLiteral("The hunter is \"%1\" (delete confirmation %2), as no "
                                    "Preferences up to change %3 left it")
                         .arg(found.name)
                         .arg(found.confirmDelete)
                         .arg(acked + 1));
}

void requireGpxExport(const QString& file, int acked) {
    const int last = lastStep(Step::GpxExport, acked);
    const bool next = stepOf(acked + 1) == Step::GpxExport;
    // Before the first export a missing file is right even when an export comes next; after it,
    // wholeGpxWaypoints throws for a missing file.
    if (last == 0 && !QFileInfo::exists(file))
        return;
    const int found = wholeGpxWaypoints(file);
    // A file found while last is 0 can only come from the next change, so it needs next and that
    // change's count.
    if ((last > 0 && found == gpxWaypointsAfter(last)) ||
        (next && found == gpxWaypointsAfter(acked + 1)))
        return;
    throw StoreError(QStringLiteral("%1 holds %2 waypoints, as no export up to change %3 made it")
                         .arg(file)
                         .arg(found)
                         .arg(acked + 1));
}

int huntsState(store::Table& hunts, int acked) {
    const Hunts found = readHunts(hunts);
    // acked is tried first: when the next change alters no hunt, both expected states are equal
    // and acked is the answer.
    if (found == huntsAfter(acked))
        return acked;
    if (found == huntsAfter(acked + 1))
        return acked + 1;
    throw StoreError(QStringLiteral("The hunts after change %1 are neither as change %1 "
                                    "nor as change %2 left them (%3 hunts found, %4 expected)")
                         .arg(acked)
                         .arg(acked + 1)
                         .arg(found.size())
                         .arg(huntsAfter(acked).size()));
}

} // namespace kelvara::killloop
