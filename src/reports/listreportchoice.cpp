/*
 * Maps a list, sort option and detail level to a layout name and the index tag it runs in; a
 * detail level without a branch of its own falls through to the group or name layout.
 */
#include "reports/listreportchoice.h"

namespace kelvara::reports {

namespace {

constexpr int summary = 2;
constexpr int checklist = 3;
constexpr int groupAndName = 4;

} // namespace

PlainListReport plainListReport(PlainList list, int sortOption, int detail) {
    const int order = sortOption + 1;
    const bool byGroup = sortOption == 1;
    if (list == PlainList::Notes) {
        if (detail == summary)
            return {QStringLiteral("notesgroups"), order};
        // Options 2 and 3 share the name layout and differ only in the tag, 3 or 4.
        return {byGroup ? QStringLiteral("notesgroup") : QStringLiteral("notesname"), order};
    }
    if (detail == checklist)
        return {QStringLiteral("gearcheck"), groupAndName};
    if (detail == summary)
        return {QStringLiteral("geargroups"), order};
    return {byGroup ? QStringLiteral("geargroup") : QStringLiteral("gearname"), order};
}

} // namespace kelvara::reports
