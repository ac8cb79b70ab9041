/*
 * Writes dates in US English whatever the system locale is.
 */
#include "journal/longdate.h"

#include <QLocale>

namespace kelvara::journal {

QString longDateText(const QDate& date) {
    if (!date.isValid())
        return {};
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The first arg call fills %1 and %2 together, leaving %3 and %4 for the numbers.
    return QStringLiteral("%1, %2 %3, %4")
        .arg(english.dayName(date.dayOfWeek()), english.monthName(date.month()))
        .arg(date.day(), 2)
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace kelvara::journal
