#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

// One column of a spreadsheet export: its heading and the table field it shows.
struct CsvColumn {
    QString heading;
    QString field;
};

// The table's live records in its active order as RFC 4180 CSV in UTF-8: a header row, fields
// quoted when they hold a comma, a quote or a line break, lines ended by CR LF, dates as
// YYYY-MM-DD, numbers with a dot and their field's decimals, logical fields as TRUE or FALSE.
// Without columns every field is exported under its own name. The table keeps its order and
// current record.
QByteArray csvOf(store::Table& table, QList<CsvColumn> columns = {});

// Writes csvOf(table, columns) to the file at path, complete or not at all. Throws StoreError
// naming the file when it cannot be written.
void writeCsv(store::Table& table, const QList<CsvColumn>& columns, const QString& path);

} // namespace kelvara::reports
