#pragma once

#include "store/diskfile.h"
#include "store/memostore.h"

namespace kelvara::store {

// A .dbt memo file in the III style: 512-byte blocks, the next free block (little-endian) in the
// header, and each text ended by two 0x1A bytes.
class DbtMemo : public MemoStore {
public:
    static constexpr int blockSize = 512;

    DbtMemo(const QString& path, bool writable);
    static std::unique_ptr<DbtMemo> create(const QString& path);

    QByteArray read(std::uint32_t block) const override;
    std::uint32_t append(QByteArrayView bytes) override;
    void sync() override { file_.sync(); }
    QString path() const override { return file_.path(); }
    void setPath(const QString& path) override { file_.setPath(path); }
    QString verify(std::uint32_t block) const override;

private:
    DbtMemo(const QString& path, DiskFile::Access access);
    static constexpr std::int64_t firstBlock() { return 1; }

    mutable DiskFile file_;
};

} // namespace kelvara::store
