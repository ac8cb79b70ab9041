#include "data/journalfiles.h"

#include "data/homefolder.h"
#include "data/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kelvara::data::journalfiles {

bool isJournalName(const QString& name) {
    static const QRegularExpression table(QStringLiteral("^dbf/[A-Za-z0-9_-]+\\.(dbf|fpt|cdx)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return name == configName || table.match(name).hasMatch();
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
    return names;
}

QString homePath(const HomeFolder& home, const QString& name) {
    return name == configName ? home.configFile() : home.file(name);
}

int mostFiles() {
    return int(allSchemas().size()) * 3 + 1;
}

} // namespace kelvara::data::journalfiles
