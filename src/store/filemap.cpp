/*
 * Maps a file read-only and hands out addresses into that mapping. map() drops the previous
 * mapping first, so every pointer or view taken from it ends there.
 */
#include "store/filemap.h"

#include "store/storeerror.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace kelvara::store {

FileMap::~FileMap() {
    unmap();
}

void FileMap::unmap() {
    if (data_)
        ::munmap(const_cast<char*>(data_), std::size_t(length_));
    data_ = nullptr;
    length_ = 0;
}

void FileMap::release(std::int64_t offset, std::int64_t length) const {
    // Rounds the start up and the end down to page bounds: with 4096-byte pages, offset 100 and
    // length 10000 release only bytes 4096 to 8191.
    static const std::int64_t page = ::sysconf(_SC_PAGESIZE);
    const std::int64_t from = (offset + page - 1) / page * page;
    const std::int64_t to = std::min(offset + length, length_) / page * page;
    if (data_ && to > from)
        ::madvise(const_cast<char*>(data_) + from, std::size_t(to - from), MADV_DONTNEED);
}

void FileMap::map(int fd, std::int64_t length, const QString& path) {
    unmap();
    if (length <= 0)
        return;
    void* at = ::mmap(nullptr, std::size_t(length), PROT_READ, MAP_SHARED, fd, 0);
    if (at == MAP_FAILED)
        throw StoreError(QStringLiteral("Cannot read %1: %2")
                             .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    data_ = static_cast<const char*>(at);
    length_ = length;
}

} // namespace kelvara::store
