/*
 * Moves conditions between the conditions table and Conditions values. Whole-table reads walk the
 * record numbers and take values from the stored bytes through ConditionsRecords, so they need
 * neither an index nor a current record. Work on single huntkeys selects order 1 and calls
 * seekKey, and what follows a successful seek acts on the record the table then stands on. The
 * writers flush after a change and leave the table in order 1.
 */
#include "journal/conditionstable.h"
#include "journal/conditionsrecords.h"

#include "data/database.h"
#include "journal/huntlookup.h"
#include "journal/keptposition.h"
#include "journal/partsonthreads.h"
#include "journal/recordwrite.h"
#include "journal/storedfields.h"
#include "store/codepage.h"
#include "store/fieldcodec.h"
#include "store/fieldtext.h"
#include "store/recordedit.h"
#include "store/recordfile.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>

namespace kelvara::journal {

namespace {

const QString tableName = QStringLiteral("conditions");

// An absent number becomes an invalid QVariant, which keeps "not recorded" apart from a measured
// 0.
QVariant optionalValue(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

// The huntkey is left out, so replacing these fields cannot move a record to another hunt;
// writeConditions sets it on a new record.
FieldValues valuesOf(const Conditions& c) {
    return {{"temp", optionalValue(c.temp)},
            {"windfrom", c.windfrom},
            {"windspeed", optionalValue(c.windspeed)},
            {"gusts", optionalValue(c.gusts)},
            {"pressure", optionalValue(c.pressure)},
            {"ptrend", c.ptrend},
            {"sky", c.sky},
            {"precip", c.precip},
            {"humidity", c.humidity ? QVariant(*c.humidity) : QVariant()},
            {"scent", c.scent},
            {"notes", c.notes}};
}

// The engine cuts a text longer than its field; a condition cut short would be lost without a
// word, so it is refused instead.
void refuseLongTexts(const store::Table& table, const FieldValues& values) {
    for (const auto& [name, value] : values) {
        const store::FieldDef& field = table.fields().at(table.fieldIndex(name));
        if (field.type == store::FieldType::Character && value.toString().size() > field.length)
            throw store::StoreError(
                QStringLiteral("Cannot store in field %1 of %2: \"%3\" is longer than its %4 "
                               "characters.")
                    .arg(name, table.path(), value.toString())
                    .arg(field.length));
    }
}

store::Table& conditionsTable(data::Database& db) {
    store::Table& table = db.table(tableName);
    table.setOrder(1);
    return table;
}

} // namespace

// Of two live records with one huntkey the later one stays, because QHash::emplace replaces the
// value of a key it already has.
QHash<QString, Conditions> readAllConditions(data::Database& db) {
    const store::RecordFile& file = db.table(tableName).records();
    const ConditionsRecords records(file);
    QHash<QString, Conditions> all;
    all.reserve(file.count());
    for (int recno = 1; recno <= file.count(); ++recno) {
        if (!file.isDeleted(recno))
            all.emplace(records.text(recno, records.huntkey), records.at(recno));
        file.passed(recno);
    }
    return all;
}

namespace {

// The conditions of the live records from `from` up to `to` (not included), each with its
// huntkey's stored bytes.
struct ConditionsPart {
    std::vector<QByteArrayView> keys;
    std::vector<Conditions> values;
};

ConditionsPart readPart(const store::RecordFile& file, int from, int to) {
    // Each part has its own ConditionsRecords: its cache of shared texts is filled even in const
    // calls, so the threads must not share one.
    const ConditionsRecords records(file);
    ConditionsPart part;
    part.keys.reserve(std::size_t(to - from));
    part.values.reserve(std::size_t(to - from));
    for (int recno = from; recno < to; ++recno)
        if (!file.isDeleted(recno)) {
            part.keys.push_back(records.characters(recno, records.huntkey));
            part.values.push_back(records.at(recno));
        }
    return part;
}

} // namespace

// A large table in parts read side by side; the keys are then numbered in record order, so that
// of two records of one huntkey the later one counts.
ConditionsByKey readConditionsByKey(data::Database& db) {
    const store::RecordFile& file = db.table(tableName).records();
    const int parts = int(partsOf(std::size_t(file.count()), 8192));
    // Record numbers start at 1 and each upper bound is excluded: 20000 records in 3 parts give
    // the bounds 1, 6667, 13334 and 20001. The product is taken in 64 bits because count times
    // part can pass the range of an int.
    const auto bound = [&](int part) { return 1 + int(qint64(file.count()) * part / parts); };
    // Declared after file and bound, which the tasks use by reference: if a part throws, the
    // futures' destructors wait for the running threads before those go away.
    std::vector<std::future<ConditionsPart>> read;
    for (int part = 0; part < parts; ++part)
        read.push_back(
            std::async(parts == 1 ? std::launch::deferred : std::launch::async,
                       [&, part] { return readPart(file, bound(part), bound(part + 1)); }));
    const ConditionsRecords records(file);
    ConditionsByKey all;
    all.numbers_ = KeyNumbers(std::size_t(file.count()));
    int next = 0;
    for (auto& part : read) {
        ConditionsPart done = part.get();
        // The values go in before their keys are numbered, because place(next) looks into this
        // part.
        all.parts_.push_back(std::move(done.values));
        for (const QByteArrayView key : done.keys) {
            const int number = isPlainAscii(key) ? all.numbers_.insertAscii(key, next)
                                                 : all.numbers_.insert(records.text(key), next);
            // A number other than next means the key came earlier. For the keys A, B, A the third
            // insert gives 0, so the conditions at place 2 move to place 0. Place 2 stays, unused,
            // and next still advances, which keeps numbers and places in step.
            if (number != next) {
                const auto [to, at] = all.place(number);
                const auto [from, was] = all.place(next);
                all.parts_[to][at] = std::move(all.parts_[from][was]);
            }
            ++next;
        }
    }
    // The key views point into the stored bytes, so this waits until the last of them has been
    // read.
    file.releaseMapped();
    return all;
}

Conditions conditionsOfRecord(const store::Table& conditions) {
    return ConditionsRecords(conditions.records()).at(conditions.recNo());
}

std::optional<Conditions> readConditions(data::Database& db, const QString& huntkey) {
    store::Table& table = db.table(tableName);
    // Taken before setOrder, so that it holds the caller's order and record; the conditions are
    // read before it goes out of scope.
    const KeptPosition kept(table);
    table.setOrder(1);
    if (!seekKey(table, huntkey))
        return std::nullopt;
    return conditionsOfRecord(table);
}

void writeConditions(data::Database& db, const QString& huntkey, const Conditions& conditions) {
    store::Table& table = conditionsTable(db);
    const bool stored = seekKey(table, huntkey);
    if (conditions.isEmpty()) {
        if (stored) {
            table.deleteRecord();
            table.flush();
        }
        return;
    }
    const FieldValues values = valuesOf(conditions);
    // Checked before a field is touched, so a refusal leaves the stored record whole.
    refuseLongTexts(table, values);
    if (stored) {
        writeFields(table, values);
    } else {
        store::RecordEdit added = store::RecordEdit::newRecord(table);
        added.replace("huntkey", huntkey);
        for (const auto& [name, value] : values)
            added.replace(name, value);
        added.commit();
    }
    table.flush();
}

void removeConditions(data::Database& db, const QStringList& huntkeys) {
    store::Table& table = conditionsTable(db);
    // All seeks come before the deletion, which then takes the record numbers in one call.
    QList<int> recnos;
    for (const QString& key : huntkeys)
        if (seekKey(table, key))
            recnos.append(table.recNo());
    if (recnos.isEmpty())
        return;
    table.deleteRecords(recnos);
    table.flush();
}

} // namespace kelvara::journal
