#pragma once

#include <QString>

namespace kelvara::reports {

// The opening arguments of a hunt report window: which hunts it covers. actioncode 0 is every
// hunt (opened from the menu or the main window); 1 to 6 all records of one reference list; 11 to
// 16 one reference record (actionkey, actionname); 21 to 26 one group (actiongroup). The last
// digit names the list: 1 locations, 2 styles, 3 weapons, 4 ammo, 5 calls, 6 game. actionmsg is
// the list's plural label, for the caption.
struct ReportScope {
    int actioncode = 0;
    QString actionkey{};
    QString actionname{};
    QString actiongroup{};
    QString actionmsg{};

    // 1 to 6, the list the scope names; 0 for none.
    int list() const;
    bool isRecord() const { return actioncode > 10 && actioncode <= 20; }
    bool isGroup() const { return actioncode > 20; }
};

// The window's caption for the scope: the lead-in and the group (above 20) or the name (above 10),
// the lead-in, "All " and the list label (1 to 6), or the window's own caption (0). Group, name and
// label without trailing blanks.
QString scopeCaption(const ReportScope& scope, const QString& leadIn, const QString& ownCaption);

} // namespace kelvara::reports
