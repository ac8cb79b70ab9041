#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kelvara::store {

// An open file descriptor with positioned, unbuffered reads and writes. Every failure throws a
// StoreError naming the file; a write returns only when the bytes have reached the kernel.
class DiskFile {
public:
    enum class Access { ReadOnly, ReadWrite, CreateNew };

    // Opens only regular files (following links); anything else is refused, named for what it is.
    DiskFile(const QString& path, Access access);
    // What the path is when it is there but is not a regular file ("is a folder", "is a FIFO",
    // "is a device"); empty for a regular file or nothing at all.
    static QString notRegular(const QString& path);
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    const QString& path() const { return path_; }
    // The file was renamed; messages name it by its new path.
    void setPath(const QString& path) { path_ = path; }
    bool writable() const { return writable_; }
    int descriptor() const { return fd_; }
    std::int64_t size() const;
    // Reads up to length bytes at offset; fewer only at the end of the file.
    QByteArray read(std::int64_t offset, std::int64_t length) const;
    void write(std::int64_t offset, const char* data, std::int64_t length);
    void write(std::int64_t offset, const QByteArray& data) {
        write(offset, data.constData(), data.size());
    }
    void truncate(std::int64_t length);
    void sync();
    // Starts writing the bytes from offset to disk without waiting for them, so that a later
    // sync has less to wait for; only a sync makes them durable, and a failure here is left to it.
    void startWriteBack(std::int64_t offset, std::int64_t length) const;
    // Takes an advisory lock without waiting; false when another open holds a conflicting one.
    bool tryLock(bool exclusive);

private:
    QString path_;
    int fd_ = -1;
    bool writable_ = false;
};

// Makes the entries (renames, new and removed files) of the folder holding path durable.
void syncFolderOf(const QString& path);
// Removes a file; one that is not there is no fault.
void removeFile(const QString& path);
// Renames a file over another in one step.
void renameFile(const QString& from, const QString& to);
// The whole content of a regular file, opened without blocking; anything else is refused with a
// message naming it.
QByteArray readWholeFile(const QString& path);

} // namespace kelvara::store
