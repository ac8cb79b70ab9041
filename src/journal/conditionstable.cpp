#include "journal/conditionstable.h"
#include "journal/conditionsrecords.h"

#include "data/database.h"
#include "journal/huntlookup.h"
#include "journal/keptposition.h"
#include "journal/recordwrite.h"
#include "journal/storedfields.h"
#include "store/codepage.h"
#include "store/fieldcodec.h"
#include "store/fieldtext.h"
#include "store/recordedit.h"
#include "store/recordfile.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <charconv>
#include <cmath>

namespace kelvara::journal {

namespace {

const QString tableName = QStringLiteral("conditions");

QVariant optionalValue(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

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

void ConditionsByKey::put(QByteArrayView stored, const QString& text, Conditions conditions) {
    const int next = int(values_.size());
    const int number =
        isPlainAscii(stored) ? numbers_.insertAscii(stored, next) : numbers_.insert(text, next);
    if (number == next)
        values_.push_back(std::move(conditions));
    else
        values_[std::size_t(number)] = std::move(conditions);
}

ConditionsByKey readConditionsByKey(data::Database& db) {
    const store::RecordFile& file = db.table(tableName).records();
    const ConditionsRecords records(file);
    ConditionsByKey all(std::size_t(file.count()));
    for (int recno = 1; recno <= file.count(); ++recno) {
        if (!file.isDeleted(recno)) {
            const QByteArrayView key = records.characters(recno, records.huntkey);
            all.put(key, isPlainAscii(key) ? QString() : records.text(key), records.at(recno));
        }
        file.passed(recno);
    }
    return all;
}

Conditions conditionsOfRecord(const store::Table& conditions) {
    return ConditionsRecords(conditions.records()).at(conditions.recNo());
}

std::optional<Conditions> readConditions(data::Database& db, const QString& huntkey) {
    store::Table& table = db.table(tableName);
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
