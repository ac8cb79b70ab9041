#include "store/filemap.h"

#include "store/storeerror.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>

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
