#include "journal/recordwrite.h"

#include "store/recordedit.h"

namespace kelvara::journal {

void writeFields(store::Table& table, const FieldValues& values) {
    store::RecordEdit edit = store::RecordEdit::current(table);
    for (const auto& [name, value] : values)
        edit.replace(name, value);
    edit.commit();
}

} // namespace kelvara::journal
