/*
 * Holds the memo texts of a memory table and picks the file class for the others. A block number
 * in MemoryMemo is the text's position plus one, and texts are only added, so a number handed out
 * stays valid.
 */
#include "store/memostore.h"

#include "store/dbtmemo.h"
#include "store/fptmemo.h"
#include "store/storeerror.h"

namespace kelvara::store {

QByteArray MemoryMemo::read(std::uint32_t block) const {
    // An unknown block reads as empty here; only verify() reports it.
    if (block == 0 || block > texts_.size())
        return QByteArray();
    return texts_[block - 1];
}

std::uint32_t MemoryMemo::append(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return 0;
    texts_.push_back(bytes.toByteArray());
    return std::uint32_t(texts_.size());
}

QString MemoryMemo::verify(std::uint32_t block) const {
    // Block 0 passes, as it stands for no memo.
    return block <= texts_.size() ? QString() : QStringLiteral("memo %1 does not exist").arg(block);
}

std::unique_ptr<MemoStore> openMemoFile(MemoKind kind, const QString& path, bool writable) {
    if (kind == MemoKind::Dbt)
        return std::make_unique<DbtMemo>(path, writable);
    return std::make_unique<FptMemo>(path, writable);
}

std::unique_ptr<MemoStore> createMemoFile(MemoKind kind, const QString& path) {
    if (kind == MemoKind::Dbt)
        return DbtMemo::create(path);
    return FptMemo::create(path, FptMemo::defaultBlockSize);
}

} // namespace kelvara::store
