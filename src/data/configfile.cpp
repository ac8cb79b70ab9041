/*
 * Turns a configuration file into a list of decoded lines and back, going through one code page
 * both ways.
 */
#include "data/configfile.h"

#include "store/codepage.h"
#include "store/diskfile.h"
#include "store/filewriter.h"
#include "store/storeerror.h"

#include <QDir>

namespace kelvara::data {

namespace {

const store::CodePage& codePage() {
    return store::CodePage::windows1252();
}

store::StoreError fileError(const QString& what, const QString& path, const QString& reason) {
    return store::StoreError(
        QStringLiteral("Cannot %1 %2: %3").arg(what, QDir::toNativeSeparators(path), reason));
}

} // namespace

QStringList readConfigLines(const QString& path) {
    QList<QByteArray> raw = store::readWholeFile(path).split('\n');
    // A final line end leaves an empty last piece: "A\nB\n" splits into "A", "B" and "". Only that
    // one goes, so blank lines before it stay.
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    QStringList lines;
    lines.reserve(raw.size());
    for (QByteArray& line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(codePage().decode(line));
    }
    return lines;
}

void writeConfigLines(const QString& path, const QStringList& lines, int width) {
    QByteArray bytes;
    for (const QString& line : lines) {
        const auto encoded = codePage().encode(line.leftJustified(width));
        // Every line is encoded before the file is written, so a character that does not fit
        // leaves the old file as it was.
        if (!encoded)
            throw fileError("write", path, "a line holds a character the Windows code page lacks");
        bytes += *encoded + "\r\n";
    }
    store::FileWriter::write(path, bytes);
}

} // namespace kelvara::data
