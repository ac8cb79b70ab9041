#pragma once

#include "store/diskfile.h"
#include "store/filemap.h"
#include "store/memostore.h"

namespace kelvara::store {

// An .fpt memo file: a 512-byte header with the next free block and the block size (big-endian),
// then memos that each start on a block boundary with an 8-byte type and length.
class FptMemo : public MemoStore {
public:
    static constexpr int headerLength = 512;
    static constexpr int defaultBlockSize = 64;

    FptMemo(const QString& path, bool writable);
    static std::unique_ptr<FptMemo> create(const QString& path, int blockSize);

    QByteArray read(std::uint32_t block) const override;
    QByteArrayView bytes(std::uint32_t block, QByteArray& hold) const override;
    // From a mapping of the whole file made at the first call and kept; a memo that lies outside
    // it (the file grew, or is damaged) is read as bytes() reads it, one reader at a time.
    QByteArrayView sharedBytes(std::uint32_t block, QByteArray& hold) const override;
    void releaseSharedShare(int share, int shares) const override;
    std::uint32_t append(QByteArrayView bytes) override;
    void beginBulk() override;
    void endBulk() override;
    void sync() override { file_.sync(); }
    QString path() const override { return file_.path(); }
    void setPath(const QString& path) override { file_.setPath(path); }
    QString verify(std::uint32_t block) const override;
    int blockSize() const { return blockSize_; }

private:
    FptMemo(const QString& path, DiskFile::Access access);
    void readHeader();
    std::int64_t firstBlock() const { return (headerLength + blockSize_ - 1) / blockSize_; }
    // The memo's data offset and length after checking that they lie inside the file.
    std::pair<std::int64_t, std::int64_t> locate(std::uint32_t block, QString* fault) const;
    // True when the file reaches the offset; the size is asked of the system again only when
    // the one known falls short (another open of the same file may have added memos).
    bool reaches(std::int64_t end) const;
    // The mapped bytes at offset, mapping the file again when it grew past the mapping.
    const char* at(std::int64_t offset, std::int64_t length) const;

    // Where the next memo goes: after the last block in the file, whatever the header's next free
    // block says, so that a damaged header neither overwrites a memo nor grows the file without
    // bound.
    std::int64_t endOfBlocks() const;
    void writeNextFree(std::int64_t end);
    // Writes the memos gathered in a bulk append.
    void writePending() const;

    mutable DiskFile file_;
    int blockSize_ = defaultBlockSize;
    bool bulk_ = false;
    // In a bulk append: the memos not yet written and the file offset they go to.
    mutable QByteArray pending_;
    mutable std::int64_t pendingAt_ = 0;
    QByteArray scratch_;
    mutable std::int64_t size_ = 0;
    mutable FileMap map_;
    // The mapping of sharedBytes(), never remapped, so that its views stay valid.
    mutable std::once_flag sharedMapped_;
    mutable FileMap sharedMap_;
};

} // namespace kelvara::store
