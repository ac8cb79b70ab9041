/*
 * Adds the bare record an editor starts from and takes it away again. Discarding acts on whichever
 * record is current, so the table must still be on the added one.
 */
#include "journal/newrecord.h"

#include "data/recordkey.h"
#include "store/recordedit.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {
constexpr int newWeaponFreq = 24;
}

void appendNewRecord(store::Table& table, const QString& tableName) {
    store::RecordEdit edit = store::RecordEdit::newRecord(table);
    edit.replace("rkey", data::newRecordKey());
    if (tableName == QLatin1String("weapons"))
        edit.replace("freq", newWeaponFreq);
    edit.commit();
}

void discardNewRecord(store::Table& table) {
    if (table.recNo() > 0 && !table.isDeleted())
        table.deleteRecord();
}

} // namespace kelvara::journal
