#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace kelvara::print {

// Looks up the value a template names; sets found to false when nothing has that name.
using ValueLookup = std::function<QVariant(const QString& name, bool& found)>;

// A value as a report prints it: a date as MM/DD/YYYY (an empty date as nothing), a whole number
// without decimals, other numbers with up to six decimals, true as "Yes" and false as nothing,
// text without its trailing blanks. decimals >= 0 fixes the number of decimals.
QString printedValue(const QVariant& value, int decimals = -1);

// Fills a template: "{name}" is replaced by the printed value of name, "{name:2}" with two
// decimals; "[...]" prints its inside only when every value named inside it is filled (not
// empty), so "[ - {lastdate}]" vanishes for an empty date. A name nothing knows prints as
// "{name?}", so a mistake in a layout shows on the page instead of passing unseen; inside "[...]"
// it counts as empty, so a layout can serve cursors with and without a column.
QString fillTemplate(const QString& text, const ValueLookup& lookup);

// True when the template names a value (has a "{").
bool hasPlaceholders(const QString& text);

} // namespace kelvara::print
