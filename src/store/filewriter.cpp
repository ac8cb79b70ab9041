/*
 * Builds a file's new content under a temporary name and puts it in place with one rename. The
 * constructor opens the temporary file, append() adds pieces at written_, and commit() ends the
 * work, closing the descriptor, so no append may follow it. Errors before the rename succeeds go
 * through fail(), which removes the temporary file and throws.
 */
#include "store/filewriter.h"

#include "store/diskcalls.h"
#include "store/diskfile.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara::store {

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The permissions the file has now, so that a rewrite keeps them; new files get the usual ones.
mode_t modeOf(const QString& path) {
    struct stat st {};
    // The mask drops the file type bits: 0100644 becomes 0644.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return st.st_mode & 07777;
    return 0666;
}

} // namespace

QString FileWriter::temporaryPath(const QString& path) {
    return path + ".kvwrite";
}

FileWriter::FileWriter(const QString& path, const QString& what)
    : path_(QFileInfo(path).absoluteFilePath()), what_(what), temporary_(temporaryPath(path_)) {
    if (const QString kind = DiskFile::notRegular(path_); !kind.isEmpty())
        fail(QStringLiteral("it %1, not a file").arg(kind));
    const QByteArray temporary = QFile::encodeName(temporary_);
    // A temporary file left by an earlier crash is taken away first; the exclusive create then
    // never follows a link or opens anything but a new file.
    if (disk::unlink(temporary.constData()) != 0 && errno != ENOENT)
        fail(systemError());
    fd_ = disk::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     modeOf(path_));
    if (fd_ < 0)
        fail(systemError());
}

FileWriter::~FileWriter() {
    if (!committed_)
        discard();
}

void FileWriter::append(const QByteArray& bytes) {
    std::int64_t done = 0;
    // A write may take only part of the piece: if 6 of 10 bytes go out, the next round writes the
    // last 4 at written_ + 6. An interrupted call is repeated unchanged.
    while (done < bytes.size()) {
        const ssize_t n = disk::pwrite(fd_, bytes.constData() + done,
                                       std::size_t(bytes.size() - done), off_t(written_ + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n == 0 ? QStringLiteral("nothing more could be written") : systemError());
        done += n;
    }
    written_ += done;
}

void FileWriter::commit() {
    // Content must reach the disk before the rename, or a crash could leave the final name on
    // incomplete data.
    if (disk::fsync(fd_) != 0)
        fail(systemError());
    ::close(fd_);
    // Cleared before the rename so that discard(), after a failed rename, does not close the
    // descriptor a second time.
    fd_ = -1;
    if (disk::rename(QFile::encodeName(temporary_).constData(),
                     QFile::encodeName(path_).constData()) != 0)
        fail(systemError());
    committed_ = true;
    const QString folder = QFileInfo(path_).absolutePath();
    // Thrown without fail(), as the rename has already happened and no temporary file remains to
    // discard.
    if (disk::syncFolder(QFile::encodeName(folder).constData()) != 0)
        throw StoreError(failure(systemError()));
}

void FileWriter::write(const QString& path, const QByteArray& content, const QString& what) {
    FileWriter writer(path, what);
    writer.append(content);
    writer.commit();
}

void FileWriter::fail(const QString& reason) {
    const QString message = failure(reason);
    // Discards here as well as in the destructor, because a constructor that throws never has its
    // destructor run.
    discard();
    throw StoreError(message);
}

QString FileWriter::failure(const QString& reason) const {
    const QString shown = QDir::toNativeSeparators(path_);
    return QStringLiteral("%1 could not be written: %2")
        .arg(what_.isEmpty() ? shown : what_ + ' ' + shown, reason);
}

void FileWriter::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    const int saved = errno;
    disk::unlink(QFile::encodeName(temporary_).constData());
    errno = saved;
}

} // namespace kelvara::store
