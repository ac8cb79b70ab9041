#include "data/locationtext.h"

namespace kelvara::data {

namespace {
QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}
} // namespace

QString locationText(const QString& group, const QString& name) {
    const QString trimmedGroup = withoutTrailingBlanks(group);
    if (trimmedGroup.trimmed().isEmpty())
        return name;
    return trimmedGroup + QLatin1Char('-') + name;
}

} // namespace kelvara::data
