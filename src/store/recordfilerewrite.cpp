#include "store/codepage.h"
#include "store/diskfile.h"
#include "store/fieldcodec.h"
#include "store/filereplacement.h"
#include "store/keyexpression.h"
#include "store/markjournal.h"
#include "store/memostore.h"
#include "store/recordfile.h"
#include "store/recordjournal.h"
#include "store/storeerror.h"
#include "store/tablepaths.h"
#include "store/tagfile.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace kelvara::store {

namespace {

constexpr char endOfFile = 0x1A;
constexpr qsizetype rewritePiece = 4 << 20;

// New files for a table, written under staged names beside the old ones.
struct StagedFiles {
    std::unique_ptr<DiskFile> dbf;
    std::unique_ptr<MemoStore> memo;
    QString dbfTarget;
    QString memoTarget;
    bool settled = false;

    // Staged files of a replacement that never began go again at once; left behind, only the
    // next open of the table would take them away.
    ~StagedFiles() {
        if (!settled)
            FileReplacement::discardStaged(dbfTarget);
    }
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    StagedFiles(const QString& dbfPath, MemoKind kind, const QString& memoPath)
        : dbfTarget(dbfPath), memoTarget(memoPath) {
        dbf = std::make_unique<DiskFile>(FileReplacement::stagedPath(dbfPath),
                                         DiskFile::Access::CreateNew);
        if (!dbf->tryLock(true))
            throw StoreError(QStringLiteral("Cannot lock %1").arg(dbf->path()));
        if (kind != MemoKind::None)
            memo = createMemoFile(kind, FileReplacement::stagedPath(memoPath));
    }

    // Writes the last records after the bytes already written, then the header, and flushes.
    void writeTable(const DbfHeader& header, std::int64_t written, const QByteArray& records) {
        const QByteArray head = header.encode();
        if (written == 0) {
            dbf->write(0, head + records + endOfFile);
        } else {
            dbf->write(header.headerLength + written, records + endOfFile);
            dbf->write(0, head);
        }
        dbf->sync();
        if (memo)
            memo->sync();
    }

    // A new table also drops the memo files that belonged to the table it replaces.
    void addTo(FileReplacement& replacement, bool dropOtherMemos) {
        replacement.rename(dbf->path(), dbfTarget);
        if (memo)
            replacement.rename(memo->path(), memoTarget);
        for (const QString& old : tablepaths::existingMemoFiles(dbfTarget))
            if (dropOtherMemos &&
                (!memo || QFileInfo(old).fileName() != QFileInfo(memoTarget).fileName()))
                replacement.remove(old);
    }

    // After the replacement the open files are the table's own.
    void settle() {
        settled = true;
        dbf->setPath(dbfTarget);
        if (memo)
            memo->setPath(memoTarget);
    }
};

void checkTags(const TagList& tags, const QList<Column>& columns) {
    tagfile::validate(tags);
    for (const TagDef& tag : tags)
        KeyExpression(tag.expression, columns, tag.name);
}

bool sameLayout(const DbfHeader& a, const DbfHeader& b) {
    if (a.recordLength != b.recordLength || a.columns.size() != b.columns.size())
        return false;
    for (int i = 0; i < a.columns.size(); ++i)
        if (a.columns[i].offset != b.columns[i].offset ||
            a.columns[i].length != b.columns[i].length)
            return false;
    return true;
}

// A record's bytes in another layout of the same fields; memo pointers are left blank.
QByteArray relaidRecord(const char* record, const DbfHeader& from, const DbfHeader& to) {
    QByteArray bytes(to.recordLength, ' ');
    bytes[0] = record[0];
    for (int i = 0; i < to.columns.size(); ++i) {
        const Column& c = to.columns[i];
        if (c.type == 'M')
            fieldcodec::blank(c, bytes.data() + c.offset);
        else
            std::memcpy(bytes.data() + c.offset, record + from.columns[i].offset, c.length);
    }
    return bytes;
}

QString memoTargetFor(const QString& dbf, MemoKind kind, const QString& current) {
    if (!current.isEmpty())
        return current;
    return tablepaths::sibling(dbf, kind == MemoKind::Dbt ? QStringLiteral("dbt")
                                                          : QStringLiteral("fpt"));
}

} // namespace

std::unique_ptr<RecordFile> RecordFile::create(const QString& path, const FieldList& fields,
                                               const TagList& tags) {
    FileReplacement::finishInterrupted(path);
    DbfHeader header = DbfHeader::forNewTable(fields);
    checkTags(tags, header.columns);
    std::unique_ptr<DiskFile> old;
    if (QFileInfo::exists(path)) {
        old = std::make_unique<DiskFile>(path, DiskFile::Access::ReadOnly);
        if (!old->tryLock(true))
            throw StoreError(QStringLiteral("Cannot replace the table %1: it is in use by another "
                                            "program or window")
                                 .arg(path));
    }
    StagedFiles staged(path, header.memoKind(), tablepaths::sibling(path, QStringLiteral("fpt")));
    staged.writeTable(header, 0, QByteArray());
    FileReplacement replacement(path);
    staged.addTo(replacement, true);
    const QString tagPath = tablepaths::tagFile(path);
    if (!tags.isEmpty()) {
        DiskFile tagFile(FileReplacement::stagedPath(tagPath), DiskFile::Access::CreateNew);
        tagFile.write(0, tagfile::encode(tags));
        tagFile.sync();
        replacement.rename(tagFile.path(), tagPath);
    } else if (QFileInfo::exists(tagPath)) {
        replacement.remove(tagPath);
    }
    replacement.commit();
    staged.settle();
    MarkJournal::discard(path);
    RecordJournal::discard(path);

    std::unique_ptr<RecordFile> table(new RecordFile);
    table->path_ = path;
    table->header_ = header;
    table->codePage_ = &CodePage::windows1252();
    table->dbf_ = std::move(staged.dbf);
    table->memo_ = std::move(staged.memo);
    table->memoPath_ = table->memo_ ? table->memo_->path() : QString();
    table->mapRecords(0);
    return table;
}

void RecordFile::rewrite(bool keepLive) {
    ensureWritable();
    if (!exclusive_)
        throw StoreError(
            QStringLiteral("Cannot pack or empty %1: it must be open exclusively").arg(path_));
    const MemoKind kind = header_.memoKind();
    const QString memoTarget = dbf_ ? memoTargetFor(path_, kind, memoPath_) : QString();
    std::unique_ptr<StagedFiles> staged;
    std::unique_ptr<MemoStore> memo;
    if (dbf_) {
        staged = std::make_unique<StagedFiles>(path_, kind, memoTarget);
        memo = std::move(staged->memo);
    } else {
        memo = std::make_unique<MemoryMemo>();
    }
    // A table of the 0x30 family is written anew as the tables this program creates.
    const std::optional<DbfHeader> relaid = header_.rewrittenAsNew();
    DbfHeader header = relaid ? *relaid : header_;
    int keptCount = 0;
    std::int64_t written = 0;
    const QByteArray kept = copyRecords(keepLive, header, memo.get(),
                                        staged ? staged->dbf.get() : nullptr, &written, &keptCount);
    header.recordCount = std::uint32_t(keptCount);
    header.lastUpdate = QDate::currentDate();
    // Another program's index file no longer matches the rewritten records; never point at it.
    header.tableFlags &= std::uint8_t(~0x01);
    if (!header.original.isEmpty())
        header.original[28] = char(header.tableFlags);
    if (staged) {
        staged->memo = std::move(memo);
        staged->writeTable(header, written, kept);
        FileReplacement replacement(path_);
        staged->addTo(replacement, false);
        replacement.commit();
        staged->settle();
        dbf_ = std::move(staged->dbf);
        memo = std::move(staged->memo);
        memoPath_ = memo ? memo->path() : QString();
    } else {
        records_ = kept;
    }
    header_ = header;
    count_ = keptCount;
    memo_ = std::move(memo);
    if (dbf_) {
        map_.unmap();
        mapRecords(count_);
    }
}

// The live records (or none), laid out as the new header says, with their memo texts copied into
// the new memo file. With a file to write to, the records go there in large pieces as they are
// made (written counts the bytes) and only the last piece is returned; otherwise all of them are.
QByteArray RecordFile::copyRecords(bool keepLive, const DbfHeader& to, MemoStore* memo,
                                   DiskFile* out, std::int64_t* written, int* count) const {
    const bool same = sameLayout(header_, to);
    QByteArray kept;
    // One buffer for every piece, never grown: a piece ends within a record of its size.
    if (out)
        kept.reserve(std::min(rewritePiece + to.recordLength, qsizetype(count_) * to.recordLength));
    if (memo)
        memo->beginBulk();
    for (int recno = 1; keepLive && recno <= count_; ++recno) {
        if (isDeleted(recno))
            continue;
        const qsizetype at = kept.size();
        if (same)
            kept.append(record(recno), header_.recordLength);
        else
            kept.append(relaidRecord(record(recno), header_, to));
        char* bytes = kept.data() + at;
        for (int i = 0; i < to.columns.size(); ++i) {
            const Column& c = to.columns[i];
            if (c.type != 'M')
                continue;
            const std::optional<std::uint32_t> block = fieldcodec::memoBlock(
                header_.columns[i], record(recno) + header_.columns[i].offset);
            if (!block)
                throw StoreError(QStringLiteral("Cannot pack %1: the memo pointer of field %2 in "
                                                "record %3 is damaged")
                                     .arg(describe(), c.def.name)
                                     .arg(recno));
            QByteArray hold;
            fieldcodec::setMemoBlock(c, bytes + c.offset, memo->append(memo_->bytes(*block, hold)));
        }
        ++*count;
        if (out && kept.size() >= rewritePiece) {
            out->write(to.headerLength + *written, kept);
            *written += kept.size();
            kept.resize(0);
        }
    }
    if (memo)
        memo->endBulk();
    return kept;
}

} // namespace kelvara::store
