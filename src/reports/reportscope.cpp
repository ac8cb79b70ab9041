/*
 * Reads the list out of a scope's action code and words the caption for it.
 */
#include "reports/reportscope.h"

#include "data/blanks.h"

namespace kelvara::reports {

int ReportScope::list() const {
    if (actioncode < 1 || actioncode > 26)
        return 0;
    // 23 gives list 3; 10 and 20 give 0, and 7 to 9 fall outside the six lists.
    const int list = actioncode % 10;
    return list >= 1 && list <= 6 ? list : 0;
}

QString scopeCaption(const ReportScope& scope, const QString& leadIn, const QString& ownCaption) {
    if (scope.actioncode > 20)
        return leadIn + data::withoutTrailingBlanks(scope.actiongroup);
    if (scope.actioncode > 10)
        return leadIn + data::withoutTrailingBlanks(scope.actionname);
    if (scope.actioncode >= 1)
        return leadIn + QStringLiteral("All ") + data::withoutTrailingBlanks(scope.actionmsg);
    return ownCaption;
}

} // namespace kelvara::reports
