/*
 * Gives the store one owned descriptor per file and turns failed system calls into StoreError
 * messages. Calls that change the disk go through the disk wrappers, where a hook can reach them,
 * while reads, size queries and locks go straight to the system. Offsets are passed with each
 * call, so reads and writes share no file position. The free functions work on paths and do not
 * touch any DiskFile already open.
 */
#include "store/diskfile.h"

#include "store/diskcalls.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara::store {

namespace {

// Reads errno, so it must run before any other call that could change it.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

int openFlags(DiskFile::Access access) {
    switch (access) {
    case DiskFile::Access::ReadOnly:
        return O_RDONLY;
    case DiskFile::Access::ReadWrite:
        return O_RDWR;
    // Without O_EXCL, a file already at the path is emptied rather than refused.
    case DiskFile::Access::CreateNew:
        return O_RDWR | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}

} // namespace

DiskFile::DiskFile(const QString& path, Access access)
    : path_(path), writable_(access != Access::ReadOnly) {
    const QByteArray native = QFileInfo(path).absoluteFilePath().toLocal8Bit();
    // Looked at before opening, because merely opening a device can have effects. A path that
    // cannot be examined passes, and the open then creates it or reports the error.
    if (const QString kind = notRegular(path); !kind.isEmpty())
        throw StoreError(QStringLiteral("Cannot open %1: it %2, not a file").arg(path, kind));
    // Not blocking keeps a FIFO put in place after the check above from holding the open.
    fd_ = disk::open(native.constData(), openFlags(access) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0)
        throw StoreError(QStringLiteral("Cannot open %1: %2").arg(path, systemError()));
    struct stat st {};
    // The path may have changed since the first check, so the descriptor itself is examined. It is
    // closed by hand because the destructor does not run when this constructor throws.
    if (::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw StoreError(QStringLiteral("Cannot open %1: it is not a regular file").arg(path));
    }
}

QString DiskFile::notRegular(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("is a folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("is a FIFO");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("is a device");
    return QStringLiteral("is a special file");
}

DiskFile::~DiskFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::int64_t DiskFile::size() const {
    // Asked of the kernel at each call, so growth through write shows at once; read and
    // DbtMemo::append depend on that.
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw StoreError(
            QStringLiteral("Cannot read the size of %1: %2").arg(path_, systemError()));
    return st.st_size;
}

QByteArray DiskFile::read(std::int64_t offset, std::int64_t length) const {
    if (offset < 0 || length < 0)
        throw StoreError(QStringLiteral("Cannot read %1: invalid position").arg(path_));
    // Bounds the buffer by what the file holds: 512 bytes asked at offset 900 of a 1000-byte file
    // give 100, and an offset past the end gives none.
    const std::int64_t available = std::max<std::int64_t>(0, size() - offset);
    QByteArray data(std::min(length, available), Qt::Uninitialized);
    std::int64_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pread(fd_, data.data() + done, data.size() - done, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw StoreError(QStringLiteral("Cannot read %1: %2").arg(path_, systemError()));
        // The file can shrink after size was taken; the result is then cut to the bytes that
        // arrived.
        if (n == 0)
            break;
        done += n;
    }
    data.truncate(done);
    return data;
}

void DiskFile::write(std::int64_t offset, const char* data, std::int64_t length) {
    std::int64_t done = 0;
    while (done < length) {
        // The kernel may take only part of the data, so the rest is offered again from where it
        // stopped. An error partway leaves the earlier bytes in the file.
        const ssize_t n = disk::pwrite(fd_, data + done, length - done, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw StoreError(QStringLiteral("Cannot write %1: %2").arg(path_, systemError()));
        done += n;
    }
}

void DiskFile::truncate(std::int64_t length) {
    if (disk::ftruncate(fd_, length) != 0)
        throw StoreError(QStringLiteral("Cannot write %1: %2").arg(path_, systemError()));
}

void DiskFile::sync() {
    if (disk::fsync(fd_) != 0)
        throw StoreError(QStringLiteral("Cannot save %1 to disk: %2").arg(path_, systemError()));
}

void DiskFile::startWriteBack(std::int64_t offset, std::int64_t length) const {
    ::sync_file_range(fd_, offset, length, SYNC_FILE_RANGE_WRITE);
}

bool DiskFile::tryLock(bool exclusive) {
    int rc;
    do {
        // flock ties the lock to this open, so a second DiskFile on the same path conflicts even
        // within one process. Closing the descriptor releases it.
        rc = ::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return true;
    // Only a conflicting lock gives false; other errors throw, so false can be taken as "in use".
    if (errno == EWOULDBLOCK)
        return false;
    throw StoreError(QStringLiteral("Cannot lock %1: %2").arg(path_, systemError()));
}

void syncFolderOf(const QString& path) {
    // The absolute path gives even a bare file name a folder to sync, the current one.
    const QString folder = QFileInfo(path).absolutePath();
    if (disk::syncFolder(QFile::encodeName(folder).constData()) != 0)
        throw StoreError(QStringLiteral("Cannot save the folder %1 to disk: %2")
                             .arg(QDir::toNativeSeparators(folder), systemError()));
}

void removeFile(const QString& path) {
    if (disk::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw StoreError(QStringLiteral("Cannot remove %1: %2")
                             .arg(QDir::toNativeSeparators(path), systemError()));
}

void renameFile(const QString& from, const QString& to) {
    // An open DiskFile keeps its old name in messages until setPath is called on it.
    if (disk::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw StoreError(QStringLiteral("Cannot replace %1: %2")
                             .arg(QDir::toNativeSeparators(to), systemError()));
}

QByteArray readWholeFile(const QString& path) {
    const DiskFile file(path, DiskFile::Access::ReadOnly);
    // The length is fixed before reading, so bytes appended meanwhile are left out.
    return file.read(0, file.size());
}

} // namespace kelvara::store
