/*
 * Finds table files by bare name, puts missing ones into dbf/, keeps opened tables in a map and
 * packs and re-tags tables on request. Lookups follow the home's search path, while new or
 * taken-over files go into dbf/ alone. open() runs provide() for its tables and fills open_, from
 * which table() and openByName() hand out references. The index build works on exclusive handles
 * of its own: it closes a table's entry in open_ first and does not reopen it, so a caller that
 * goes on working with the table must open it again.
 */
#include "data/database.h"

#include "data/appvars.h"
#include "data/backupfolder.h"
#include "data/keyset.h"
#include "data/schema.h"
#include "data/waitmessages.h"
#include "store/diskfile.h"
#include "store/filereplacement.h"
#include "store/storeerror.h"
#include "store/tablepaths.h"
#include "store/tagfile.h"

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

// The journal's switch builds the conditions table with the hunts it belongs to.
constexpr int journalSwitch = 10;

// The number is the index into the switches and into mrecs and mcheck, while the order of the rows
// is the order of the build.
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
    // The order of the folders decides between tables of the same name: one in dbf/ hides one in a
    // PATH folder, because searchPath() lists dbf/ first.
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

namespace {

// Tags are compared by position, so the same two tags in swapped order do not match. Names may
// differ in case. Only the expression found is trimmed, so the wanted one must itself be free of
// outer blanks to match.
bool sameTags(const store::TagList& found, const store::TagList& wanted) {
    if (found.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < found.size(); ++i)
        if (found[i].name.compare(wanted[i].name, Qt::CaseInsensitive) != 0 ||
            found[i].expression.trimmed() != wanted[i].expression)
            return false;
    return true;
}

} // namespace

bool Database::hasOwnIndex(const QString& table) const {
    const QString dbf = locate(table);
    if (dbf.isEmpty())
        return false;
    const QString tags = store::tablepaths::tagFile(dbf);
    const QFileInfo info(tags);
    // isFile() follows a link to its target, so a linked tag list needs the second test to be
    // turned down.
    if (!info.isFile() || info.isSymLink())
        return false;
    // A tag file that cannot be read gives the same answer as a missing one, so callers get false
    // here instead of an exception.
    try {
        const store::tagfile::Contents contents = store::tagfile::read(tags);
        return !contents.foreign && contents.damage.isEmpty() &&
               sameTags(contents.tags, schemaOf(table).tags);
    } catch (const store::StoreError&) {
        return false;
    }
}

// Destroys the Table objects, so references that table() or openByName() returned earlier must not
// be used afterwards. The same holds for close() with its one table.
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
    // The mode counts only for a table that is not open yet: asking for Exclusive returns a table
    // already opened Shared as it is.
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
    BackupFolder backup(home_);
    if (locate(table).isEmpty())
        createFromLayout(table, backup);
}

QString Database::dataFile(const QString& table) const {
    return QDir(home_.dataDir()).filePath(dbfName(table));
}

// Memo and tag files that a missing .dbf left in dbf/ belong to no table any more: they go into
// the backup folder, so that a new table never meets another table's memo text or tags.
void Database::setAsideLeftovers(const QString& table, BackupFolder& backup) const {
    // Must run only while dbf/ has no .dbf of this name, which the callers have checked. With a
    // .dbf present it would take the memo text and tags away from a table in use.
    const QString dbf = dataFile(table);
    QStringList leftovers = store::tablepaths::existingMemoFiles(dbf);
    if (const QString tags = store::tablepaths::tagFile(dbf); QFileInfo::exists(tags))
        leftovers << tags;
    for (const QString& file : leftovers)
        backup.moveIn(file);
}

void Database::createFromLayout(const QString& table, BackupFolder& backup) const {
    QDir().mkpath(home_.dataDir());
    // Comes before the new table is created, because its memo and tag files take the names the
    // leftovers still occupy.
    setAsideLeftovers(table, backup);
    const TableSchema& schema = schemaOf(table);
    Table::create(dataFile(table), schema.fields, schema.tags);
}

void Database::takeOver(const QString& table, BackupFolder& backup) const {
    QDir().mkpath(home_.dataDir());
    setAsideLeftovers(table, backup);
    store::copyTableFiles(QDir(home_.convertDir()).filePath(dbfName(table)), dataFile(table));
    // A .fpt that came along with the copy has no use when the layout has no memo field, so it
    // does not stay in dbf/.
    if (!schemaOf(table).hasMemo())
        store::removeFile(QDir(home_.dataDir()).filePath(table + ".fpt"));
}

// Gives dbf/ a table it lacks: the copy waiting in convert/, or, when the table exists nowhere on
// the search path either, an empty one made from its layout with its tags. searchPathFirst: a
// table found anywhere on the search path is not taken over (pref).
void Database::provide(const QString& table, bool searchPathFirst, BackupFolder& backup) const {
    const QString path = dataFile(table);
    // Settles a replacement that was cut short before looking for the file, so that the test below
    // judges the final state of dbf/.
    store::FileReplacement::finishInterrupted(path);
    if (QFileInfo::exists(path) || (searchPathFirst && !locate(table).isEmpty()))
        return;
    // A table that lies only in a PATH folder is still taken over when convert/ has a copy, unless
    // searchPathFirst is set. Without such a copy neither branch runs and dbf/ stays without the
    // table.
    if (QFileInfo::exists(QDir(home_.convertDir()).filePath(dbfName(table))))
        takeOver(table, backup);
    else if (locate(table).isEmpty())
        createFromLayout(table, backup);
}

void Database::openFromDbf(const QString& table, OpenMode mode, BackupFolder& backup) {
    provide(table, false, backup);
    // Opens nothing but the file in dbf/. A table that provide() left in a PATH folder is not
    // opened here, and table() throws for it until openByName() has opened it.
    if (QFileInfo::exists(dataFile(table)))
        open_[table] = Table::open(dataFile(table), mode);
}

QStringList Database::damagedTables() const {
    QStringList damaged;
    for (const auto& [name, table] : open_)
        if (table && !table->damage().isEmpty())
            damaged.append(table->damage());
    return damaged;
}

void Database::open() {
    // Lets go of the tables still held, some of them exclusively, before the same files are opened
    // again.
    closeAll();
    BackupFolder backup(home_);
    openFromDbf("hunts", OpenMode::Exclusive, backup);
    openFromDbf("conditions", OpenMode::Exclusive, backup);
    openFromDbf("hunters", OpenMode::Exclusive, backup);
    for (const char* table : {"animals", "weapons", "calls", "styles", "ammo", "locations"})
        openFromDbf(table, OpenMode::Shared, backup);
    // With true, a pref in a PATH folder is enough and the copy in convert/ is left alone;
    // gearlist below is taken over even then.
    provide("pref", true, backup);
    openFromDbf("notes", OpenMode::Shared, backup);
    provide("gearlist", false, backup);
}

QString Database::tableOfSwitch(int number) {
    for (const auto& job : indexJobs)
        if (job.number == number)
            return job.table;
    return {};
}

// Marks deleted the conditions records whose huntkey names no live hunts record, so that the
// pack that follows takes them out.
void Database::dropOrphanedConditions() {
    const QString path = locate("conditions");
    // A missing hunts table must end the work here: treated as an empty set of keys, it would make
    // every conditions record an orphan.
    if (path.isEmpty() || locate("hunts").isEmpty())
        return;
    // The huntkeys of the live hunts records, hunts closed again before conditions opens.
    const KeySet live = [&] {
        // ndxfiles() calls this right after buildIndex() on hunts, which throws for a damaged
        // table, so the keys come from a table that has passed that test.
        auto hunts = Table::open(locate("hunts"), OpenMode::Exclusive);
        return KeySet(*hunts, hunts->fieldIndex("huntkey"));
    }();
    auto conditions = Table::open(path, OpenMode::Exclusive);
    if (!conditions->damage().isEmpty())
        throw store::StoreError(conditions->damage());
    const int field = conditions->fieldIndex("huntkey");
    // Record numbers are gathered first and marked in one call, so the walk through the table is
    // over before any record changes. Without orphans nothing is written.
    QList<int> orphans;
    for (conditions->goTop(); !conditions->eof(); conditions->skip())
        if (!live.contains(*conditions, field))
            orphans.append(conditions->recNo());
    if (!orphans.isEmpty()) {
        conditions->deleteRecords(orphans);
        conditions->flush();
    }
}

int Database::buildIndex(const QString& table) {
    // An entry kept in open_ would stand in the way of the exclusive open below.
    close(table);
    const QString path = locate(table);
    if (path.isEmpty())
        return -1;
    // The handle is local, so the table is closed again on return and also when an exception
    // leaves the method.
    auto file = Table::open(path, OpenMode::Exclusive);
    // A damaged table is left exactly as it is, its tag list too.
    if (!file->damage().isEmpty())
        throw store::StoreError(file->damage());
    // Packing rewrites both files: only worth it when it removes something. Orders are built
    // from the records when used, so tags that are already the table's need no rewrite either.
    if (file->needsPack())
        file->pack();
    const store::TagList& tags = schemaOf(table).tags;
    if (file->tags() != tags)
        file->setTags(tags);
    return file->recordCount();
}

void Database::ndxfiles(const IndexSwitches& switches, bool silent, AppVars& vars,
                        WaitMessages* wait) {
    for (const auto& job : indexJobs) {
        // Only the value 1 builds; any other number, not just 0, leaves the table and its counters
        // alone.
        if (switches[job.number] != 1)
            continue;
        if (!silent && wait)
            wait->show(job.message);
        const int count = buildIndex(job.table);
        if (job.number == journalSwitch) {
            // dropOrphanedConditions() opens conditions exclusively itself, so the kept handle has
            // to go first. buildIndex() has already closed hunts. The second buildIndex() must
            // follow the marking, since its pack is what removes the orphans.
            close("conditions");
            dropOrphanedConditions();
            buildIndex("conditions");
        }
        // A missing table keeps its earlier mrecs and mcheck. For switch 10 the number is that of
        // hunts alone: 40 records with 3 marked deleted are packed to 37, so mrecs[10] becomes 37,
        // and the count for conditions is not kept.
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
    // This also sets 0, 8 and 9, which have no row in indexJobs and so are not looked at.
    all.fill(1);
    ndxfiles(all, silent, vars, wait);
}

} // namespace kelvara::data
