#include "data/database.h"

#include "data/appvars.h"
#include "data/schema.h"
#include "data/waitmessages.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFileInfo>

namespace kelvara::data {

using store::OpenMode;
using store::Table;

namespace {

struct IndexJob {
    int number;
    const char* table;
    const char* message;
};

const IndexJob indexJobs[] = {
    {1, "hunters", "Building Hunter Index, please wait..."},
    {2, "locations", "Building Locations Index, please wait..."},
    {3, "styles", "Building Styles Index, please wait..."},
    {4, "weapons", "Building Weapons Index, please wait..."},
    {5, "ammo", "Building Ammo Index, please wait..."},
    {6, "calls", "Building Calls Index, please wait..."},
    {7, "animals", "Building Animal Index, please wait..."},
    {10, "hunts", "Building Kelvara Index, please wait..."},
    {11, "notes", "Building Notes Index, please wait..."},
    {12, "gearlist", "Building Gearlist Index, please wait..."},
};

QString dbfName(const QString& table) {
    return table + ".dbf";
}

} // namespace

Database::Database(const HomeFolder& home) : home_(home) {}

Database::~Database() = default;

QString Database::locate(const QString& table) const {
    for (const QString& folder : home_.searchPath()) {
        const QString path = QDir(folder).filePath(dbfName(table));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

bool Database::existsOnPath(const QString& fileName) const {
    for (const QString& folder : home_.searchPath())
        if (QFileInfo::exists(QDir(folder).filePath(fileName)))
            return true;
    return false;
}

void Database::closeAll() {
    open_.clear();
}

void Database::close(const QString& table) {
    open_.erase(table);
}

bool Database::isOpen(const QString& table) const {
    return open_.count(table) > 0;
}

Table& Database::table(const QString& table) const {
    const auto it = open_.find(table);
    if (it == open_.end())
        throw store::StoreError(QStringLiteral("The table %1 is not open: its file %2 was not "
                                               "found in %3.")
                                    .arg(table, dbfName(table), home_.dataDir()));
    return *it->second;
}

Table& Database::openByName(const QString& table, OpenMode mode) {
    if (isOpen(table))
        return *open_[table];
    const QString path = locate(table);
    if (path.isEmpty())
        throw store::StoreError(QStringLiteral("The table file %1 was not found in %2.")
                                    .arg(dbfName(table), home_.dataDir()));
    auto& slot = open_[table];
    slot = Table::open(path, mode);
    return *slot;
}

void Database::ensureTable(const QString& table) {
    if (!locate(table).isEmpty())
        return;
    QDir().mkpath(home_.dataDir());
    Table::create(QDir(home_.dataDir()).filePath(dbfName(table)), schemaOf(table).fields);
}

void Database::takeOver(const QString& table, bool withMemo) const {
    const QString source = QDir(home_.convertDir()).filePath(dbfName(table));
    if (!QFileInfo::exists(source))
        return;
    QDir().mkpath(home_.dataDir());
    const QString target = QDir(home_.dataDir()).filePath(dbfName(table));
    store::copyTableFiles(source, target);
    if (!withMemo)
        QFile::remove(QDir(home_.dataDir()).filePath(table + ".fpt"));
}

void Database::openFromDbf(const QString& table, OpenMode mode) {
    const QString path = QDir(home_.dataDir()).filePath(dbfName(table));
    if (!QFileInfo::exists(path))
        takeOver(table, schemaOf(table).hasMemo());
    if (QFileInfo::exists(path))
        open_[table] = Table::open(path, mode);
}

QStringList Database::damagedTables() const {
    QStringList damaged;
    for (const auto& [name, table] : open_)
        if (table && !table->damage().isEmpty())
            damaged.append(table->damage());
    return damaged;
}

void Database::open() {
    closeAll();
    openFromDbf("hunts", OpenMode::Exclusive);
    openFromDbf("hunters", OpenMode::Exclusive);
    for (const char* table : {"animals", "weapons", "calls", "styles", "ammo", "locations"})
        openFromDbf(table, OpenMode::Shared);
    if (locate("pref").isEmpty())
        takeOver("pref", false);
    openFromDbf("notes", OpenMode::Shared);
    if (!QFileInfo::exists(QDir(home_.dataDir()).filePath(dbfName("gearlist"))))
        takeOver("gearlist", true);
}

QString Database::tableOfSwitch(int number) {
    for (const auto& job : indexJobs)
        if (job.number == number)
            return job.table;
    return {};
}

int Database::buildIndex(const QString& table) {
    close(table);
    const QString path = locate(table);
    if (path.isEmpty())
        return -1;
    auto file = Table::open(path, OpenMode::Exclusive);
    file->dropTags();
    file->pack();
    file->setTags(schemaOf(table).tags);
    file->flush();
    return file->recordCount();
}

void Database::ndxfiles(const IndexSwitches& switches, bool silent, AppVars& vars,
                        WaitMessages* wait) {
    for (const auto& job : indexJobs) {
        if (switches[job.number] != 1)
            continue;
        if (!silent && wait)
            wait->show(job.message);
        const int count = buildIndex(job.table);
        if (count >= 0) {
            vars.mrecs[job.number] = count;
            vars.mcheck[job.number] = true;
        }
        if (!silent && wait)
            wait->clear();
    }
}

void Database::ndxfilesAll(bool silent, AppVars& vars, WaitMessages* wait) {
    IndexSwitches all;
    all.fill(1);
    ndxfiles(all, silent, vars, wait);
}

} // namespace kelvara::data
