#pragma once

#include <QDate>
#include <QString>

namespace kelvara::journal {

// A date written out: weekday, ", ", month name, " ", the day right-aligned in two characters,
// ", ", the four-digit year ("Monday, December  1, 2025"). Empty for an empty date.
QString longDateText(const QDate& date);

} // namespace kelvara::journal
