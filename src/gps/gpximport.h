#pragma once

#include "gps/gpxreader.h"

#include <QList>
#include <QPair>

namespace kelvara::store {
class Table;
}

namespace kelvara::gps {

// What importing points into a group of locations would do: the points that become new
// locations, and those whose name already names a location of the group (by its record number),
// whose fix the import can move after asking.
struct GpxImportPlan {
    QList<GpxPoint> added;
    QList<QPair<int, GpxPoint>> matched;
};

// Names and groups compare as stored: cut to their field's width, blanks at the end and case not
// counting.
GpxImportPlan planGpxImport(store::Table& locations, const QList<GpxPoint>& points,
                            const QString& group);

// Appends the new locations (the fix, the point's description as details) and, with
// updateMatched, sets the fix of the matched ones. The table keeps its order and current record.
void applyGpxImport(store::Table& locations, const GpxImportPlan& plan, const QString& group,
                    bool updateMatched);

} // namespace kelvara::gps
