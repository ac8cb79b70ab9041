#include "journal/newrecord.h"

#include "data/recordkey.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {
constexpr int newWeaponFreq = 24;
}

void appendNewRecord(store::Table& table, const QString& tableName) {
    table.append();
    table.replace("rkey", data::newRecordKey());
    if (tableName == QLatin1String("weapons"))
        table.replace("freq", newWeaponFreq);
}

void discardNewRecord(store::Table& table) {
    if (table.recNo() > 0 && !table.isDeleted())
        table.deleteRecord();
}

} // namespace kelvara::journal
