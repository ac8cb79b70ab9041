#pragma once

#include "journal/conditions.h"
#include "journal/keynumbers.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace kelvara::data {
class Database;
}
namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// The conditions table (open with the journal's tables): one record per huntkey that has
// conditions. A blank number reads back as not recorded. Deleting a hunt leaves its record
// alone, so that the hunt and its conditions go and come back as one (delete and recall change
// hunts only); the index build's pack then removes every record whose huntkey names no live
// hunt. Readers therefore take conditions by the keys of the live hunts they list.

// The conditions of every live record by huntkey, read straight from the stored bytes for a
// pass over a large journal. The table keeps its order and current record.
QHash<QString, Conditions> readAllConditions(data::Database& db);

// The conditions of every live record, each found by its huntkey without comparing texts, for a
// pass that looks up the conditions of every hunt it reads. They are kept in the parts they were
// read in, numbered from the first part's first on.
class ConditionsByKey {
public:
    // The conditions under the huntkey; nullptr when there are none.
    const Conditions* find(const QString& huntkey) const {
        const int number = numbers_.find(huntkey);
        if (number < 0)
            return nullptr;
        const auto [part, index] = place(number);
        return &parts_[part][index];
    }

private:
    friend ConditionsByKey readConditionsByKey(data::Database& db);
    // The part and the place in it of the conditions of that number.
    std::pair<std::size_t, std::size_t> place(int number) const {
        std::size_t part = 0;
        for (; std::size_t(number) >= parts_[part].size(); ++part)
            number -= int(parts_[part].size());
        return {part, std::size_t(number)};
    }

    std::vector<std::vector<Conditions>> parts_;
    KeyNumbers numbers_;
};

// The same as readAllConditions, found by huntkey with ConditionsByKey.
ConditionsByKey readConditionsByKey(data::Database& db);

// The conditions stored under the huntkey; none when it has no live record. The table keeps
// its order and current record.
std::optional<Conditions> readConditions(data::Database& db, const QString& huntkey);

// Stores the conditions under the huntkey as one record: replaces the record it has, or appends
// one. Empty conditions delete the record instead, so that a huntkey without conditions has
// none. A value that cannot be stored throws StoreError and leaves the record as it was.
void writeConditions(data::Database& db, const QString& huntkey, const Conditions& conditions);

// Deletes the records of these huntkeys (those that have one) with one write.
void removeConditions(data::Database& db, const QStringList& huntkeys);

// The conditions of the record the conditions table is on.
Conditions conditionsOfRecord(const store::Table& conditions);

} // namespace kelvara::journal
