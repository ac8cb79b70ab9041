/*
 * Imports GPS points into one group of the locations table in two steps, so that the caller can
 * ask in between. Planning only reads: it looks up each point's name among the group's names and
 * sorts the points into new and matched. Applying writes that plan, finding matched records by
 * number, so it must run on the same table with its numbering unchanged.
 */
#include "gps/gpximport.h"

#include "data/blanks.h"
#include "data/recordkey.h"
#include "journal/keptposition.h"
#include "store/table.h"

#include <QHash>

namespace kelvara::gps {

namespace {

// Cuts before stripping, as the cut can leave a blank at the end: at width 5 "Camp Hill" becomes
// "Camp " and then "camp".
QString stored(const store::Table& table, const QString& field, const QString& text) {
    const int width = table.fields().at(table.fieldIndex(field)).length;
    return data::withoutTrailingBlanks(text.left(width)).toCaseFolded();
}

// Moves the table's order and record, which the caller must keep. Of locations sharing a name, the
// one visited last is kept.
QHash<QString, int> namesInGroup(store::Table& locations, const QString& group) {
    QHash<QString, int> names;
    const QString wanted = stored(locations, "id", group);
    locations.setOrder(0);
    for (locations.goTop(); !locations.eof(); locations.skip())
        if (locations.text("id").toCaseFolded() == wanted)
            names.insert(locations.text("name").toCaseFolded(), locations.recNo());
    return names;
}

void setFix(store::Table& locations, const GpxPoint& point) {
    locations.replace("ngps", point.latitude);
    locations.replace("wgps", point.longitude);
}

} // namespace

GpxImportPlan planGpxImport(store::Table& locations, const QList<GpxPoint>& points,
                            const QString& group) {
    const journal::KeptPosition kept(locations);
    const QHash<QString, int> existing = namesInGroup(locations, group);
    GpxImportPlan plan;
    for (const GpxPoint& point : points) {
        const auto found = existing.constFind(stored(locations, "name", point.name));
        // The names are collected once, so two points with the same new name are both added.
        if (found == existing.cend())
            plan.added.append(point);
        else
            plan.matched.append({found.value(), point});
    }
    return plan;
}

void applyGpxImport(store::Table& locations, const GpxImportPlan& plan, const QString& group,
                    bool updateMatched) {
    const journal::KeptPosition kept(locations);
    for (const GpxPoint& point : plan.added) {
        locations.append();
        locations.replace("rkey", data::newRecordKey());
        locations.replace("id", group);
        locations.replace("name", point.name);
        locations.replace("details", point.description);
        setFix(locations, point);
    }
    if (!updateMatched)
        return;
    // A record that goTo cannot reach is skipped.
    for (const auto& [recno, point] : plan.matched)
        if (locations.goTo(recno))
            setFix(locations, point);
}

} // namespace kelvara::gps
