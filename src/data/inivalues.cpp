/*
 * Sets keys in one section of a settings file and keeps the text of the other lines. The file is
 * read into a list of lines, the old entries are taken out, the new ones are inserted at the index
 * dropOldValues() returns, and the whole list is written back with \n line ends.
 */
#include "data/inivalues.h"

#include "store/diskfile.h"
#include "store/filewriter.h"

#include <QFile>
#include <QStringList>
#include <algorithm>

namespace kelvara::data {

namespace {

QString quoted(const QString& value) {
    QString text;
    text.reserve(value.size() + 2);
    text += QLatin1Char('"');
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"':
            text += QLatin1String("\\\"");
            break;
        // Doubled so that a backslash followed by n in the value, written as \\n, stays distinct
        // from a line break, written as \n.
        case '\\':
            text += QLatin1String("\\\\");
            break;
        case '\n':
            text += QLatin1String("\\n");
            break;
        case '\r':
            text += QLatin1String("\\r");
            break;
        case '\t':
            text += QLatin1String("\\t");
            break;
        default:
            text += c;
        }
    }
    text += QLatin1Char('"');
    return text;
}

bool isSectionLine(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char('['));
}

// The key a "key=value" line sets, or an empty text for any other line.
QString keyOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return {};
    // The first equals sign divides the line: "a = b=c" sets the key a.
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : trimmed.left(equals).trimmed();
}

QStringList readLines(const QString& path) {
    if (!QFile::exists(path))
        return {};
    QStringList lines = QString::fromUtf8(store::readWholeFile(path)).split(QLatin1Char('\n'));
    // "a\n" splits into "a" and an empty text. Dropping the latter keeps each rewrite from adding
    // a blank line, and makes an empty file give no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// The lines of the section without the keys being set, and where the section ends.
qsizetype dropOldValues(QStringList& lines, qsizetype header,
                        const QList<QPair<QString, QString>>& values) {
    qsizetype end = header + 1;
    while (end < lines.size() && !isSectionLine(lines[end])) {
        const QString key = keyOf(lines[end]);
        // Keys are compared with case. An empty key among the values would match blank lines and
        // comments too, so callers must name every key.
        const bool set = std::any_of(values.begin(), values.end(),
                                     [&key](const auto& value) { return value.first == key; });
        // After a removal the next line moves to the same index, so end stays. Repeated entries of
        // a key all go.
        if (set)
            lines.removeAt(end);
        else
            ++end;
    }
    // Steps back over blank lines, so new entries land before the gap: with the header at 0, a
    // blank at 1 and the next section at 2, the result is 1.
    while (end > header + 1 && lines[end - 1].trimmed().isEmpty())
        --end;
    return end;
}

} // namespace

void writeIniValues(const QString& path, const QString& section,
                    const QList<QPair<QString, QString>>& values) {
    QStringList lines = readLines(path);
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    qsizetype at = 0;
    // The first matching header is used, and it must agree in case.
    while (at < lines.size() && lines[at].trimmed() != header)
        ++at;
    if (at == lines.size())
        at = -1;
    if (at < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(header);
        at = lines.size() - 1;
    }
    qsizetype end = dropOldValues(lines, at, values);
    // Moving end along keeps the entries in the order given.
    for (const auto& [key, value] : values)
        lines.insert(end++, key + QLatin1Char('=') + quoted(value));
    store::FileWriter::write(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                             QStringLiteral("The settings file"));
}

} // namespace kelvara::data
