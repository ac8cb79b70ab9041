#include "data/configfile.h"

#include "store/codepage.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError("read", path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError("read", path, file.errorString());
    QList<QByteArray> raw = bytes.split('\n');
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
        if (!encoded)
            throw fileError("write", path, "a line holds a character the Windows code page lacks");
        bytes += *encoded + "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw fileError("write", path, file.errorString());
}

} // namespace kelvara::data
