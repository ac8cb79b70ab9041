#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace kelvara::store {

// A read-only view of the first bytes of an open file, mapped into memory, so that reading costs
// no system call and shares its pages with the file cache. Writes to the file through its
// descriptor show in the view; a file that grew is mapped again for its new length.
class FileMap {
public:
    FileMap() = default;
    ~FileMap();
    FileMap(const FileMap&) = delete;
    FileMap& operator=(const FileMap&) = delete;

    // Maps length bytes of the file behind fd (nothing for a length of 0); throws StoreError
    // naming the file when it cannot.
    void map(int fd, std::int64_t length, const QString& path);
    const char* data() const { return data_; }
    std::int64_t length() const { return length_; }
    QByteArrayView view(std::int64_t offset, std::int64_t length) const {
        return QByteArrayView(data_ + offset, length);
    }

    void unmap();
    // Lets the process's memory go of the whole pages within the range; the file cache keeps
    // them, and a later read maps them again.
    void release(std::int64_t offset, std::int64_t length) const;

private:
    const char* data_ = nullptr;
    std::int64_t length_ = 0;
};

} // namespace kelvara::store
