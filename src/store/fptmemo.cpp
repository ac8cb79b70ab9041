/*
 * Reads and appends memos addressed by block number, where block 0 means no memo. Reads check a
 * memo's bounds in locate() and return views into map_, which is mapped again as the file grows;
 * sharedBytes() first tries a separate mapping that stays fixed. Appends go straight to the file
 * or, between beginBulk() and endBulk(), gather in pending_, which locate() writes out before it
 * checks anything. The members size_, pendingAt_ and pending_ carry this state between the const
 * read path and the append path.
 */
#include "store/fptmemo.h"

#include "store/storeerror.h"

#include <cstring>

namespace kelvara::store {

namespace {

std::uint32_t be32(const char* p) {
    // Read as unsigned, since a byte of 0x80 or more could otherwise sign-extend over the higher
    // bits.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 |
           std::uint32_t(b[3]);
}

// A threshold, not a limit: a bulk append writes its gathered memos once they reach 4 MiB, so one
// large memo may exceed it.
constexpr qsizetype bulkPiece = 4 << 20;

void putBe32(char* p, std::uint32_t v) {
    for (int i = 3; i >= 0; --i, v >>= 8)
        p[i] = char(v & 0xFF);
}

void putBe32(QByteArray& b, int at, std::uint32_t v) {
    putBe32(b.data() + at, v);
}

} // namespace

FptMemo::FptMemo(const QString& path, bool writable)
    : FptMemo(path, writable ? DiskFile::Access::ReadWrite : DiskFile::Access::ReadOnly) {
    readHeader();
}

// Leaves the header unread, because create() opens a new file that has none yet.
FptMemo::FptMemo(const QString& path, DiskFile::Access access) : file_(path, access) {}

std::unique_ptr<FptMemo> FptMemo::create(const QString& path, int blockSize) {
    std::unique_ptr<FptMemo> memo(new FptMemo(path, DiskFile::Access::CreateNew));
    QByteArray header(headerLength, '\0');
    // Set before firstBlock(), which divides by it; with 64 the first memo block is (512 + 63) /
    // 64 = 8. The size must lie between 1 and 65535 to fit its two header bytes.
    memo->blockSize_ = blockSize;
    putBe32(header, 0, std::uint32_t(memo->firstBlock()));
    header[6] = char(blockSize >> 8);
    header[7] = char(blockSize & 0xFF);
    memo->file_.write(0, header);
    memo->size_ = headerLength;
    return memo;
}

void FptMemo::readHeader() {
    const QByteArray header = file_.read(0, headerLength);
    if (header.size() < 8)
        throw StoreError(QStringLiteral("The memo file %1 is damaged: it is too short to hold a "
                                        "header")
                             .arg(file_.path()));
    size_ = file_.size();
    blockSize_ = std::uint8_t(header[6]) << 8 | std::uint8_t(header[7]);
    if (blockSize_ == 0)
        throw StoreError(
            QStringLiteral("The memo file %1 is damaged: its block size is 0").arg(file_.path()));
}

// Reports a bad block through fault, which must not be null, and returns zeros. With 64-byte
// blocks, block 10 starts at 640, its length is read at 644 and its data begins at 648. The eight
// bytes before the data are checked first, so the length is never read from beyond the file.
std::pair<std::int64_t, std::int64_t> FptMemo::locate(std::uint32_t block, QString* fault) const {
    writePending();
    const std::int64_t start = std::int64_t(block) * blockSize_;
    if (start < headerLength) {
        *fault = QStringLiteral("memo block %1 lies inside the memo file's header").arg(block);
        return {0, 0};
    }
    if (!reaches(start + 8)) {
        *fault = QStringLiteral("memo block %1 lies past the end of the memo file").arg(block);
        return {0, 0};
    }
    const std::int64_t length = be32(at(start + 4, 4));
    if (!reaches(start + 8 + length)) {
        *fault =
            QStringLiteral("the memo at block %1 runs past the end of the memo file").arg(block);
        return {0, 0};
    }
    return {start + 8, length};
}

bool FptMemo::reaches(std::int64_t end) const {
    if (end <= size_)
        return true;
    size_ = file_.size();
    return end <= size_;
}

// The range must already have passed reaches(), since a new mapping covers just size_ bytes.
// Mapping again invalidates the views handed out earlier by bytes().
const char* FptMemo::at(std::int64_t offset, std::int64_t length) const {
    if (offset + length > map_.length())
        map_.map(file_.descriptor(), size_, file_.path());
    return map_.data() + offset;
}

// The hold buffer stays unused because the view points into map_; it lasts until the next
// remapping.
QByteArrayView FptMemo::bytes(std::uint32_t block, QByteArray&) const {
    if (block == 0)
        return QByteArrayView();
    QString fault;
    const auto [offset, length] = locate(block, &fault);
    if (!fault.isEmpty())
        throw StoreError(
            QStringLiteral("The memo file %1 is damaged: %2").arg(file_.path(), fault));
    return QByteArrayView(at(offset, length), length);
}

QByteArrayView FptMemo::sharedBytes(std::uint32_t block, QByteArray& hold) const {
    if (block == 0)
        return QByteArrayView();
    // Should the mapping throw, call_once leaves the flag unset and the next call tries again.
    std::call_once(sharedMapped_,
                   [this] { sharedMap_.map(file_.descriptor(), file_.size(), file_.path()); });
    const std::int64_t start = std::int64_t(block) * blockSize_;
    const std::int64_t mapped = sharedMap_.length();
    if (start >= headerLength && start + 8 <= mapped) {
        const std::int64_t length = be32(sharedMap_.data() + start + 4);
        if (start + 8 + length <= mapped)
            return sharedMap_.view(start + 8, length);
    }
    return MemoStore::sharedBytes(block, hold);
}

// Neighbouring shares meet without gap or overlap: a length of 1000 in 3 shares splits at 333 and
// 666. Before the first sharedBytes() call the length is 0 and nothing is released.
void FptMemo::releaseSharedShare(int share, int shares) const {
    const std::int64_t length = sharedMap_.length();
    const std::int64_t from = length * share / shares;
    sharedMap_.release(from, length * (share + 1) / shares - from);
}

QByteArray FptMemo::read(std::uint32_t block) const {
    QByteArray hold;
    // Copies the bytes, so the result survives a later remapping.
    return bytes(block, hold).toByteArray();
}

QString FptMemo::verify(std::uint32_t block) const {
    QString fault;
    if (block != 0)
        locate(block, &fault);
    return fault;
}

std::int64_t FptMemo::endOfBlocks() const {
    // Divides exactly: beginBulk() starts on a block boundary and append() pads each memo to whole
    // blocks.
    if (bulk_)
        return (pendingAt_ + pending_.size()) / blockSize_;
    // Rounds a partial last block up: a file of 700 bytes with 64-byte blocks gives block 11, at
    // offset 704.
    const std::int64_t size = std::max<std::int64_t>(file_.size(), firstBlock() * blockSize_);
    return (size + blockSize_ - 1) / blockSize_;
}

void FptMemo::writeNextFree(std::int64_t end) {
    QByteArray next(4, '\0');
    putBe32(next, 0, std::uint32_t(end));
    file_.write(0, next);
}

void FptMemo::writePending() const {
    if (pending_.isEmpty())
        return;
    file_.write(pendingAt_, pending_);
    file_.startWriteBack(pendingAt_, pending_.size());
    pendingAt_ += pending_.size();
    size_ = std::max(size_, pendingAt_);
    // Unlike clear(), resize(0) keeps the allocated buffer for the next piece.
    pending_.resize(0);
}

void FptMemo::beginBulk() {
    // Must come before bulk_ is set, as endOfBlocks() would then compute from the old pendingAt_.
    pendingAt_ = endOfBlocks() * blockSize_;
    pending_.clear();
    bulk_ = true;
}

void FptMemo::endBulk() {
    if (!bulk_)
        return;
    writePending();
    bulk_ = false;
    // The header is updated once per bulk append, after writePending() has moved pendingAt_ past
    // the last memo.
    writeNextFree(pendingAt_ / blockSize_);
}

std::uint32_t FptMemo::append(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return 0;
    const std::int64_t end = endOfBlocks();
    const std::int64_t used = 8 + bytes.size();
    // Counts the 8 leading bytes: a memo of 100 bytes uses 108, hence two 64-byte blocks, with the
    // remaining 20 bytes left zero.
    const std::int64_t blocks = (used + blockSize_ - 1) / blockSize_;
    // Checks the block after the memo too, because the header stores that number in 32 bits.
    if (end + blocks > 0xFFFFFFFFll)
        throw StoreError(QStringLiteral("The memo file %1 is full").arg(file_.path()));
    const std::uint32_t block = std::uint32_t(end);
    QByteArray& data = bulk_ ? pending_ : scratch_;
    if (!bulk_)
        data.clear();
    const qsizetype at = data.size();
    data.resize(at + blocks * blockSize_, '\0');
    char* p = data.data() + at;
    putBe32(p, 1);
    putBe32(p + 4, std::uint32_t(bytes.size()));
    std::memcpy(p + 8, bytes.data(), std::size_t(bytes.size()));
    if (bulk_) {
        if (pending_.size() >= bulkPiece)
            writePending();
        return block;
    }
    // The memo goes out before the next free block; a crash between the two leaves an old header
    // number, which endOfBlocks() does not consult.
    file_.write(std::int64_t(block) * blockSize_, data);
    size_ = std::max<std::int64_t>(size_, std::int64_t(block) * blockSize_ + data.size());
    writeNextFree(block + blocks);
    return block;
}

} // namespace kelvara::store
