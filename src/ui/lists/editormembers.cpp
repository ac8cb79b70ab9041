/*
 * Builds one table of settings that lets a single record editor serve eight kinds of record.
 * reference() supplies the values the kinds share, makeMembers() then changes the fields in which
 * a kind differs, and editorMember() hands out the finished entry by its ListKind.
 */
#include "ui/lists/editormembers.h"

#include "data/schema.h"

#include <array>

namespace kelvara::ui {

namespace {

// The values are matched to the fields of EditorMember by position, so a field added or moved
// there must be followed here. The defaults are a name width of 40, a "Set as Default" box, no
// GPS, serial number or date stamp, and "Details" as caption. The table name doubles as window
// name until makeMembers() replaces it.
EditorMember reference(ListKind kind, const QString& table, const QString& edit, const QString& add,
                       int order, const QString& sentinel, const QString& confirm,
                       const QString& refusal) {
    return {kind,  table, table,     edit,  add,      40,      true,   false,
            false, false, "Details", order, sentinel, confirm, refusal};
}

std::array<EditorMember, 8> makeMembers() {
    EditorMember location =
        reference(ListKind::Locations, "locations", "Edit Location", "Add Location", 2,
                  data::sentinel::location, "Are you sure that you want to delete this Location?",
                  "Cannot delete a Location that is being used by a Hunt");
    location.window = "editlocation";
    location.nameWidth = 50;
    location.hasGps = true;
    EditorMember style =
        reference(ListKind::Styles, "styles", "Edit Styles", "Add Style", 3, data::sentinel::style,
                  "Are you sure that you want to delete this Style?",
                  "Cannot delete a Style that is being used by a Hunt");
    style.window = "editstyle";
    EditorMember weapon =
        reference(ListKind::Weapons, "weapons", "Edit Weapon", "Add Weapon", 4,
                  data::sentinel::weapon, "Are you sure that you want to delete this Weapon?",
                  "Cannot delete a Weapon that is being used by a Hunt");
    weapon.window = "editweapon";
    weapon.hasSerial = true;
    EditorMember ammo =
        reference(ListKind::Ammo, "ammo", "Edit Ammo", "Add Ammo", 5, data::sentinel::ammo,
                  "Are you sure that you want to delete this Ammo?",
                  "Cannot delete Ammo that is being used by a Hunt");
    ammo.window = "editammo";
    EditorMember call =
        reference(ListKind::Calls, "calls", "Edit Call", "Add Call", 6, data::sentinel::call,
                  "Are you sure that you want to delete this Call?",
                  "Cannot delete a Call that is being used by a Hunt");
    call.window = "editcall";
    EditorMember game =
        reference(ListKind::Animals, "animals", "Edit Game", "Add Game", 7, data::sentinel::game,
                  "Are you sure that you want to delete this Game?",
                  "Cannot delete Game that is being used by a Hunt");
    game.window = "editanimal";
    game.selectNameOnEntry = false;
    // Order 0 and an empty sentinel mean that no hunt is checked and no row is protected on a
    // delete, hence the empty refusal text. The notes below do the same.
    EditorMember gear = reference(ListKind::GearList, "gearlist", "Edit Gear", "Add Gear", 0, {},
                                  "Are you sure that you want to delete this Gear?", {});
    gear.window = "editgearlist";
    gear.hasDefault = false;
    EditorMember note = reference(ListKind::Notes, "notes", "Edit General Notes", "Add Note", 0, {},
                                  "Are you sure that you want to delete this Note?", {});
    note.window = "editnote";
    note.nameWidth = 50;
    note.hasDefault = false;
    note.stampsDate = true;
    note.detailsCaption = "Notes";
    // The order must be that of ListKind, since editorMember() uses the enum value as index:
    // Weapons is 2 and finds the third entry.
    return {location, style, weapon, ammo, call, game, gear, note};
}

} // namespace

// The array is built on the first call and lives until the program ends, so callers may keep the
// reference.
const EditorMember& editorMember(ListKind kind) {
    static const std::array<EditorMember, 8> members = makeMembers();
    return members[static_cast<std::size_t>(kind)];
}

} // namespace kelvara::ui
