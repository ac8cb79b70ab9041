/*
 * Creates, copies, moves and deletes a table as a set of files: the .dbf, its memo files and its
 * tag file. Each operation first settles an interrupted replacement, then throws if the table it
 * is about to overwrite or remove is in use, and only then changes files. Replacing and copying
 * share installCopy(), which stages full copies and puts them in place through one
 * FileReplacement. Moving hands the files themselves to that class, while creating and deleting
 * work on the target directly.
 */
#include "store/diskfile.h"
#include "store/filereplacement.h"
#include "store/markjournal.h"
#include "store/memostore.h"
#include "store/recordfile.h"
#include "store/recordjournal.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablepaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace kelvara::store {

namespace {

// Upper bound on what stageCopy() holds in memory at once, whatever the size of the file.
constexpr std::int64_t copyChunk = 4 * 1024 * 1024;

// A path without a file passes, so this can be called for a target that does not exist yet.
void requireClosed(const QString& dbf) {
    if (!QFileInfo::exists(dbf))
        return;
    DiskFile file(dbf, DiskFile::Access::ReadOnly);
    if (!file.tryLock(true))
        throw StoreError(
            QStringLiteral("The table %1 is in use by another program or window").arg(dbf));
}

// Copies a file to the staged name of its target and flushes the copy.
QString stageCopy(const QString& from, const QString& target) {
    const QString staged = FileReplacement::stagedPath(target);
    const DiskFile in(from, DiskFile::Access::ReadOnly);
    DiskFile out(staged, DiskFile::Access::CreateNew);
    const std::int64_t size = in.size();
    // A file of 10 MiB is written in pieces at 0, 4 and 8 MiB, the last one 2 MiB long. The size
    // is taken once before the loop, and an empty read ends the copy early.
    for (std::int64_t at = 0; at < size; at += copyChunk) {
        const QByteArray chunk = in.read(at, copyChunk);
        if (chunk.isEmpty())
            break;
        out.write(at, chunk);
    }
    // The data has to be on disk before the staged name is renamed over the target; otherwise a
    // power cut could leave the final name on incomplete contents.
    out.sync();
    return staged;
}

// Copies the records and memos of source over target; the source's tag file is not copied. With
// dropTags the target's own tag file goes in the same commit.
void installCopy(const QString& source, const QString& target, bool dropTags) {
    FileReplacement::finishInterrupted(source);
    FileReplacement::finishInterrupted(target);
    MarkJournal::finishInterrupted(source);
    if (!QFileInfo(source).isFile())
        throw StoreError(QStringLiteral("The table %1 does not exist").arg(source));
    requireClosed(source);
    requireClosed(target);
    FileReplacement replacement(target);
    replacement.rename(stageCopy(source, target), target);
    // Names without folders are enough, since the memo targets lie beside the table. A target memo
    // named here is overwritten by its rename and must not be removed as well. Example: a source
    // with only a .dbt, put over a target with only an .fpt, brings in the .dbt and removes the
    // .fpt.
    QSet<QString> memoTargets;
    for (const QString& memo : tablepaths::existingMemoFiles(source)) {
        const QString memoTarget = tablepaths::sibling(target, QFileInfo(memo).suffix());
        replacement.rename(stageCopy(memo, memoTarget), memoTarget);
        memoTargets.insert(QFileInfo(memoTarget).fileName());
    }
    for (const QString& old : tablepaths::existingMemoFiles(target))
        if (!memoTargets.contains(QFileInfo(old).fileName()))
            replacement.remove(old);
    const QString tags = tablepaths::tagFile(target);
    if (dropTags && QFileInfo::exists(tags))
        replacement.remove(tags);
    replacement.commit();
    // The target's journals belong to the records just replaced. They go only after the commit, so
    // an exception before this point leaves the old table with its journals.
    MarkJournal::discard(target);
    RecordJournal::discard(target);
}

} // namespace

void moveTableFiles(const QString& sourceDbf, const QString& targetDbf) {
    FileReplacement::finishInterrupted(sourceDbf);
    FileReplacement::finishInterrupted(targetDbf);
    if (!QFileInfo(sourceDbf).isFile())
        throw StoreError(QStringLiteral("The table %1 does not exist").arg(sourceDbf));
    // The files are renamed rather than copied, and a plain rename cannot cross file systems.
    // Requiring one folder rules that case out.
    if (QFileInfo(sourceDbf).absolutePath() != QFileInfo(targetDbf).absolutePath())
        throw StoreError(QStringLiteral("Cannot move the table %1 to %2: they are in different "
                                        "folders")
                             .arg(sourceDbf, targetDbf));
    requireClosed(sourceDbf);
    requireClosed(targetDbf);
    FileReplacement replacement(targetDbf);
    replacement.rename(sourceDbf, targetDbf);
    QSet<QString> memoTargets;
    for (const QString& memo : tablepaths::existingMemoFiles(sourceDbf)) {
        const QString memoTarget = tablepaths::sibling(targetDbf, QFileInfo(memo).suffix());
        replacement.rename(memo, memoTarget);
        memoTargets.insert(QFileInfo(memoTarget).fileName());
    }
    for (const QString& old : tablepaths::existingMemoFiles(targetDbf))
        if (!memoTargets.contains(QFileInfo(old).fileName()))
            replacement.remove(old);
    const QString tags = tablepaths::tagFile(targetDbf);
    if (QFileInfo::exists(tags))
        replacement.remove(tags);
    replacement.commit();
}

void createEmptyTableLike(const QString& sourceDbf, const QString& targetDbf) {
    FileReplacement::finishInterrupted(targetDbf);
    requireClosed(targetDbf);
    // The header is copied by value because the RecordFile opened here is a temporary that ends
    // with this statement.
    DbfHeader header = RecordFile::open(sourceDbf, OpenMode::Shared)->header();
    header.recordCount = 0;
    header.lastUpdate = QDate::currentDate();
    // Another program's index file does not belong to the new table; never point at one.
    header.tableFlags &= std::uint8_t(~0x01);
    // The flags exist twice when the header keeps its original bytes; both places must agree.
    if (!header.original.isEmpty())
        header.original[28] = char(header.tableFlags);
    for (const QString& old : tablepaths::existingMemoFiles(targetDbf))
        removeFile(old);
    DiskFile dbf(targetDbf, DiskFile::Access::CreateNew);
    // A table without records is its header followed directly by the end-of-file byte 0x1A.
    dbf.write(0, header.encode() + char(0x1A));
    const MemoKind kind = header.memoKind();
    // A header that calls for memos needs a memo file from the start. The extension follows the
    // kind and the case of the table's name: NEW.DBF gets NEW.DBT or NEW.FPT.
    if (kind != MemoKind::None)
        createMemoFile(kind, tablepaths::sibling(targetDbf, kind == MemoKind::Dbt
                                                                ? QStringLiteral("dbt")
                                                                : QStringLiteral("fpt")));
}

void replaceTableFiles(const QString& sourceDbf, const QString& targetDbf) {
    installCopy(sourceDbf, targetDbf, true);
}

void copyTableFiles(const QString& sourceDbf, const QString& targetDbf) {
    // Settled before the checks below, so that they see the target's files in their final state.
    FileReplacement::finishInterrupted(targetDbf);
    QStringList existing{targetDbf};
    existing << tablepaths::existingMemoFiles(targetDbf) << tablepaths::tagFile(targetDbf);
    for (const QString& file : existing)
        if (QFileInfo::exists(file))
            throw StoreError(QStringLiteral("Cannot copy %1 to %2: %3 exists already")
                                 .arg(sourceDbf, targetDbf, file));
    installCopy(sourceDbf, targetDbf, false);
}

void removeTableFiles(const QString& dbf) {
    FileReplacement::finishInterrupted(dbf);
    requireClosed(dbf);
    // The tag path is listed even when no such file exists, so each entry is tested before
    // removal. A table that is already gone is not an error.
    QStringList files{dbf};
    files << tablepaths::existingMemoFiles(dbf) << tablepaths::tagFile(dbf);
    bool removed = false;
    for (const QString& file : files) {
        if (!QFileInfo::exists(file))
            continue;
        removeFile(file);
        removed = true;
    }
    MarkJournal::discard(dbf);
    RecordJournal::discard(dbf);
    // Flushing the folder makes the removals themselves durable; it is skipped when nothing was
    // removed.
    if (removed)
        syncFolderOf(dbf);
}

} // namespace kelvara::store
