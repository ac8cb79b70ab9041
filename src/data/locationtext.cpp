/*
 * Builds one label from a group and a name, keeping any leading blanks of the group.
 */
#include "data/locationtext.h"

#include "data/blanks.h"

namespace kelvara::data {

QString locationText(const QString& group, const QString& name) {
    const QString trimmedGroup = withoutTrailingBlanks(group);
    if (trimmedGroup.trimmed().isEmpty())
        return name;
    return trimmedGroup + QLatin1Char('-') + name;
}

} // namespace kelvara::data
