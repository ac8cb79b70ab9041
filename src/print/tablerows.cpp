/*
 * Copies a table's records into memory and answers lookups by row and column; the list-based rows
 * share the same scheme of lower-cased names mapped to indexes.
 */
#include "print/reportrows.h"

#include "store/table.h"

namespace kelvara::print {

TableRows::TableRows(store::Table& table) {
    const auto& fields = table.fields();
    for (int i = 0; i < fields.size(); ++i)
        columns_.insert(fields[i].name.toLower(), i);
    const int recno = table.recNo();
    for (table.goTop(); !table.eof(); table.skip()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row.append(table.value(i));
        rows_.push_back(std::move(row));
    }
    // The loop ends past the last record, so the table goes back to where it stood, or to the top
    // when there was no such record.
    if (recno == 0 || !table.goTo(recno))
        table.goTop();
}

int TableRows::column(const QString& name) const {
    return columns_.value(name.toLower(), -1);
}

QVariant TableRows::value(int row, int column) const {
    if (row < 0 || row >= count() || column < 0)
        return {};
    const QVariantList& values = rows_[std::size_t(row)];
    // A row shorter than the column list reads as an invalid QVariant.
    return column < values.size() ? values[column] : QVariant();
}

ListRows::ListRows(QStringList columns, std::vector<QVariantList> rows) : rows_(std::move(rows)) {
    for (int i = 0; i < columns.size(); ++i)
        columns_.insert(columns[i].toLower(), i);
}

int ListRows::column(const QString& name) const {
    return columns_.value(name.toLower(), -1);
}

QVariant ListRows::value(int row, int column) const {
    if (row < 0 || row >= count() || column < 0)
        return {};
    return rows_[std::size_t(row)].value(column);
}

} // namespace kelvara::print
