/*
 * Turns texts into CSV cells and joins them into lines, quoting a cell only when its content would
 * otherwise break the row.
 */
#include "store/csvtext.h"

namespace kelvara::store {

QString csvCell(const QString& text) {
    bool needs = false;
    for (const QChar c : text)
        needs = needs || c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
                c == QLatin1Char('\n');
    if (!needs)
        return text;
    QString out = text;
    // Inner quotes are doubled before the outer pair goes on: a"b becomes "a""b".
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

void appendCsvLine(QByteArray& out, const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        out += csvCell(cells[i]).toUtf8();
    }
    out += "\r\n";
}

} // namespace kelvara::store
