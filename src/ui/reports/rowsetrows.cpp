/*
 * Presents a row set to report layouts, finding columns by lower-cased name; an unknown name gives
 * -1.
 */
#include "ui/reports/rowsetrows.h"

namespace kelvara::ui {

RowSetRows::RowSetRows(reports::RowSet rows) : rows_(std::move(rows)) {
    const QStringList& names = rows_.columns();
    for (int i = 0; i < names.size(); ++i)
        columns_.insert(names[i].toLower(), i);
}

int RowSetRows::column(const QString& name) const {
    return columns_.value(name.toLower(), -1);
}

} // namespace kelvara::ui
