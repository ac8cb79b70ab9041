#pragma once

#include "store/dbfheader.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kelvara::store {

class DiskFile;

// Where a table keeps its memo texts, addressed by block number (0 = no memo).
class MemoStore {
public:
    virtual ~MemoStore() = default;
    // The stored bytes of the memo at block; throws StoreError when the memo file is damaged.
    virtual QByteArray read(std::uint32_t block) const = 0;
    // The same bytes without a copy where the store can give them: a view that stays valid until
    // the next change to the store, or a view of hold, which it fills.
    virtual QByteArrayView bytes(std::uint32_t block, QByteArray& hold) const {
        hold = read(block);
        return hold;
    }
    // The same for readers on several threads at once while nothing is appended: a view that
    // stays valid as long as the store, or a view of hold. Here each read takes its turn.
    virtual QByteArrayView sharedBytes(std::uint32_t block, QByteArray& hold) const {
        const std::lock_guard lock(sharedReads_);
        hold = read(block);
        return hold;
    }
    // Lets one of so many equal shares of what sharedBytes() mapped leave the process's memory,
    // once the readers are done; reading maps it again.
    virtual void releaseSharedShare(int, int) const {}
    // Stores new memo bytes and returns their block, 0 for an empty text. A changed memo gets new
    // blocks, so that the record keeps pointing at complete text until it is rewritten itself.
    virtual std::uint32_t append(QByteArrayView bytes) = 0;
    // Between these two, appends may be gathered and written in large pieces, the header once at
    // the end; what was appended can still be read meanwhile.
    virtual void beginBulk() {}
    virtual void endBulk() {}
    virtual void sync() {}
    virtual QString path() const { return QString(); }
    virtual void setPath(const QString&) {}
    // Checks the block without reading the text; returns the fault, or an empty string.
    virtual QString verify(std::uint32_t block) const = 0;

private:
    mutable std::mutex sharedReads_;
};

// Memo texts of a memory table.
class MemoryMemo : public MemoStore {
public:
    QByteArray read(std::uint32_t block) const override;
    std::uint32_t append(QByteArrayView bytes) override;
    QString verify(std::uint32_t block) const override;

private:
    std::vector<QByteArray> texts_;
};

// Opens the memo file of a table of the given kind.
std::unique_ptr<MemoStore> openMemoFile(MemoKind kind, const QString& path, bool writable);
// Creates a new, empty memo file (block size 64 for .fpt).
std::unique_ptr<MemoStore> createMemoFile(MemoKind kind, const QString& path);

} // namespace kelvara::store
