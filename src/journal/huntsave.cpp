/*
 * Saves and deletes hunts and keeps the pages' remembered keys in step with them. writeHunt
 * settles any interrupted save, turns the form's entry into field values, then writes the hunt
 * record alone or, when the conditions change too, brackets both table writes with a HuntSaveMark
 * on disk. The form calls for questions and missing choices only build texts and touch no table.
 * Edits reach their record through huntRecord, which moves the shared hunts table, so its current
 * record changes under anyone else using it.
 */
#include "journal/huntsave.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/recordkey.h"
#include "data/schema.h"
#include "journal/conditionstable.h"
#include "journal/huntlookup.h"
#include "journal/huntsavemark.h"
#include "journal/pagelist.h"
#include "journal/pages.h"
#include "journal/recordwrite.h"
#include "journal/rememberedkeys.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QStringList>

namespace kelvara::journal {

namespace {

// Indexed by storedNumber(status) - 1, so the order must follow the stored numbers: 3 picks KILL.
const QStringList statusWords{"PLANNED", "ACTIVE", "KILL", "SIGHTING", "COMPLETED"};

// An unknown field gives 0, which would cut the text taken by entryValues to nothing.
int fieldWidth(const QString& field) {
    for (const auto& def : data::schemaOf("hunts").fields)
        if (def.name == field)
            return def.length;
    return 0;
}

// Takes the first record in the table's current order; without hunters the id is empty.
QString hunterId(data::Database& db) {
    store::Table& hunters = db.table("hunters");
    hunters.goTop();
    return hunters.eof() ? QString() : hunters.text("id");
}

// Positions hunts on the record; throws when it is gone.
store::Table& huntRecord(data::Database& db, int recno) {
    store::Table& hunts = db.table("hunts");
    hunts.setOrder(1);
    if (!hunts.goTo(recno))
        throw store::StoreError(
            QStringLiteral("The hunt being edited is no longer in the journal."));
    return hunts;
}

// storedN and storedW are the fix already in the record, 0 for a new hunt. They matter when the
// user clears a fix: stored 45 and 93 with 0 and 0 typed still writes the zeros, whereas with
// zeros on both sides the two fields are left out.
FieldValues entryValues(data::Database& db, const HuntEntry& entry, double storedN,
                        double storedW) {
    const bool result = isKillOrSighting(entry.status);
    // Each save blanks nextdate and nexttime, and a status other than kill or sighting stores a
    // qty of 1 whatever the entry holds.
    FieldValues values{
        {"entrydate", entry.entrydate},
        {"entrytime", entry.entrytime},
        {"lastdate", entry.lastdate},
        {"lasttime", entry.lasttime},
        {"nextdate", QDate()},
        {"nexttime", QString()},
        {"weaponkey", entry.weaponkey},
        {"ammokey", entry.ammokey},
        {"stylekey", entry.stylekey},
        {"callkey", entry.callkey},
        {"callkey2", entry.callkey2},
        {"callkey3", entry.callkey3},
        {"animalkey", entry.animalkey},
        {"lockey", entry.lockey},
        {"hunterid", hunterId(db)},
        {"details", entry.details},
        {"detailstr", entry.details.left(fieldWidth("detailstr"))},
        {"status", storedNumber(entry.status)},
        {"catch", result},
        {"qty", result ? entry.qty : 1},
    };
    // Other statuses keep the stored fix.
    if (result && (storedN + storedW != 0 || entry.ngps + entry.wgps != 0)) {
        values.append({"ngps", entry.ngps});
        values.append({"wgps", entry.wgps});
    }
    return values;
}

} // namespace

QString missingChoice(const HuntEntry& entry) {
    const auto empty = [](const QString& key) { return key.trimmed().isEmpty(); };
    if (empty(entry.lockey))
        return QStringLiteral("Location");
    if (empty(entry.stylekey))
        return QStringLiteral("Style");
    if (empty(entry.weaponkey))
        return QStringLiteral("Weapon");
    if (empty(entry.animalkey) && entry.status != HuntStatus::Completed)
        return QStringLiteral("Game");
    return {};
}

QString missingChoiceMessage(const QString& caption) {
    return QStringLiteral("Choose a %1 for this Hunt before saving it: without one the Hunt "
                          "cannot be listed. The %1 list is empty; choose its last entry to "
                          "create one.")
        .arg(caption);
}

QString withoutTrailingLineBreaks(QString text) {
    // Takes any mix of the two characters from the end, so "a\r\n\n" becomes "a"; breaks inside
    // the text stay.
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString statusDownQuestion(std::optional<HuntStatus> stored, HuntStatus chosen) {
    // Relies on HuntStatus being ordered as the statuses advance; an unchanged status asks
    // nothing.
    if (!stored || chosen >= *stored)
        return {};
    return QStringLiteral("The status of this Hunt has changed from %1 to %2.\n\n"
                          "Continue with status change?")
        .arg(statusWords[storedNumber(*stored) - 1], statusWords[storedNumber(chosen) - 1]);
}

namespace {

// Writes the hunt record alone, as one unit, and syncs it.
void storeHunt(data::Database& db, const QString& key, const FieldValues& values, int recno) {
    if (recno == 0) {
        store::Table& hunts = db.table("hunts");
        hunts.setOrder(1);
        store::RecordEdit added = store::RecordEdit::newRecord(hunts);
        added.replace("huntkey", key);
        for (const auto& [name, value] : values)
            added.replace(name, value);
        added.commit();
        hunts.flush();
        return;
    }
    store::Table& hunts = huntRecord(db, recno);
    writeFields(hunts, values);
    // writeHunt drops its mark soon after this returns, so the record has to be on disk by then.
    hunts.flush();
}

void discardMark(const data::HomeFolder& home) {
    try {
        HuntSaveMark::remove(home);
    } catch (const store::StoreError&) {
        // The next save or start settles the mark; no table was changed.
    }
}

// After a failed save the error that stopped it is the one the user is told; a mark that could
// not be settled stays for the next save or start.
void settleAfterFailure(data::Database& db) {
    try {
        finishInterruptedHuntSave(db);
    } catch (const store::StoreError&) {
    }
}

} // namespace

QString writeHunt(data::Database& db, const HuntEntry& entry, int recno) {
    // Has to come first: there is one mark file per home, which a new mark would replace, and the
    // record and conditions read below must be the settled ones.
    finishInterruptedHuntSave(db);
    QString key;
    FieldValues values;
    std::optional<QStringList> record;
    if (recno == 0) {
        // The key is made here rather than in storeHunt because the mark and the conditions use it
        // before the record exists.
        key = data::newRecordKey();
        values = entryValues(db, entry, 0, 0);
    } else {
        const store::Table& hunts = huntRecord(db, recno);
        key = hunts.text("huntkey");
        values = entryValues(db, entry, hunts.number("ngps"), hunts.number("wgps"));
        // Taken before anything is written; settling compares it with the record to tell whether
        // the edit arrived. For a new hunt it stays unset.
        record = recordTexts(hunts);
    }
    // A hunt with no stored conditions compares as empty ones, so a new hunt without conditions
    // takes the short way below.
    const Conditions before = readConditions(db, key).value_or(Conditions());
    // Only the hunts table changes here, so there is nothing to keep in step and no mark is
    // needed.
    if (before == entry.conditions) {
        storeHunt(db, key, values, recno);
        return key;
    }
    const HuntSaveMark mark{key, record, before, entry.conditions};
    try {
        mark.write(db.home());
    } catch (const store::StoreError&) {
        // A mark put in place whose folder could not be synced names a save never begun.
        discardMark(db.home());
        throw;
    }
    try {
        // From here until the mark is removed, a stop can leave the two tables apart. The mark
        // goes last, once storeHunt has flushed; removed earlier, it could not tell which
        // conditions belong to the hunt.
        writeConditions(db, key, entry.conditions);
        storeHunt(db, key, values, recno);
        HuntSaveMark::remove(db.home());
    } catch (const store::StoreError&) {
        settleAfterFailure(db);
        // Leaves hunts on the hunt if its record is there, or at eof when a new one never arrived.
        seekKey(db.table("hunts"), key);
        throw;
    }
    return key;
}

void findLastKey(data::AppVars& vars, const PageLists& pages, int page) {
    if (!isPage(page) || !pages)
        return;
    // Without a main window there is no list, and the remembered key stays as it is.
    if (const PageList* list = pages(page))
        journal::findLastKey(vars, *list);
}

void rememberSavedHunt(data::AppVars& vars, const PageLists& pages, bool editing, HuntStatus status,
                       const QString& huntkey) {
    const int page = pageOf(status);
    // Runs before mactivepage is overwritten, since that still names the page the hunt was opened
    // from. A hunt going from page 1 to page 3 leaves a neighbour remembered on 1 and itself on 3.
    if (editing && page != vars.mactivepage)
        findLastKey(vars, pages, vars.mactivepage);
    rememberedKey(vars, page) = huntkey;
    vars.mactivepage = page;
}

void deleteHunt(data::Database& db, data::AppVars& vars, const PageLists& pages, int recno,
                std::optional<HuntStatus> storedStatus) {
    if (recno != 0) {
        // Comes first so that a hunt already gone throws before a remembered key has moved; the
        // neighbour is then picked before the record is deleted.
        store::Table& hunts = huntRecord(db, recno);
        if (storedStatus)
            findLastKey(vars, pages, pageOf(*storedStatus));
        hunts.deleteRecord();
        hunts.flush();
    }
    vars.mactivepage = 0;
}

bool fillEmptyLastDate(data::Database& db, int recno) {
    store::Table& hunts = huntRecord(db, recno);
    if (hunts.date("lastdate").isValid())
        return false;
    // The last date alone decides, so a last time standing without a date is overwritten as well.
    writeFields(hunts,
                {{"lastdate", hunts.date("entrydate")}, {"lasttime", hunts.text("entrytime")}});
    return true;
}

} // namespace kelvara::journal
