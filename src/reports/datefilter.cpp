/*
 * Turns the user's date option into a filter with its heading, then tests dates against it. What
 * an option number means depends on the report kind, and an option that does not apply falls back
 * to all dates.
 */
#include "reports/datefilter.h"

namespace kelvara::reports {

namespace {

DateFilter between(const QDate& first, const QDate& last) {
    DateFilter f;
    f.all = false;
    f.first = first;
    f.last = last;
    f.heading = QStringLiteral("Date=") + headingDate(first) + QLatin1Char('-') + headingDate(last);
    return f;
}

DateFilter on(const QDate& day) {
    DateFilter f = between(day, day);
    f.heading = QStringLiteral("Date=") + headingDate(day);
    return f;
}

bool selectsWeek(HuntReportKind kind) {
    return kind == HuntReportKind::Kill || kind == HuntReportKind::Sighting ||
           kind == HuntReportKind::Completed;
}

} // namespace

QString headingDate(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

bool DateFilter::passes(const QDate& date) const {
    if (all)
        return true;
    // Checked before the range because an invalid QDate compares lower than valid ones and would
    // pass when first is open.
    if (!date.isValid())
        return emptyPasses;
    return (!first.isValid() || date >= first) && date <= last;
}

DateFilter dateFilter(HuntReportKind kind, const DateChoice& choice, const QDate& today) {
    switch (choice.option) {
    case 1:
        if (kind == HuntReportKind::Active) {
            DateFilter f;
            f.all = false;
            // With first left unset the range has no lower end.
            f.last = today;
            f.emptyPasses = true;
            f.heading = QStringLiteral("Date=Thru ") + headingDate(today);
            return f;
        }
        return on(today);
    case 2:
        // Both ends count, so -6 gives seven days: on the 10th, the 4th to the 10th.
        return selectsWeek(kind) ? between(today.addDays(-6), today) : on(today.addDays(1));
    case 3:
        return between(choice.from, choice.to);
    case 5:
        if (!selectsWeek(kind))
            return between(today, today.addDays(choice.days));
        // Kinds that select a week have no days-ahead choice and get all dates.
        break;
    default:
        break;
    }
    DateFilter f;
    f.heading = QStringLiteral("Date=All");
    return f;
}

} // namespace kelvara::reports
