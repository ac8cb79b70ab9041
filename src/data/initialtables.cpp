/*
 * Creates the starting tables from the layouts and the seed rows built into the program, and can
 * carry them on into an indexed dbf/. The set is completed in a work folder and only then moved to
 * convert/, so tables and configuration must both be written before putInPlace().
 * takeOverInstallation() continues from there through Database, Conversion and the index build, in
 * that order.
 */
#include "data/initialtables.h"

#include "data/appvars.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "data/recordkey.h"
#include "data/schema.h"
#include "store/diskfile.h"
#include "store/filewriter.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        // Empty parts are kept, so "t||g|n" still has four parts, the second being the empty key.
        // A name cannot contain the separator, as a fifth part is refused.
        const QStringList parts = line.split('|');
        if (parts.size() != 4)
            throw store::StoreError("A built-in seed row is malformed: " + line);
        rows[parts[0]].append({parts[1], parts[2], parts[3]});
    }
    return rows;
}

void writeConfig(const QString& folder) {
    QFile source(":/data/config.fpw");
    const QString path = QDir(folder).filePath("config.fpw");
    if (!source.open(QIODevice::ReadOnly))
        throw store::StoreError("The built-in configuration file cannot be read: " +
                                source.errorString());
    store::FileWriter::write(path, source.readAll(),
                             QStringLiteral("The initial configuration file"));
}

void writeTables(const QString& folder) {
    const auto rows = seedRows();
    for (const TableSchema& schema : allSchemas()) {
        if (schema.name == "textfile")
            continue;
        // Created without tags; Database::buildIndex() gives them to the tables it handles later.
        auto table =
            store::Table::create(QDir(folder).filePath(schema.name + ".dbf"), schema.fields);
        // The schema's name must equal the first part of the seed line exactly; rows under another
        // name are never written.
        const auto seeded = rows.find(schema.name);
        if (seeded != rows.end())
            for (const SeedRow& row : seeded->second)
                store::RecordEdit::newRecord(*table)
                    .replace("rkey", row.key.isEmpty() ? newRecordKey() : row.key)
                    .replace("id", row.group)
                    .replace("name", row.name)
                    .commit();
        table->flush();
    }
}

// The folder the set is written into before it becomes convert/ in one rename; what a killed
// start left there is thrown away.
QString freshWorkFolder(const HomeFolder& home) {
    // Lies in the same home as convert/, so that the move can be a plain rename.
    const QString folder = home.file("convert.partial");
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        throw store::StoreError("Cannot make the folder " + QDir::toNativeSeparators(folder));
    return folder;
}

// Renames the written set to convert/ in one step. A convert/ that exists already (an
// installation written over an older one) takes the files one by one instead.
void putInPlace(const QString& work, const QString& convert) {
    if (!QFileInfo::exists(convert)) {
        store::renameFile(work, convert);
    } else {
        // The names are listed before the first rename, so moving files out does not disturb the
        // loop. Files in convert/ whose names are not in the set stay there.
        for (const QString& name : QDir(work).entryList(QDir::Files))
            store::renameFile(QDir(work).filePath(name), QDir(convert).filePath(name));
        QDir(work).removeRecursively();
    }
    store::syncFolderOf(convert);
}

} // namespace

bool isNewHome(const HomeFolder& home) {
    // convert/ alone already means the home is not new: its tables are waiting to be taken over.
    return !QFileInfo::exists(home.dataDir()) && !QFileInfo::exists(home.convertDir());
}

void writeInitialTables(const HomeFolder& home) {
    const QString work = freshWorkFolder(home);
    writeTables(work);
    writeConfig(work);
    putInPlace(work, home.convertDir());
}

void takeOverInstallation(const HomeFolder& home) {
    writeInitialTables(home);
    Database db(home);
    db.open();
    ConversionListener silent;
    Conversion(db).run(silent);
    // The index build opens its tables exclusively, so the handles from open() are given up first.
    db.closeAll();
    // Needed only for the call: the counts set in it are dropped on return.
    AppVars vars;
    db.ndxfilesAll(true, vars);
}

} // namespace kelvara::data
