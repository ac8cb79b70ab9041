/*
 * Reads and writes whole files for tests and supplies a six-field layout. Neither file helper
 * reports a failed open, so a missing file reads the same as an empty one.
 */
#include "storefixture.h"

#include <QFile>

namespace kelvara::test {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate drops the old content, so a shorter write leaves no old tail.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

store::FieldList everyWrittenType() {
    using store::FieldType;
    return {
        {"name", FieldType::Character, 12, 0}, {"qty", FieldType::Numeric, 5, 0},
        {"ngps", FieldType::Numeric, 12, 6},   {"born", FieldType::Date, 8, 0},
        {"ok", FieldType::Logical, 1, 0},      {"notes", FieldType::Memo, 4, 0},
    };
}

} // namespace kelvara::test
