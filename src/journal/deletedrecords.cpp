/*
 * Lists a table's deleted records with enough text to tell them apart, and words that text for
 * display. deletedRecords holds the table open through HeldTable and walks the record numbers from
 * 1. A hunt gets its location and game from maps built beforehand, while a row of another table
 * carries its own names. Fields are read by record number through storedValue, so the table's
 * order and current record play no part.
 */
#include "journal/deletedrecords.h"

#include "data/database.h"
#include "data/locationtext.h"
#include "journal/deletetexts.h"
#include "store/recordfile.h"
#include "store/table.h"

#include <QHash>

namespace kelvara::journal {

namespace {

// Every row's shown name by its key, deleted rows included, for naming what a deleted hunt
// pointed to. A live row wins over a deleted one with the same key.
QHash<QString, QString> namesByKey(store::Table* table, bool asLocation) {
    QHash<QString, QString> names;
    // Without the table the map is empty, and the hunts are listed without these names.
    if (!table)
        return names;
    for (int recno = 1; recno <= table->recordCount(); ++recno) {
        const QString key = storedValue(*table, recno, QStringLiteral("rkey")).toString();
        // A live row goes on to insert and replaces what is there, whichever came first. Among
        // deleted rows with one key the first stays; among live ones the last.
        if (names.contains(key) && table->records().isDeleted(recno))
            continue;
        const QString name = storedValue(*table, recno, QStringLiteral("name")).toString();
        names.insert(
            key, asLocation ? data::locationText(storedValue(*table, recno, "id").toString(), name)
                            : name);
    }
    return names;
}

DeletedRecord deletedHunt(const store::Table& hunts, int recno,
                          const QHash<QString, QString>& locations,
                          const QHash<QString, QString>& game) {
    DeletedRecord record;
    record.recno = recno;
    record.key = storedValue(hunts, recno, QStringLiteral("huntkey")).toString();
    record.date = storedValue(hunts, recno, QStringLiteral("entrydate")).toDate();
    record.status = storedValue(hunts, recno, QStringLiteral("status")).toInt();
    // A key found in no row gives an empty text, and describe then leaves out the " at " part.
    record.location =
        locations.value(storedValue(hunts, recno, QStringLiteral("lockey")).toString());
    record.game = game.value(storedValue(hunts, recno, QStringLiteral("animalkey")).toString());
    return record;
}

// A table without a details field counts as having none filled in, since storedValue then returns
// an invalid QVariant, whose text is empty.
bool leftBlank(const store::Table& table, const DeletedRecord& row) {
    return row.group.isEmpty() && row.name.isEmpty() &&
           storedValue(table, row.recno, QStringLiteral("details")).toString().trimmed().isEmpty();
}

} // namespace

const QList<RecallableTable>& recallableTables() {
    static const QList<RecallableTable> tables{
        {"hunts", "Hunts", "Hunt"},        {"locations", "Locations", "Location"},
        {"styles", "Styles", "Style"},     {"weapons", "Weapons", "Weapon"},
        {"ammo", "Ammo", "Ammo"},          {"calls", "Calls", "Call"},
        {"animals", "Game", "Game"},       {"notes", "Notes", "Note"},
        {"gearlist", "Gear List", "Gear"},
    };
    return tables;
}

// The name must match exactly, case included. The pointer leads into the static list and stays
// valid until the program ends.
const RecallableTable* recallableTable(const QString& table) {
    for (const RecallableTable& known : recallableTables())
        if (known.table == table)
            return &known;
    return nullptr;
}

QString describe(const QString& table, const DeletedRecord& record) {
    if (table == QLatin1String("hunts")) {
        QString text =
            huntStatusName(record.status) + QStringLiteral(" of ") + shortDate(record.date);
        return record.location.isEmpty() ? text : text + QStringLiteral(" at ") + record.location;
    }
    // A table outside the list is called by its own name in place of a singular.
    const RecallableTable* known = recallableTable(table);
    return (known ? known->singular : table) + QStringLiteral(" \"") +
           data::locationText(record.group, record.name) + QStringLiteral("\"");
}

DeletedRecord referenceRow(const store::Table& table, int recno) {
    DeletedRecord record;
    record.recno = recno;
    record.key = storedValue(table, recno, QStringLiteral("rkey")).toString();
    record.group = storedValue(table, recno, QStringLiteral("id")).toString();
    record.name = storedValue(table, recno, QStringLiteral("name")).toString();
    return record;
}

// A table that was already open is borrowed and stays open afterwards; one opened here is closed
// by the destructor. When the table cannot be located neither branch runs, so callers test get()
// for null.
HeldTable::HeldTable(data::Database& db, const QString& table) : db_(db), name_(table) {
    if (db.isOpen(table)) {
        table_ = &db.table(table);
    } else if (!db.locate(table).isEmpty()) {
        table_ = &db.openByName(table);
        opened_ = true;
    }
}

HeldTable::~HeldTable() {
    if (opened_)
        db_.close(name_);
}

// Field names match in any case and hidden columns are passed over. An unknown field gives an
// invalid QVariant, which reads as empty text, 0 or a null date. The columns are searched anew on
// each call.
QVariant storedValue(const store::Table& table, int recno, const QString& field) {
    const store::RecordFile& records = table.records();
    const QList<store::Column>& columns = records.columns();
    for (int column = 0; column < columns.size(); ++column)
        if (!columns[column].hidden &&
            columns[column].def.name.compare(field, Qt::CaseInsensitive) == 0)
            return records.value(recno, column);
    return {};
}

QList<DeletedRecord> deletedRecords(data::Database& db, const QString& table) {
    QList<DeletedRecord> found;
    const HeldTable held(db, table);
    store::Table* file = held.get();
    // Leaves before the name tables are opened when there is nothing to list.
    if (!file || file->deletedCount() == 0)
        return found;
    const bool hunts = table == QLatin1String("hunts");
    QHash<QString, QString> locations;
    QHash<QString, QString> game;
    if (hunts) {
        // The temporary HeldTable lives to the end of the statement, so the table stays open while
        // namesByKey reads it; the map keeps its own texts.
        locations = namesByKey(HeldTable(db, QStringLiteral("locations")).get(), true);
        game = namesByKey(HeldTable(db, QStringLiteral("animals")).get(), false);
    }
    for (int recno = 1; recno <= file->recordCount(); ++recno) {
        if (!file->records().isDeleted(recno))
            continue;
        if (hunts) {
            found.append(deletedHunt(*file, recno, locations, game));
            continue;
        }
        // Rows left blank are skipped, so the list can be shorter than deletedCount. Hunts are
        // added above without this test.
        const DeletedRecord row = referenceRow(*file, recno);
        if (!leftBlank(*file, row))
            found.append(row);
    }
    return found;
}

} // namespace kelvara::journal
