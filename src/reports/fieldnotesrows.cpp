/*
 * Appends blank rows to an in-memory table, then goes back to the top so reading starts there.
 */
#include "reports/fieldnotesrows.h"

#include "store/table.h"

namespace kelvara::reports {

std::unique_ptr<store::Table> fieldNotesRows(int entries) {
    auto report1 = store::Table::memory({{"col1", store::FieldType::Character, 10, 0}});
    for (int i = 0; i < entries; ++i)
        report1->append();
    report1->goTop();
    return report1;
}

} // namespace kelvara::reports
