/*
 * Brings deleted records back in two ways: rows() recalls reference rows directly, while hunts()
 * first checks that the rows a hunt requires still exist, recalls the deleted ones it names and
 * then the hunt itself. Both ways recall a reference row through row(), which also settles the
 * default flag. One Recall object serves one call of recallRecords, gathering the count and notes
 * in outcome_ and caching key look-ups in places_. nameClashes stands apart and recalls nothing.
 */
#include "journal/recallrecords.h"

#include "data/appvars.h"
#include "data/database.h"
#include "journal/keptposition.h"
#include "journal/rememberedkeys.h"
#include "store/recordfile.h"
#include "store/table.h"

#include <QHash>
#include <QSet>
#include <map>

namespace kelvara::journal {

namespace {

// A key field of hunts and the table it points into; a required one must name a live row for
// the hunt to show on its page (the game on every page but Completed).
struct Reference {
    const char* field;
    const char* table;
    bool required;
};

constexpr Reference references[] = {
    {"lockey", "locations", true}, {"stylekey", "styles", true},   {"weaponkey", "weapons", true},
    {"ammokey", "ammo", false},    {"callkey", "calls", false},    {"callkey2", "calls", false},
    {"callkey3", "calls", false},  {"animalkey", "animals", true},
};

// Where a key stands in a table: on a live row, only on a deleted one (the last such row), or
// nowhere.
struct KeyPlace {
    // Both can be set at once, when a key was deleted on one row and lives on another; live then
    // decides. Record numbers start at 1, so 0 means no deleted row.
    bool live = false;
    int deletedRecno = 0;
};

using KeyPlaces = QHash<QString, KeyPlace>;

constexpr int completedStatus = 5;

KeyPlaces placesOf(const store::Table& table, const QString& keyField) {
    KeyPlaces places;
    // Goes by record number, not by the table's order, so that deleted rows are met too. A key
    // deleted on records 3 and 7 ends with deletedRecno 7.
    for (int recno = 1; recno <= table.recordCount(); ++recno) {
        KeyPlace& place = places[storedValue(table, recno, keyField).toString()];
        if (table.records().isDeleted(recno))
            place.deletedRecno = recno;
        else
            place.live = true;
    }
    return places;
}

// True when a live record other than this one has setdefault set.
bool otherDefault(store::Table& table, int recno) {
    const KeptPosition kept(table);
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        if (table.recNo() != recno && table.logical(QStringLiteral("setdefault")))
            return true;
    return false;
}

// True when the record is still the deleted one the window listed.
bool stillDeleted(const store::Table& table, const QString& keyField, const DeletedRecord& record) {
    // The range test comes first, since the listed number may lie past the end of the table by
    // now. The key test catches a number that now holds a different record.
    return record.recno >= 1 && record.recno <= table.recordCount() &&
           table.records().isDeleted(record.recno) &&
           storedValue(table, record.recno, keyField).toString() == record.key;
}

class Recall {
public:
    Recall(data::Database& db, data::AppVars& vars) : db_(db), vars_(vars) {}

    void rows(const QString& table, const QList<DeletedRecord>& chosen);
    void hunts(const QList<DeletedRecord>& chosen);
    RecallOutcome outcome() const { return outcome_; }

private:
    void row(store::Table& file, const QString& table, int recno);
    KeyPlaces& placesIn(const QString& table);
    // The first required reference whose row is gone for good; nullptr when there is none.
    const Reference* goneReference(const store::Table& hunts, int recno);
    void recallReferences(const store::Table& hunts, const DeletedRecord& hunt);
    void noteDeletedOrigins(store::Table& hunts, const QList<DeletedRecord>& recalled);

    data::Database& db_;
    data::AppVars& vars_;
    RecallOutcome outcome_;
    // Filled per table on first use and kept for the whole recall, so recallReferences must mark
    // in it what it recalls. Adding a table to a std::map leaves references to the other entries
    // valid.
    std::map<QString, KeyPlaces> places_;
};

void Recall::rows(const QString& table, const QList<DeletedRecord>& chosen) {
    const HeldTable held(db_, table);
    if (!held.get())
        return;
    for (const DeletedRecord& record : chosen)
        if (stillDeleted(*held.get(), QStringLiteral("rkey"), record))
            row(*held.get(), table, record.recno);
}

void Recall::row(store::Table& file, const QString& table, int recno) {
    // The row is made live first; otherDefault leaves out this record number, so the row's own
    // flag does not count against it.
    file.recallRecord(recno);
    ++outcome_.recalled;
    if (!file.hasField(QStringLiteral("setdefault")) ||
        !storedValue(file, recno, QStringLiteral("setdefault")).toBool() ||
        !otherDefault(file, recno))
        return;
    // replace writes to the current record, so the table has to stand on the recalled row; the
    // position is restored on return.
    const KeptPosition kept(file);
    file.goTo(recno);
    file.replace(QStringLiteral("setdefault"), false);
    outcome_.notes.append(describe(table, referenceRow(file, recno)) +
                          QStringLiteral(" is no longer the default: another row is now."));
}

KeyPlaces& Recall::placesIn(const QString& table) {
    auto it = places_.find(table);
    if (it == places_.end()) {
        // A table that cannot be had counts as one without keys, which makes a required reference
        // into it gone.
        const HeldTable held(db_, table);
        it = places_
                 .emplace(table,
                          held.get() ? placesOf(*held.get(), QStringLiteral("rkey")) : KeyPlaces{})
                 .first;
    }
    return it->second;
}

const Reference* Recall::goneReference(const store::Table& hunts, int recno) {
    const int status = storedValue(hunts, recno, QStringLiteral("status")).toInt();
    for (const Reference& reference : references) {
        // value() gives an empty place for an unknown key without adding it to the cache.
        const KeyPlace place =
            placesIn(reference.table).value(storedValue(hunts, recno, reference.field).toString());
        // With status 5, a hunt whose animalkey matches no row can still come back; with status 3
        // the same hunt stays deleted.
        const bool required = reference.required && !(status == completedStatus &&
                                                      reference.table == QLatin1String("animals"));
        if (required && !place.live && place.deletedRecno == 0)
            return &reference;
    }
    return nullptr;
}

void Recall::recallReferences(const store::Table& hunts, const DeletedRecord& hunt) {
    for (const Reference& reference : references) {
        // Taken by reference so that setting live below reaches the cache. If callkey and callkey2
        // name the same deleted row, the first pass recalls it and the second finds it live,
        // giving one recall and one note.
        KeyPlace& place =
            placesIn(reference.table)[storedValue(hunts, hunt.recno, reference.field).toString()];
        if (place.live || place.deletedRecno == 0)
            continue;
        store::Table& file = db_.table(reference.table);
        // Going through row() counts the row in the outcome and drops its default flag if another
        // row has taken that over.
        row(file, reference.table, place.deletedRecno);
        place.live = true;
        outcome_.notes.append(describe(reference.table, referenceRow(file, place.deletedRecno)) +
                              QStringLiteral(" is recalled with the ") + describe("hunts", hunt) +
                              QStringLiteral("."));
    }
}

void Recall::hunts(const QList<DeletedRecord>& chosen) {
    store::Table& hunts = db_.table(QStringLiteral("hunts"));
    QList<DeletedRecord> recalled;
    for (const DeletedRecord& hunt : chosen) {
        // A hunt that is live again, or whose record number now holds another hunt, is passed over
        // without a note.
        if (!stillDeleted(hunts, QStringLiteral("huntkey"), hunt))
            continue;
        // Asked before anything is recalled, so a hunt that stays deleted brings none of its rows
        // back.
        if (const Reference* gone = goneReference(hunts, hunt.recno)) {
            outcome_.notes.append(describe("hunts", hunt) + QStringLiteral(" stays deleted: its ") +
                                  recallableTable(gone->table)->singular +
                                  QStringLiteral(" was removed for good by Rebuild Index Files."));
            continue;
        }
        // The rows come before the hunt: if recalling one of them throws, the hunt is still
        // deleted rather than live with rows missing.
        recallReferences(hunts, hunt);
        hunts.recallRecord(hunt.recno);
        ++outcome_.recalled;
        // rememberedKey throws for a number without a page, hence the range test. Of several
        // recalled hunts with the same status, the last one chosen stays remembered.
        if (hunt.status >= 1 && hunt.status <= 5)
            rememberedKey(vars_, hunt.status) = hunt.key;
        recalled.append(hunt);
    }
    // Runs after the loop so that an origin recalled in the same call counts as live, even if it
    // was chosen after the hunt made from it.
    noteDeletedOrigins(hunts, recalled);
}

// Kills and sightings of a hunt check point to their hunt; one whose hunt is still deleted shows
// on its page but is not printed with that hunt.
void Recall::noteDeletedOrigins(store::Table& hunts, const QList<DeletedRecord>& recalled) {
    KeyPlaces huntPlaces;
    bool placesRead = false;
    for (const DeletedRecord& record : recalled) {
        const QString origin =
            storedValue(hunts, record.recno, QStringLiteral("remakefrom")).toString();
        if (origin.isEmpty())
            continue;
        // Reading the places scans the whole hunts table, so it waits for the first record with an
        // origin and is done once.
        if (!placesRead) {
            huntPlaces = placesOf(hunts, QStringLiteral("huntkey"));
            placesRead = true;
        }
        // An origin found on no row at all gives no note; the note is for one that is still there
        // but deleted.
        const KeyPlace place = huntPlaces.value(origin);
        if (!place.live && place.deletedRecno != 0)
            outcome_.notes.append(describe("hunts", record) +
                                  QStringLiteral(" was made from a hunt that is still deleted."));
    }
}

} // namespace

QStringList nameClashes(data::Database& db, const QString& table,
                        const QList<DeletedRecord>& chosen) {
    QStringList clashes;
    const HeldTable held(db, table);
    store::Table* file = held.get();
    if (!file || table == QLatin1String("hunts"))
        return clashes;
    // Collects the group and name pairs of the live rows in one pass, so each chosen record needs
    // a single look-up. A clash needs both parts to be equal.
    QSet<QPair<QString, QString>> live;
    for (int recno = 1; recno <= file->recordCount(); ++recno)
        if (!file->records().isDeleted(recno)) {
            const DeletedRecord row = referenceRow(*file, recno);
            live.insert({row.group, row.name});
        }
    for (const DeletedRecord& record : chosen)
        if (live.contains({record.group, record.name}))
            clashes.append(describe(table, record));
    return clashes;
}

RecallOutcome recallRecords(data::Database& db, data::AppVars& vars, const QString& table,
                            const QList<DeletedRecord>& chosen) {
    Recall recall(db, vars);
    if (table == QLatin1String("hunts"))
        recall.hunts(chosen);
    else
        recall.rows(table, chosen);
    return recall.outcome();
}

} // namespace kelvara::journal
