#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvara::store {

// A cell of RFC 4180 CSV: quoted, with its quotes doubled, when it holds a comma, a quote or a
// line break; as it is otherwise.
QString csvCell(const QString& text);

// Appends one CSV line of the cells, in UTF-8, ended by CR LF.
void appendCsvLine(QByteArray& out, const QStringList& cells);

} // namespace kelvara::store
