/*
 * Cuts trailing spaces only, not tabs; text of nothing but spaces becomes empty.
 */
#include "data/blanks.h"

namespace kelvara::data {

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace kelvara::data
