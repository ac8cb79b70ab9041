/*
 * Turns a call reading "No Call  ", in any letter case, into an empty string.
 */
#include "journal/fieldnotes.h"

#include "data/blanks.h"

namespace kelvara::journal {

QString callOnSheet(const QString& shown) {
    if (data::withoutTrailingBlanks(shown).toUpper() == QLatin1String("NO CALL"))
        return {};
    return shown;
}

} // namespace kelvara::journal
