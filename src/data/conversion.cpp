#include "data/conversion.h"

#include "data/backupfolder.h"
#include "data/conversionlog.h"
#include "data/database.h"
#include "data/recordcarrier.h"
#include "store/diskfile.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelvara::data {

using store::OpenMode;
using store::Table;

namespace {

QString inFolder(const QString& folder, const QString& file) {
    return QDir(folder).filePath(file);
}

// True when two files hold the same bytes (missing files count as equal to each other).
bool sameBytes(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (!first.exists() || !second.exists())
        return first.exists() == second.exists();
    // Only regular files are read; a FIFO would never answer.
    if (!store::DiskFile::notRegular(a).isEmpty() || !store::DiskFile::notRegular(b).isEmpty())
        return false;
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1 << 20;
    while (!first.atEnd())
        if (first.read(chunk) != second.read(chunk))
            return false;
    return true;
}

// The live table is still the copy that open took over from convert/ (a first start), so there
// is nothing of the hunter's to keep.
bool isUntouchedTakeOver(const QString& live, const QString& incoming) {
    return sameBytes(live, incoming) && sameBytes(store::tablepaths::sibling(live, "fpt"),
                                                  store::tablepaths::sibling(incoming, "fpt"));
}

QString changeListPath(BackupFolder& backup) {
    return inFolder(backup.path(), "conversion.txt");
}

int liveRecords(Table& table) {
    int count = 0;
    for (table.goTop(); !table.eof(); table.skip())
        ++count;
    return count;
}

} // namespace

const QList<ConversionRow>& conversionRows() {
    static const QList<ConversionRow> rows{
        {"Hunters", "hunters", false},    {"Preferences", "pref", false},
        {"Locations", "locations", true}, {"Styles", "styles", true},
        {"Weapons", "weapons", true},     {"Ammo", "ammo", true},
        {"Calls", "calls", true},         {"Game", "animals", true},
        {"Kelvara", "hunts", true},       {"General Notes", "notes", true},
        {"Gear List", "gearlist", true},
    };
    return rows;
}

bool conversionPending(const Database& db) {
    for (const char* table : {"hunts", "locations", "styles", "weapons", "ammo", "calls", "animals",
                              "notes", "gearlist"})
        if (QFileInfo::exists(inFolder(db.home().convertDir(), QString(table) + ".dbf")))
            return true;
    return false;
}

QString changedValuesNotice(const ConversionOutcome& outcome) {
    const QString count = outcome.changed == 1 ? QStringLiteral("1 value")
                                               : QStringLiteral("%1 values").arg(outcome.changed);
    return QStringLiteral("%1 could not be carried exactly into the new version's tables and "
                          "%2 changed to fit or left empty. %3 listed with the old text in:\n%4\n\n"
                          "The tables as they were before the conversion are kept in the same "
                          "folder.")
        .arg(count, outcome.changed == 1 ? "was" : "were",
             outcome.changed == 1 ? "It is" : "Each is",
             QDir::toNativeSeparators(outcome.changeList));
}

Conversion::Conversion(Database& db) : db_(db) {}

QString Conversion::liveTablePath(const QString& table) const {
    return db_.locate(table);
}

QList<int> Conversion::recordCounts() {
    QList<int> counts;
    for (const ConversionRow& row : conversionRows()) {
        if (db_.isOpen(row.table)) {
            counts.append(db_.table(row.table).recordCount());
            continue;
        }
        const QString path = liveTablePath(row.table);
        counts.append(path.isEmpty() ? 0 : Table::open(path)->recordCount());
    }
    return counts;
}

ConversionOutcome Conversion::run(ConversionListener& listener) {
    const QList<int> counts = recordCounts();
    BackupFolder backup(db_.home());
    ConversionLog log;
    for (int row = 0; row < conversionRows().size(); ++row) {
        listener.tableStarted(row);
        const QString& table = conversionRows()[row].table;
        const bool waiting = QFileInfo::exists(inFolder(db_.home().convertDir(), table + ".dbf"));
        const int count = waiting ? convertTable(row, listener, log, backup) : counts[row];
        if (!waiting)
            db_.close(table);
        listener.tableFinished(row, count);
    }
    ConversionOutcome outcome;
    outcome.changed = log.size();
    if (!log.isEmpty())
        outcome.changeList = changeListPath(backup);
    if (backup.exists())
        outcome.backupFolder = backup.path();
    return outcome;
}

// Keeps the live files of a table that its waiting new version's table is about to replace, with
// its memo and index files; returns the files kept.
QStringList Conversion::keepReplacedFiles(const QString& table, BackupFolder& backup) const {
    const QString incoming = inFolder(db_.home().convertDir(), table + ".dbf");
    const QString live = inFolder(db_.home().dataDir(), table + ".dbf");
    if (!QFileInfo::exists(live) || isUntouchedTakeOver(live, incoming))
        return {};
    QStringList files{live};
    files << store::tablepaths::existingMemoFiles(live);
    if (const QString tags = store::tablepaths::tagFile(live); QFileInfo::exists(tags))
        files << tags;
    for (const QString& file : files)
        backup.keep(file);
    return files;
}

int Conversion::convertTable(int row, ConversionListener& listener, ConversionLog& log,
                             BackupFolder& backup) {
    const ConversionRow& info = conversionRows()[row];
    const QString dataDir = db_.home().dataDir();
    const QString convertDir = db_.home().convertDir();
    const QString work = inFolder(dataDir, "newfile1.dbf");
    QDir().mkpath(dataDir);
    store::removeTableFiles(work);
    store::createEmptyTableLike(inFolder(convertDir, info.table + ".dbf"), work);

    db_.close(info.table);
    int carried = 0;
    const int changedBefore = log.size();
    {
        auto target = Table::open(work, OpenMode::Exclusive);
        const QString livePath = liveTablePath(info.table);
        if (!livePath.isEmpty()) {
            auto live = Table::open(livePath, OpenMode::Exclusive);
            // What a damaged table holds cannot be carried faithfully; it stays as it is.
            if (!live->damage().isEmpty())
                throw store::StoreError(QStringLiteral("%1. It was not converted: restore it from "
                                                       "a copy in the backup folder.")
                                            .arg(live->damage()));
            const bool hunts = info.table == "hunts";
            RecordCarrier carrier(info.table, *live, *target, log,
                                  hunts ? target->fieldIndex("qty") : -1);
            if (hunts)
                listener.huntsStarted(liveRecords(*live));
            for (live->goTop(); !live->eof(); live->skip()) {
                carrier.carry();
                listener.carried(row, ++carried);
                if (hunts)
                    listener.huntsProgress(carried);
            }
            carrier.finish();
            if (hunts)
                listener.huntsFinished();
        }
        target->flush();
    }
    // The list is complete on disk before the table it describes is replaced.
    if (log.size() > changedBefore)
        log.write(changeListPath(backup));
    // The old files are renamed away, never written again, so the backup may share them.
    const QStringList kept = keepReplacedFiles(info.table, backup);
    try {
        store::moveTableFiles(work, inFolder(dataDir, info.table + ".dbf"));
    } catch (const store::StoreError&) {
        for (const QString& file : kept)
            backup.unshare(file);
        throw;
    }
    QFile::remove(inFolder(convertDir, info.table + ".dbf"));
    QFile::remove(inFolder(convertDir, info.table + ".fpt"));
    return carried;
}

} // namespace kelvara::data
