#include "data/initialtables.h"

#include "data/appvars.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "data/recordkey.h"
#include "data/schema.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <map>

namespace kelvara::data {

namespace {

struct SeedRow {
    QString key;
    QString group;
    QString name;
};

// Seed rows by table, in file order: "table|key|group|name", key empty for a new key.
std::map<QString, QList<SeedRow>> seedRows() {
    QFile file(":/data/seedrows.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw store::StoreError("The built-in seed rows cannot be read.");
    std::map<QString, QList<SeedRow>> rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        const QStringList parts = line.split('|');
        if (parts.size() != 4)
            throw store::StoreError("A built-in seed row is malformed: " + line);
        rows[parts[0]].append({parts[1], parts[2], parts[3]});
    }
    return rows;
}

void writeConfig(const HomeFolder& home) {
    QFile source(":/data/config.fpw");
    QSaveFile target(QDir(home.convertDir()).filePath("config.fpw"));
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
        target.write(source.readAll()) < 0 || !target.commit())
        throw store::StoreError("Cannot write the initial configuration file into " +
                                QDir::toNativeSeparators(home.convertDir()));
}

} // namespace

bool isNewHome(const HomeFolder& home) {
    return !QFileInfo::exists(home.dataDir()) && !QFileInfo::exists(home.convertDir());
}

void writeInitialTables(const HomeFolder& home) {
    QDir().mkpath(home.convertDir());
    const auto rows = seedRows();
    for (const TableSchema& schema : allSchemas()) {
        if (schema.name == "textfile")
            continue;
        auto table = store::Table::create(QDir(home.convertDir()).filePath(schema.name + ".dbf"),
                                          schema.fields);
        const auto seeded = rows.find(schema.name);
        if (seeded == rows.end())
            continue;
        for (const SeedRow& row : seeded->second) {
            store::RecordEdit::newRecord(*table)
                .replace("rkey", row.key.isEmpty() ? newRecordKey() : row.key)
                .replace("id", row.group)
                .replace("name", row.name)
                .commit();
        }
        table->flush();
    }
    writeConfig(home);
}

void takeOverInstallation(const HomeFolder& home) {
    writeInitialTables(home);
    Database db(home);
    db.open();
    ConversionListener silent;
    Conversion(db).run(silent);
    db.closeAll();
    AppVars vars;
    db.ndxfilesAll(true, vars);
}

} // namespace kelvara::data
