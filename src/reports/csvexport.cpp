/*
 * Turns a table into CSV text and writes it to a file. Columns are resolved to field indexes once,
 * then each record in the table's order becomes one line, its cells formatted by field type.
 */
#include "reports/csvexport.h"

#include "journal/keptposition.h"
#include "store/csvtext.h"
#include "store/filewriter.h"
#include "store/storeerror.h"
#include "store/table.h"

namespace kelvara::reports {

namespace {

QString cell(const store::FieldDef& field, const QVariant& value) {
    using store::FieldType;
    switch (field.type) {
    case FieldType::Numeric:
    case FieldType::Float:
        // Adding 0.0 turns a negative zero into plain zero, so no "-0.00" appears.
        return QString::number(value.toDouble() + 0.0, 'f', field.decimals);
    case FieldType::Date:
        return value.toDate().toString(Qt::ISODate);
    case FieldType::Logical:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return value.toString();
    }
}

} // namespace

QByteArray csvOf(store::Table& table, QList<CsvColumn> columns) {
    if (columns.isEmpty())
        for (const store::FieldDef& f : table.fields())
            columns.append({f.name, f.name});
    QList<int> indexes;
    QStringList headings;
    for (const CsvColumn& c : columns) {
        indexes.append(table.fieldIndex(c.field));
        headings.append(c.heading);
    }
    QByteArray out;
    store::appendCsvLine(out, headings);
    // Must stand before goTop, while the table is still on the caller's record.
    const journal::KeptPosition kept(table);
    for (table.goTop(); !table.eof(); table.skip()) {
        QStringList cells;
        // An unknown field gives empty cells under its heading, so later columns stay aligned.
        for (const int index : indexes)
            cells.append(index < 0 ? QString() : cell(table.fields()[index], table.value(index)));
        store::appendCsvLine(out, cells);
    }
    return out;
}

void writeCsv(store::Table& table, const QList<CsvColumn>& columns, const QString& path) {
    // The whole text is built before writing starts, so an error while reading the table leaves
    // the file alone.
    const QByteArray bytes = csvOf(table, columns);
    store::FileWriter::write(path, bytes, QStringLiteral("The spreadsheet file"));
}

} // namespace kelvara::reports
