/*
 * Collects a table's groups in a std::set, which drops repeats and sorts them, so the order of the
 * walk does not matter.
 */
#include "journal/grouplist.h"

#include "data/blanks.h"
#include "journal/keptposition.h"
#include "store/table.h"

#include <set>

namespace kelvara::journal {

QStringList distinctGroups(store::Table& table) {
    std::set<QString> groups;
    {
        // Created before setOrder and goTop move the table, since it must hold the order and
        // record they replace.
        const KeptPosition kept(table);
        table.setOrder(0);
        for (table.goTop(); !table.eof(); table.skip())
            groups.insert(table.text("id"));
    }
    return QStringList(groups.begin(), groups.end());
}

bool containsGroup(const QStringList& groups, const QString& group) {
    const QString wanted = data::withoutTrailingBlanks(group);
    for (const QString& entry : groups)
        if (data::withoutTrailingBlanks(entry) == wanted)
            return true;
    return false;
}

} // namespace kelvara::journal
