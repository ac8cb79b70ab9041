/*
 * Turns a chart's bins into rows of text and those rows into CSV, so the export holds the same
 * rounded figures as the table on screen. The headings and the rows share one column order, which
 * patternColumns repeats, so a new column has to go into the same place in all three.
 */
#include "reports/patterntable.h"

#include <QByteArrayList>

namespace kelvara::reports {

namespace {

QByteArray csvField(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // Quotes go around a field only when it holds a comma, a quote or a line break: 5" becomes
    // "5""".
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r'))
        bytes = '"' + bytes.replace("\"", "\"\"") + '"';
    return bytes;
}

QByteArray csvLine(const QStringList& fields) {
    QByteArrayList quoted;
    for (const QString& field : fields)
        quoted.append(csvField(field));
    return quoted.join(',') + "\r\n";
}

} // namespace

QStringList patternColumns() {
    return {"bin", "animals", "records", "hours", "hunts", "rate"};
}

QStringList patternHeadings() {
    return {"Bin",          "Animals",      "Kills and sightings",
            "Hours afield", "Hunts afield", "Animals per hour afield"};
}

QList<QStringList> patternRows(const PatternSeries& series) {
    QList<QStringList> rows;
    for (const PatternBin& bin : series.bins) {
        const auto rate = bin.rate();
        // The 'g' format drops trailing zeros, so 3 animals print as 3 and 2.5 as 2.5.
        rows.append({bin.label, QString::number(bin.animals, 'g', 12), QString::number(bin.records),
                     QString::number(bin.hours, 'f', 1), QString::number(bin.afieldHunts),
                     rate ? QString::number(*rate, 'f', 2) : QString()});
    }
    return rows;
}

QByteArray patternCsv(const PatternSeries& series) {
    QStringList headings = patternHeadings();
    headings[0] = series.title;
    QByteArray csv = csvLine(headings);
    for (const QStringList& row : patternRows(series))
        csv += csvLine(row);
    return csv;
}

} // namespace kelvara::reports
