#pragma once

#include "data/homefolder.h"
#include "store/table.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>

namespace kelvara::data {

struct AppVars;
class BackupFolder;
class WaitMessages;

// Switches of the index build, by switch number 1 to 12 (index 0 unused); 1 builds that table.
using IndexSwitches = std::array<int, 13>;

// The journal's tables in one home folder: finding them by bare name, opening the ones that stay
// open while the program runs, taking over missing tables from convert/, and the index build.
class Database {
public:
    explicit Database(const HomeFolder& home);
    ~Database();

    const HomeFolder& home() const { return home_; }

    // The .dbf of a bare table name: the first folder of the search path that holds it; empty when
    // none does.
    QString locate(const QString& table) const;
    // True when a bare file name ("hunts.cdx") exists in a folder of the search path.
    bool existsOnPath(const QString& fileName) const;

    // True when the table's tag list (the .cdx beside the .dbf the search path finds) is a regular
    // file of ours holding exactly the table's tags in their order. A missing table, a missing,
    // empty, foreign, damaged or linked tag list, or another table's tags count as no index.
    bool hasOwnIndex(const QString& table) const;

    // Closes everything, takes over tables missing from dbf/ out of convert/, and opens the tables
    // that stay open: hunts, conditions and hunters exclusively, animals, weapons, calls, styles,
    // ammo, locations and notes shared. pref and gearlist are only taken over. A table that exists
    // nowhere is made empty from its layout with its tags. Nothing that exists in dbf/ is
    // overwritten: memo and tag files of a missing table are moved into a backup folder first.
    void open();
    void closeAll();
    void close(const QString& table);

    bool isOpen(const QString& table) const;
    // What is wrong with each open table that is damaged (and so open for reading only).
    QStringList damagedTables() const;
    // An open table; throws StoreError when it is not open.
    store::Table& table(const QString& table) const;
    // Opens a table that windows open and close themselves (pref, gearlist, textfile) and keeps it
    // open under its name until close(). Returns the already open table when it is.
    store::Table& openByName(const QString& table, store::OpenMode mode = store::OpenMode::Shared);

    // Creates an empty table from its layout, with its tags, in dbf/ when the name is found
    // nowhere on the path.
    void ensureTable(const QString& table);

    // The index build: for each switch set to 1 (in the order 1..7, 10, 11, 12) opens the table
    // exclusively, packs it when a record is marked deleted, gives it its tags in their fixed
    // order when it lacks them (an unchanged tag list is not rewritten), sets
    // mcheck[n] and mrecs[n], and closes it. A table that does not exist is skipped. Switches 8
    // and 9 build nothing. Switch 10 builds the conditions table after hunts, first dropping
    // the conditions records whose huntkey names no live hunt. Wait messages are shown unless
    // silent.
    void ndxfiles(const IndexSwitches& switches, bool silent, AppVars& vars,
                  WaitMessages* wait = nullptr);
    // The index build with every switch on.
    void ndxfilesAll(bool silent, AppVars& vars, WaitMessages* wait = nullptr);

    // Tables the index build knows, by switch number (empty text for 8, 9 and out of range).
    static QString tableOfSwitch(int number);

private:
    QString dataFile(const QString& table) const;
    void setAsideLeftovers(const QString& table, BackupFolder& backup) const;
    void createFromLayout(const QString& table, BackupFolder& backup) const;
    void takeOver(const QString& table, BackupFolder& backup) const;
    void provide(const QString& table, bool searchPathFirst, BackupFolder& backup) const;
    void openFromDbf(const QString& table, store::OpenMode mode, BackupFolder& backup);
    void dropOrphanedConditions();
    // The record count after packing, or -1 when the table does not exist.
    int buildIndex(const QString& table);

    HomeFolder home_;
    std::map<QString, std::unique_ptr<store::Table>> open_;
};

} // namespace kelvara::data
