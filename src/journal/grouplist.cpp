#include "journal/grouplist.h"

#include "journal/keptposition.h"
#include "store/table.h"

#include <set>

namespace kelvara::journal {

namespace {

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

QStringList distinctGroups(store::Table& table) {
    std::set<QString> groups;
    {
        const KeptPosition kept(table);
        table.setOrder(0);
        for (table.goTop(); !table.eof(); table.skip())
            groups.insert(table.text("id"));
    }
    return QStringList(groups.begin(), groups.end());
}

bool containsGroup(const QStringList& groups, const QString& group) {
    const QString wanted = withoutTrailingBlanks(group);
    for (const QString& entry : groups)
        if (withoutTrailingBlanks(entry) == wanted)
            return true;
    return false;
}

} // namespace kelvara::journal
