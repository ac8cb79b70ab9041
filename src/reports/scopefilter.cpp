/*
 * Turns a report scope into a test on joined hunts and the heading text that goes with it.
 * scopeFilter prepares the wanted key or group once, and passes then compares it with the
 * reference row of the scope's list in each hunt.
 */
#include "reports/scopefilter.h"

#include "data/blanks.h"
#include "data/schema.h"
#include "reports/joinedhunt.h"

namespace kelvara::reports {

namespace {

// The value as a field of that width holds it, without the blanks that pad it.
QString asField(const QString& value, int width) {
    // The last argument lets leftJustified cut as well as pad: at width 4, "Northern" becomes
    // "Nort" and "No" comes back as "No".
    return data::withoutTrailingBlanks(value.leftJustified(width, QLatin1Char(' '), true));
}

QString wordOf(int list, const HuntReportTexts& texts) {
    switch (list) {
    case 1:
        return QStringLiteral("Location");
    case 2:
        return QStringLiteral("Style");
    case 3:
        return QStringLiteral("Weapon");
    case 4:
        return QStringLiteral("Ammo");
    case 5:
        return texts.callWord;
    default:
        return texts.gameWord;
    }
}

} // namespace

bool ScopeFilter::passes(const JoinedHunt& hunt) const {
    if (list == 0)
        return true;
    // A hunt without a reference row for this list fails the filter.
    const ReferenceRow* row = hunt.reference(list);
    return row && (byGroup ? row->id : row->rkey) == wanted;
}

ScopeFilter scopeFilter(const ReportScope& scope, const HuntReportTexts& texts) {
    ScopeFilter filter;
    const int list = scope.list();
    // Codes 1 to 6 name a list but neither a record nor a group, so they leave with the default
    // filter, whose list 0 passes every hunt.
    if (list == 0 || (!scope.isRecord() && !scope.isGroup()))
        return filter;
    filter.list = list;
    filter.byGroup = scope.isGroup();
    const QString word = wordOf(list, texts);
    if (filter.byGroup) {
        filter.wanted = asField(scope.actiongroup, data::groupWidth);
        filter.heading = QStringLiteral(", ") + word + QStringLiteral(" Group=") +
                         data::withoutTrailingBlanks(scope.actiongroup);
    } else {
        filter.wanted = asField(scope.actionkey, data::keyWidth);
        filter.heading = QStringLiteral(", ") + word + QLatin1Char('=') +
                         data::withoutTrailingBlanks(scope.actionname);
    }
    return filter;
}

} // namespace kelvara::reports
