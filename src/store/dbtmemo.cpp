/*
 * Keeps memo texts in whole blocks of one file and finds them again by block number, with 0
 * standing for no text. append writes a text past the present end and only then stores the
 * following block number in the header, so an interrupted append leaves the header as it was. read
 * has verify check the number, then gathers blocks up to the end mark. Neither calls sync, so
 * durability is up to the caller.
 */
#include "store/dbtmemo.h"

#include "store/storeerror.h"

#include <cstring>

namespace kelvara::store {

namespace {

constexpr char endOfText = 0x1A;

// The array must already hold four bytes, as indexing does not grow it. 258 becomes 02 01 00 00.
void putLe32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i, v >>= 8)
        b[i] = char(v & 0xFF);
}

} // namespace

DbtMemo::DbtMemo(const QString& path, DiskFile::Access access) : file_(path, access) {}

DbtMemo::DbtMemo(const QString& path, bool writable)
    : DbtMemo(path, writable ? DiskFile::Access::ReadWrite : DiskFile::Access::ReadOnly) {
    if (file_.size() < 4)
        throw StoreError(QStringLiteral("The memo file %1 is damaged: it is too short to hold a "
                                        "header")
                             .arg(path));
}

std::unique_ptr<DbtMemo> DbtMemo::create(const QString& path) {
    std::unique_ptr<DbtMemo> memo(new DbtMemo(path, DiskFile::Access::CreateNew));
    QByteArray header(blockSize, '\0');
    putLe32(header, 1);
    header[16] = 0x03;
    memo->file_.write(0, header);
    return memo;
}

QString DbtMemo::verify(std::uint32_t block) const {
    // Widened before multiplying, since from block 8388608 on the offset no longer fits 32 bits.
    // In a file of 1024 bytes block 1 passes and block 2 does not.
    if (block != 0 && std::int64_t(block) * blockSize >= file_.size())
        return QStringLiteral("memo block %1 lies past the end of the memo file").arg(block);
    return QString();
}

QByteArray DbtMemo::read(std::uint32_t block) const {
    if (block == 0)
        return QByteArray();
    const QString fault = verify(block);
    if (!fault.isEmpty())
        throw StoreError(
            QStringLiteral("The memo file %1 is damaged: %2").arg(file_.path(), fault));
    QByteArray text;
    std::int64_t at = std::int64_t(block) * blockSize;
    for (;;) {
        const QByteArray chunk = file_.read(at, blockSize);
        const qsizetype end = chunk.indexOf(endOfText);
        if (end >= 0)
            return text + chunk.left(end);
        text += chunk;
        // A short chunk means the end of the file, so a text without an end mark stops here
        // instead of looping on empty chunks.
        if (chunk.size() < blockSize)
            return text;
        at += blockSize;
    }
}

std::uint32_t DbtMemo::append(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return 0;
    if (bytes.contains(endOfText))
        throw StoreError(
            QStringLiteral("Cannot store the memo in %1: the text holds an end-of-file character")
                .arg(file_.path()));
    // New text goes after the last block in the file, whatever the header's next free block
    // says: a damaged header must neither overwrite a memo nor grow the file without bound.
    const std::int64_t size = std::max<std::int64_t>(file_.size(), firstBlock() * blockSize);
    // Rounds up to a whole block: a size of 1300 gives block 3, at offset 1536.
    const std::int64_t end = (size + blockSize - 1) / blockSize;
    if (end > 0xFFFFFFFFll)
        throw StoreError(QStringLiteral("The memo file %1 is full").arg(file_.path()));
    const std::uint32_t block = std::uint32_t(end);
    // The 2 makes room for the end marks: 510 bytes fit one block, 511 take two.
    const std::int64_t blocks = (bytes.size() + 2 + blockSize - 1) / blockSize;
    QByteArray data(blocks * blockSize, '\0');
    std::memcpy(data.data(), bytes.data(), std::size_t(bytes.size()));
    data[bytes.size()] = endOfText;
    data[bytes.size() + 1] = endOfText;
    file_.write(std::int64_t(block) * blockSize, data);
    QByteArray next(4, '\0');
    putLe32(next, block + std::uint32_t(blocks));
    file_.write(0, next);
    return block;
}

} // namespace kelvara::store
