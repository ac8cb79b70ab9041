/*
 * Gathers field values in memory and passes them to the table in one call. Names are resolved to
 * field indexes at once, so an unknown name throws in replace() and not in commit().
 */
#include "store/recordedit.h"

#include "store/storeerror.h"
#include "store/table.h"

namespace kelvara::store {

RecordEdit RecordEdit::current(Table& table) {
    return RecordEdit(table, false);
}

RecordEdit RecordEdit::newRecord(Table& table) {
    return RecordEdit(table, true);
}

RecordEdit& RecordEdit::replace(const QString& name, const QVariant& value) {
    const int field = table_.fieldIndex(name);
    if (field < 0)
        throw StoreError(QStringLiteral("The table %1 has no field %2").arg(table_.path(), name));
    return replace(field, value);
}

RecordEdit& RecordEdit::replace(int field, const QVariant& value) {
    for (auto& change : changes_)
        if (change.first == field) {
            // The later value wins, so a field appears only once in the list.
            change.second = value;
            return *this;
        }
    changes_.append({field, value});
    return *this;
}

void RecordEdit::commit() {
    if (append_) {
        // Fields without a change stay invalid QVariants.
        QVariantList values(table_.fields().size());
        for (const auto& [field, value] : changes_)
            values[field] = value;
        table_.append(values);
    } else {
        table_.replaceFields(changes_);
    }
    // Not reached when the table throws, so the changes are kept.
    changes_.clear();
}

} // namespace kelvara::store
