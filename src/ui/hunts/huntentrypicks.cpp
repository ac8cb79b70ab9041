/*
 * Fills the form's eight pick lists and lets the user add or edit the records behind them without
 * leaving the form. A slot finds its box in picks_, and the box's kind decides both the table and
 * the editor. Keys tie the steps together: a record's key is noted before an editor opens and
 * sought again afterwards, since the editor may have removed the record. Lists are then rebuilt or
 * corrected around that key, and refresh brings the rest of the form into line.
 */
#include "ui/hunts/huntentryform.h"

#include "data/database.h"
#include "journal/huntlookup.h"
#include "journal/initialpick.h"
#include "journal/newrecord.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/hunts/picklistbox.h"
#include "ui/lists/listkind.h"
#include "ui/lists/recordeditor.h"

namespace kelvara::ui {

namespace {

using journal::PickKind;

ListKind listOf(PickKind kind) {
    switch (kind) {
    case PickKind::Location:
        return ListKind::Locations;
    case PickKind::Style:
        return ListKind::Styles;
    case PickKind::Weapon:
        return ListKind::Weapons;
    case PickKind::Ammo:
        return ListKind::Ammo;
    case PickKind::Call:
        return ListKind::Calls;
    case PickKind::Animal:
        return ListKind::Animals;
    }
    // Reached just for a value outside the enum, as each named kind returns above.
    return ListKind::Locations;
}

} // namespace

void HuntEntryForm::selectInitialPicks() {
    static const std::pair<Slot, const char*> stored[] = {
        {Weapon, "weaponkey"}, {Ammo, "ammokey"},    {Call1, "callkey"},  {Style, "stylekey"},
        {Game, "animalkey"},   {Location, "lockey"}, {Call2, "callkey2"}, {Call3, "callkey3"}};
    store::Table& hunts = context_.db.table("hunts");
    for (const auto& [slot, field] : stored) {
        PickListBox* box = picks_[slot];
        store::Table& table = context_.db.table(journal::pickTable(box->kind()));
        // The second and third calls may be unused, so without a usable key they fall back to the
        // "no call" record; the other lists fall back to their default record.
        const auto fallback = slot == Call2 || slot == Call3 ? journal::PickFallback::NoCallRecord
                                                             : journal::PickFallback::DefaultRecord;
        // A new hunt has no stored keys and passes an empty one, which leaves the choice to the
        // fallback. For an edited hunt the key comes from the current hunts row, so that row must
        // not have moved since load.
        const QString key = journal::initialPick(
            table, editing_ ? hunts.text(QLatin1String(field)) : QString(), fallback);
        box->setList(journal::buildPickList(context_.db, box->kind()), key);
    }
}

void HuntEntryForm::createChosen(Slot slot) {
    enableit(false);
    try {
        // Without a saved record the list would stay on its create row, so the former choice is
        // put back, both here and after a store error.
        if (!addThroughEditor(slot))
            picks_[slot]->restoreOldRow();
    } catch (const store::StoreError& error) {
        picks_[slot]->restoreOldRow();
        showError(error.message());
    }
    enableit(true);
    // A newly chosen location changes the sun and moon line.
    refresh();
}

// Adds a reference row through its editor; true when the user saved it, and the list (all three
// call lists for a call) then selects it.
bool HuntEntryForm::addThroughEditor(Slot slot) {
    PickListBox* box = picks_[slot];
    const QString table = journal::pickTable(box->kind());
    store::Table& rows = context_.db.table(table);
    journal::appendNewRecord(rows, table);
    // Read while the new record is still current; the editor may move the table to another row.
    const QString key = rows.text("rkey");
    RecordEditor::open(context_, listOf(box->kind()), 1, this);
    // The record exists before the editor opens, so finding its key again is what counts as saved;
    // a missing key means it was given up.
    if (!journal::seekKey(rows, key))
        return false;
    if (box->kind() == PickKind::Call)
        rebuildCalls(slot, key);
    else
        box->setList(journal::buildPickList(context_.db, box->kind()), key);
    return true;
}

void HuntEntryForm::rebuildCalls(Slot used, const QString& newKey) {
    // All three keys are collected before any list is rebuilt. If the second list added key K, the
    // lists end up with the first key, K and the third key, and each of them offers the new call.
    std::array<QString, slotCount> keep;
    for (Slot call : {Call1, Call2, Call3})
        keep[call] = call == used ? newKey : picks_[call]->currentKey();
    for (Slot call : {Call1, Call2, Call3})
        picks_[call]->setList(journal::buildPickList(context_.db, PickKind::Call), keep[call]);
}

// Right click on the location list: the selected location in its editor. A deleted location
// leaves the list, which then selects the location a new hunt would get.
void HuntEntryForm::editLocation() {
    // The create row stands for no record, so there is nothing to edit.
    if (cbolocation->onCreateRow())
        return;
    enableit(false);
    try {
        store::Table& locations = context_.db.table("locations");
        if (journal::seekKey(locations, cbolocation->currentKey())) {
            RecordEditor::open(context_, ListKind::Locations, 0, this);
            // Sought again for two reasons: it tells whether the location still exists, and it
            // makes that row current so pickText reads the edited name.
            if (journal::seekKey(locations, cbolocation->currentKey()))
                cbolocation->setCurrentText(journal::pickText(PickKind::Location, locations));
            else
                cbolocation->removeCurrentRow(journal::initialPick(
                    locations, QString(), journal::PickFallback::DefaultRecord));
        }
    } catch (const store::StoreError& error) {
        showError(error.message());
    }
    enableit(true);
    // The location's details may have changed even if the choice did not, so the sun and moon line
    // is worked out again.
    refresh();
}

} // namespace kelvara::ui
