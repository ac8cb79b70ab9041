#include "data/conversion.h"

#include "data/backupfolder.h"
#include "data/conversionlog.h"
#include "data/database.h"
#include "data/markfile.h"
#include "data/recordcarrier.h"
#include "store/diskfile.h"
#include "store/filereplacement.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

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

// The mark that a converted table is about to replace the live one, beside the live one.
QString movingMark(const QString& live) {
    return live + ".kvconverted";
}

// What tells one file from any other: its device and inode, which a rename keeps, and for a file
// that stays where it is the time of its last change, which a new file under a reused inode lacks.
QByteArray identity(const QString& file, bool withChangeTime) {
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return {};
    QByteArray text = QByteArray::number(qulonglong(info.st_dev)) + ' ' +
                      QByteArray::number(qulonglong(info.st_ino));
    if (withChangeTime)
        text += ' ' + QByteArray::number(qlonglong(info.st_ctim.tv_sec)) + '.' +
                QByteArray::number(qlonglong(info.st_ctim.tv_nsec));
    return text;
}

// The mark's text: the converted file, and the new version's table it was converted for.
QByteArray movingText(const QString& converted, const QString& incoming) {
    return identity(converted, false) + '\n' + identity(incoming, true) + '\n';
}

// True when the converted table went into place before the conversion was cut short, so that
// only convert/ is left to clear. A mark whose table did not go into place goes.
bool movedBefore(const QString& live, const QString& incoming) {
    const QString mark = movingMark(live);
    if (!QFileInfo::exists(mark))
        return false;
    store::FileReplacement::finishInterrupted(live);
    QFile file(mark);
    const bool moved =
        file.open(QIODevice::ReadOnly) && file.readAll() == movingText(live, incoming);
    file.close();
    if (!moved)
        removeMarkFile(mark);
    return moved;
}

void removeFrom(const QString& file) {
    if (QFileInfo::exists(file) && !QFile::remove(file))
        throw store::StoreError(
            QStringLiteral("The new version's table %1 could not be removed once converted.")
                .arg(QDir::toNativeSeparators(file)));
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
        {"Kelvara", "hunts", true},       {"Conditions", "conditions", true},
        {"General Notes", "notes", true}, {"Gear List", "gearlist", true},
    };
    return rows;
}

bool conversionPending(const Database& db) {
    for (const char* table : {"hunts", "conditions", "locations", "styles", "weapons", "ammo",
                              "calls", "animals", "notes", "gearlist"})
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
    // The table file comes last: a conversion cut short before it leaves no table in the folder
    // without its memo.
    QStringList files = store::tablepaths::existingMemoFiles(live);
    if (const QString tags = store::tablepaths::tagFile(live); QFileInfo::exists(tags))
        files << tags;
    files << live;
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
    const QString live = inFolder(dataDir, info.table + ".dbf");
    const QString incoming = inFolder(convertDir, info.table + ".dbf");
    if (movedBefore(live, incoming)) {
        db_.close(info.table);
        auto table = Table::open(live, OpenMode::Exclusive);
        const int count = liveRecords(*table);
        table.reset();
        clearConverted(info.table);
        return count;
    }
    QDir().mkpath(dataDir);
    store::removeTableFiles(work);
    store::createEmptyTableLike(incoming, work);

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
    // From the mark on, a start that finds the converted table in place only clears convert/: a
    // second conversion would keep the converted table as the hunter's old one.
    writeMarkFile(movingMark(live), movingText(work, incoming));
    try {
        store::moveTableFiles(work, live);
    } catch (const store::StoreError&) {
        removeMarkFile(movingMark(live));
        for (const QString& file : kept)
            backup.unshare(file);
        throw;
    }
    clearConverted(info.table);
    return carried;
}

void Conversion::clearConverted(const QString& table) const {
    removeFrom(inFolder(db_.home().convertDir(), table + ".dbf"));
    removeFrom(inFolder(db_.home().convertDir(), table + ".fpt"));
    store::syncFolderOf(inFolder(db_.home().convertDir(), table + ".dbf"));
    removeMarkFile(movingMark(inFolder(db_.home().dataDir(), table + ".dbf")));
}

} // namespace kelvara::data
