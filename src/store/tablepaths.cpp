/*
 * Derives the names of a table's companion files from its own path, then looks for them on disk
 * whatever their case.
 */
#include "store/tablepaths.h"

#include <QDir>
#include <QFileInfo>

namespace kelvara::store::tablepaths {

QString sibling(const QString& dbf, const QString& extension) {
    const QFileInfo info(dbf);
    const QString suffix = info.suffix();
    // A suffix without letters, such as "001", equals both its forms and does not count as upper
    // case; neither does a mixed "Dbf".
    const bool upper =
        !suffix.isEmpty() && suffix == suffix.toUpper() && suffix != suffix.toLower();
    const QString ext = upper ? extension.toUpper() : extension.toLower();
    if (suffix.isEmpty())
        return dbf + '.' + ext;
    return dbf.left(dbf.size() - suffix.size()) + ext;
}

QString existingSibling(const QString& dbf, const QString& extension) {
    const QString exact = sibling(dbf, extension);
    if (QFileInfo::exists(exact))
        return exact;
    const QFileInfo info(exact);
    const QDir dir = info.dir();
    // The name acts as a wildcard filter here, so a * or ? in it could match other files; the
    // comparison below keeps only the same name.
    const QStringList found = dir.entryList({info.fileName()}, QDir::Files | QDir::Hidden);
    for (const QString& name : found)
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return exact;
}

QStringList existingMemoFiles(const QString& dbf) {
    QStringList files;
    // A table can have both files on disk, and then both are listed.
    for (const QString& ext : {QStringLiteral("fpt"), QStringLiteral("dbt")}) {
        const QString path = existingSibling(dbf, ext);
        if (QFileInfo::exists(path))
            files << path;
    }
    return files;
}

QString tagFile(const QString& dbf) {
    return existingSibling(dbf, QStringLiteral("cdx"));
}

} // namespace kelvara::store::tablepaths
