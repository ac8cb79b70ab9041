/*
 * Decides which names belong to a journal and lists the ones a home holds now. The names are
 * relative to the home with forward slashes, and homePath turns one back into a file. inHome
 * filters what it finds through isJournalName, the same test a restore puts to the names in a
 * manifest, so a name that is backed up also passes there.
 */
#include "data/journalfiles.h"

#include "data/homefolder.h"
#include "data/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kelvara::data::journalfiles {

bool isJournalName(const QString& name) {
    // Neither a dot nor a slash fits the part before the extension, so dbf/../x.dbf does not
    // match.
    static const QRegularExpression table(QStringLiteral("^dbf/[A-Za-z0-9_-]+\\.(dbf|fpt|cdx)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression photo(QStringLiteral("^pictures/[A-Za-z0-9_-]+\\.(jpg|png)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return name == configName || table.match(name).hasMatch() || photo.match(name).hasMatch();
}

QStringList inHome(const HomeFolder& home) {
    QStringList names;
    if (QFileInfo(home.configFile()).isFile())
        names << configName;
    const QDir dbf(home.dataDir());
    const QStringList tables = dbf.entryList({"*.dbf", "*.fpt", "*.cdx"}, QDir::Files, QDir::Name);
    for (const QString& file : tables)
        if (isJournalName("dbf/" + file))
            names << "dbf/" + file;
    const QDir pictures(home.file(picturesFolder));
    for (const QString& file : pictures.entryList({"*.jpg", "*.png"}, QDir::Files, QDir::Name))
        if (isJournalName(picturesFolder + '/' + file))
            names << picturesFolder + '/' + file;
    return names;
}

QString homePath(const HomeFolder& home, const QString& name) {
    return name == configName ? home.configFile() : home.file(name);
}

int mostFiles() {
    constexpr int mostPhotos = 20000;
    return mostTableFiles() + mostPhotos;
}

int mostTableFiles() {
    // With ten schemas this gives 31.
    return int(allSchemas().size()) * 3 + 1;
}

bool isPhotoName(const QString& name) {
    return name.startsWith(picturesFolder + '/');
}

} // namespace kelvara::data::journalfiles
