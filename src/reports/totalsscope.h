#pragma once

#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

// Which records of a list a totals report covers: all of them, the one with a key, or the ones
// of a group.
struct TotalsScope {
    enum Kind { All, Record, Group };
    Kind kind = All;
    QString rkey;
    QString group;

    // True when the list table's current record is in scope. Groups compare as the stored
    // field does, blanks at the end not counting.
    bool covers(const store::Table& list) const;
};

} // namespace kelvara::reports
