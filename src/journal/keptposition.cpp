/*
 * Puts back the order first and then the record, falling back to eof when there is no record to
 * return to.
 */
#include "journal/keptposition.h"

#include "store/table.h"

namespace kelvara::journal {

KeptPosition::KeptPosition(store::Table& table)
    : table_(table), order_(table.order()), recno_(table.recNo()) {}

KeptPosition::~KeptPosition() {
    table_.setOrder(order_);
    if (recno_ > 0 && table_.goTo(recno_))
        return;
    // Skipping on from the last record leaves the table at eof.
    table_.goBottom();
    table_.skip();
}

} // namespace kelvara::journal
