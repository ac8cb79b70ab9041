#pragma once

#include "reports/huntreportkind.h"
#include "reports/reportscope.h"

namespace kelvara::reports {

struct JoinedHunt;

// The hunts a scope covers and the scope part of the heading (", Location Group=North"). A key is
// compared padded or cut to the width of the key fields, a group to the width of the group field,
// so the whole field must match. Scopes 0 and 1 to 6 take every hunt and add no heading.
struct ScopeFilter {
    int list = 0; // 0: every hunt
    bool byGroup = false;
    QString wanted;
    QString heading;

    bool passes(const JoinedHunt& hunt) const;
};

ScopeFilter scopeFilter(const ReportScope& scope, const HuntReportTexts& texts);

} // namespace kelvara::reports
