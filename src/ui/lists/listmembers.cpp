/*
 * Holds the settings that turn one list window into eight: captions, columns, sort options, report
 * and special abilities. Six kinds share the layout made by reference(), while the gear list and
 * the notes are written out in full. listMember() returns an entry by its ListKind.
 */
#include "ui/lists/listmembers.h"

#include <array>

namespace kelvara::ui {

namespace {

using Shows = ListColumn::Shows;

// The widths add up to 425 pixels. The gear columns (105 + 320) and the note columns (105 + 250 +
// 70) come to the same sum, so a changed width needs a matching change beside it to keep the grids
// equally wide.
QList<ListColumn> referenceColumns(const QString& nameHeader) {
    return {{"Group", "id", 105},
            {nameHeader, "name", 280},
            {"Default", "setdefault", 40, Shows::DefaultMark}};
}

QList<ArrangeOption> byGroupOrName(const QString& group) {
    return {{group, 2}, {"Name", 3}};
}

// Filled by position, so it must follow the field order of ListMember. googleEarth and ownsTable
// are not listed and stay false unless set afterwards.
ListMember reference(ListKind kind, const QString& table, const QString& caption,
                     const QString& group, int sortSlot, const QString& create, int mode,
                     const QString& nameHeader = "Name") {
    return {kind,
            table,
            table,
            caption,
            byGroupOrName(group),
            referenceColumns(nameHeader),
            sortSlot,
            create,
            ListReport::Totals,
            mode};
}

std::array<ListMember, 8> makeMembers() {
    ListMember locations = reference(ListKind::Locations, "locations", "Locations",
                                     "Location Group", 2, "Create New Location", 1);
    locations.googleEarth = true;
    ListMember gear{ListKind::GearList,
                    "gearlist",
                    "gearlist",
                    "Gear List",
                    byGroupOrName("Gear Group"),
                    {{"Group", "id", 105}, {"Name", "name", 320}},
                    0,
                    "Create New Gear",
                    ListReport::Gear,
                    0};
    gear.ownsTable = true;
    ListMember notes{
        ListKind::Notes,
        "notes",
        "notes",
        "General Notes",
        {{"Note Group", 2}, {"Name", 3}, {"Date", 4}},
        {{"Group", "id", 105}, {"Name", "name", 250}, {"Date", "date", 70, Shows::Date}},
        11,
        "Create a New Note",
        ListReport::Notes,
        0};
    // Must stay in the order of ListKind, because listMember() indexes with the enum value:
    // Animals is 5 and finds the sixth entry.
    return {
        locations,
        reference(ListKind::Styles, "styles", "Styles", "Style Group", 3, "Create a New Style", 2),
        reference(ListKind::Weapons, "weapons", "Weapons", "Weapon Group", 4, "Create a New Weapon",
                  3),
        reference(ListKind::Ammo, "ammo", "Ammo", "Ammo Group", 5, "Create New Ammo", 4),
        reference(ListKind::Calls, "calls", "Calls", "Call Group", 6, "Create a New Call", 5,
                  "Description"),
        reference(ListKind::Animals, "animals", "Game", "Game Group", 7, "Create New Game", 6),
        gear,
        notes};
}

} // namespace

// Built once, on the first call; the reference stays valid until the program ends.
const ListMember& listMember(ListKind kind) {
    static const std::array<ListMember, 8> members = makeMembers();
    return members[static_cast<std::size_t>(kind)];
}

} // namespace kelvara::ui
