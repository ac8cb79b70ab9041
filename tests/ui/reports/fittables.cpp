/*
 * Keeps the page-fit cases in function-local static tables, built at the first call and handed out
 * by reference, so a reference stays valid for the rest of the run. The layout names are gathered
 * from those same tables, so a row added to one is picked up without another edit. A new table,
 * however, needs its own loop in layoutsWithAFitCase.
 */
#include "fittables.h"

namespace kelvara::test {

using reports::HuntReportKind;
using reports::PlainList;

// Planned detail has a row for both sort orders, but its summary has one, since the window allows
// a summary only by date. Sightings share the layouts of kills, and completed hunts have no
// summary row because their window has no such choice.
const std::vector<HuntLayoutCase>& huntLayoutCases() {
    static const std::vector<HuntLayoutCase> cases{
        {"planned by date", HuntReportKind::Planned, 1, false, "planned"},
        {"planned by group", HuntReportKind::Planned, 1, true, "planned"},
        {"planned summary", HuntReportKind::Planned, 2, false, "planneds"},
        {"active", HuntReportKind::Active, 1, false, "active"},
        {"active summary", HuntReportKind::Active, 2, false, "actives"},
        {"kills", HuntReportKind::Kill, 1, false, "kill2"},
        {"kills summary", HuntReportKind::Kill, 2, false, "kills"},
        {"sightings", HuntReportKind::Sighting, 1, false, "kill2"},
        {"sightings summary", HuntReportKind::Sighting, 2, false, "kills"},
        {"completed", HuntReportKind::Completed, 1, false, "completed"},
    };
    return cases;
}

// Modes 1 to 6 share listgroup for detail 0 and listgroupt for detail 1, so the name tells the
// rows apart: "ammogroupt" is mode 4 with detail 1. The loccatch rows use report 1, with a layout
// for each detail from 0 to 2.
const std::vector<TotalsLayoutCase>& totalsLayoutCases() {
    static const std::vector<TotalsLayoutCase> cases{
        {"locationsgroup", "listgroup", 1, 0, 0}, {"locationsgroupt", "listgroupt", 1, 0, 1},
        {"stylesgroup", "listgroup", 2, 0, 0},    {"stylesgroupt", "listgroupt", 2, 0, 1},
        {"weaponsgroup", "listgroup", 3, 0, 0},   {"weaponsgroupt", "listgroupt", 3, 0, 1},
        {"ammogroup", "listgroup", 4, 0, 0},      {"ammogroupt", "listgroupt", 4, 0, 1},
        {"callsgroup", "listgroup", 5, 0, 0},     {"callsgroupt", "listgroupt", 5, 0, 1},
        {"animalsgroup", "listgroup", 6, 0, 0},   {"animalsgroupt", "listgroupt", 6, 0, 1},
        {"loccatch", "loccatch", 1, 1, 0},        {"loccatchtg", "loccatchtg", 3, 1, 1},
        {"loccatcht", "loccatcht", 6, 1, 2},
    };
    return cases;
}

// No separate name is needed, as no layout occurs twice here.
const std::vector<ListLayoutCase>& listLayoutCases() {
    static const std::vector<ListLayoutCase> cases{
        {"notesgroup", PlainList::Notes, 1, 1},  {"notesname", PlainList::Notes, 3, 1},
        {"notesgroups", PlainList::Notes, 2, 2}, {"geargroup", PlainList::Gear, 1, 1},
        {"gearname", PlainList::Gear, 2, 1},     {"geargroups", PlainList::Gear, 1, 2},
        {"gearcheck", PlainList::Gear, 2, 3},
    };
    return cases;
}

const std::vector<PatternsLayoutCase>& patternsLayoutCases() {
    // The hour chart has the most rows, the wind chart a polar chart, the sky chart the skies
    // the journal adds to the usual ones.
    static const std::vector<PatternsLayoutCase> cases{
        {"patterns by hour", 0, "huntpatterns"},
        {"patterns by wind", 5, "huntpatterns"},
        {"patterns by sky", 8, "huntpatterns"},
    };
    return cases;
}

// Repeats are kept: "planned" comes twice and "huntpatterns" three times. Use the result to look a
// layout up, not to count layouts. The field notes layout has no table, so it starts the list.
QStringList layoutsWithAFitCase() {
    QStringList layouts{fieldNotesLayout};
    for (const auto& each : huntLayoutCases())
        layouts << each.layout;
    for (const auto& each : totalsLayoutCases())
        layouts << each.layout;
    for (const auto& each : listLayoutCases())
        layouts << each.layout;
    for (const auto& each : patternsLayoutCases())
        layouts << each.layout;
    return layouts;
}

} // namespace kelvara::test
