#include "journal/conditionstable.h"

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

// The conditions table's columns in the stored records, found by name once.
class ConditionsRecords {
public:
    explicit ConditionsRecords(const store::RecordFile& file)
        : file_(file), huntkey(column("huntkey")), temp(column("temp")),
          windfrom(column("windfrom")), windspeed(column("windspeed")), gusts(column("gusts")),
          pressure(column("pressure")), ptrend(column("ptrend")), sky(column("sky")),
          precip(column("precip")), humidity(column("humidity")), scent(column("scent")),
          notes(column("notes")) {}

    Conditions at(int recno) const {
        Conditions c;
        c.temp = number(recno, temp);
        c.windfrom = text(recno, windfrom);
        c.windspeed = number(recno, windspeed);
        c.gusts = number(recno, gusts);
        c.pressure = number(recno, pressure);
        c.ptrend = text(recno, ptrend);
        c.sky = text(recno, sky);
        c.precip = text(recno, precip);
        if (const std::optional<double> h = number(recno, humidity))
            c.humidity = int(std::lround(*h));
        c.scent = text(recno, scent);
        c.notes = file_.value(recno, notes).toString();
        return c;
    }

    // A character field's text: plain ASCII from its bytes, anything else through the code page.
    QString text(int recno, int index) const {
        const store::Column& c = file_.columns()[index];
        const QByteArrayView bytes =
            store::fieldtext::characters(c, file_.record(recno) + c.offset);
        return isPlainAscii(bytes) ? QString::fromLatin1(bytes) : file_.codePage().decode(bytes);
    }

private:
    // A memo's text; a record without one is passed over without reading the memo file.
    QString memo(int recno, int index) const {
        const store::Column& c = file_.columns()[index];
        if (store::fieldcodec::memoBlock(c, file_.record(recno) + c.offset) == 0u)
            return {};
        return file_.value(recno, index).toString();
    }

    int column(const char* name) const {
        const QList<store::Column>& columns = file_.columns();
        for (int i = 0; i < columns.size(); ++i)
            if (!columns[i].hidden &&
                columns[i].def.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        throw store::StoreError(
            QStringLiteral("%1 has no field %2.").arg(file_.path(), QLatin1String(name)));
    }

    // A number field: blank is not recorded; digits are read as stored, anything else as the
    // store reads it.
    std::optional<double> number(int recno, int index) const {
        const store::Column& c = file_.columns()[index];
        const char* p = file_.record(recno) + c.offset;
        const char* end = p + c.length;
        while (p < end && (*p == ' ' || *p == '\0'))
            ++p;
        while (end > p && (end[-1] == ' ' || end[-1] == '\0'))
            --end;
        if (p == end)
            return std::nullopt;
        double value = 0;
        const auto read = std::from_chars(p, end, value);
        if (read.ec == std::errc() && read.ptr == end && std::isfinite(value))
            return value;
        return file_.value(recno, index).toDouble();
    }

    const store::RecordFile& file_;

public:
    const int huntkey, temp, windfrom, windspeed, gusts, pressure, ptrend, sky, precip, humidity,
        scent, notes;
};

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
