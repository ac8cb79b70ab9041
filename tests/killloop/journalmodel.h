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

// The kinds of change the stream makes, in turn.
enum class Step { Append, Edit, Delete, BulkDelete, Pack, IndexBuild };

// The change numbered seq (from 1): which kind it is, and what it does to the hunts.
Step stepOf(int seq);
QString huntKey(int seq);
void apply(int seq, Hunts& hunts);
// The hunts after changes 1..seq.
Hunts huntsAfter(int seq);
// The keys a bulk delete at seq marks, in the hunts before it.
QStringList bulkDeleted(int seq, const Hunts& hunts);

} // namespace kelvara::killloop
