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

using Hunts = QMap<QString, Hunt>; // by hunt key

// The kinds of change the stream makes, in turn. A conversion puts a new version's hunts table
// into convert/ and starts the home, which converts the hunts into it; a first start starts a
// home of its own, first/SEQ, that holds nothing yet. Neither changes the hunts. A backup writes
// the journal into zips/SEQ.zip; a restore puts back the journal of the last backup before it,
// so the hunts are again as they were then.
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
    Restore
};

// The change numbered seq (from 1): which kind it is, and what it does to the hunts.
Step stepOf(int seq);
// The kind's name, one word, as the driver reports the steps it begins and ends.
QString stepName(Step step);
// The last first start at or before seq; 0 when there is none.
int lastFirstStart(int seq);
// The last backup at or before seq; 0 when there is none.
int lastBackup(int seq);
QString huntKey(int seq);
// What change seq does to the hunts; a backup or restore does nothing here (see huntsAfter).
void apply(int seq, Hunts& hunts);
// The hunts after changes 1..seq.
Hunts huntsAfter(int seq);
// The keys a bulk delete at seq marks, in the hunts before it.
QStringList bulkDeleted(int seq, const Hunts& hunts);

} // namespace kelvara::killloop
