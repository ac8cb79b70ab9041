/*
 * Names and makes a backup folder on demand, then puts files into it by hard link, copy or rename.
 * Each file operation asks target() for its destination, which goes through path() and name(), so
 * the first one also makes the folder. A kept file may share its data with the original until
 * unshare() separates the two; sameFile() tells which state holds.
 */
#include "data/backupfolder.h"

#include "data/clock.h"
#include "data/homefolder.h"
#include "store/diskfile.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara::data {

namespace {

// Bounds the memory a copy takes: a 10 MiB file goes over in three steps, at 0, 4 and 8 MiB.
constexpr std::int64_t copyChunk = 4 * 1024 * 1024;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Compares device and inode, so two hard links to one file match whatever their names; a missing
// file matches nothing.
bool sameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void copyFile(const QString& from, const QString& to) {
    const store::DiskFile in(from, store::DiskFile::Access::ReadOnly);
    store::DiskFile out(to, store::DiskFile::Access::CreateNew);
    const std::int64_t size = in.size();
    for (std::int64_t at = 0; at < size; at += copyChunk)
        out.write(at, in.read(at, copyChunk));
    out.sync();
}

} // namespace

BackupFolder::BackupFolder(const HomeFolder& home) : root_(home.file("backup")) {}

BackupFolder::BackupFolder(const HomeFolder& home, const QString& name)
    : root_(home.file("backup")), name_(name) {}

QString BackupFolder::name() {
    if (!name_.isEmpty())
        return name_;
    const QString stamp = Clock::now().toString("yyyy-MM-dd-hhmmss");
    name_ = stamp;
    for (int n = 2; QFileInfo::exists(QDir(root_).filePath(name_)); ++n)
        name_ = QStringLiteral("%1-%2").arg(stamp).arg(n);
    return name_;
}

QString BackupFolder::path() {
    if (!path_.isEmpty())
        return path_;
    const QString candidate = QDir(root_).filePath(name());
    if (!QDir().mkpath(candidate))
        throw store::StoreError(
            QStringLiteral("Cannot make the backup folder %1.").arg(native(candidate)));
    // Set only once the folder is there, so after a failure exists() stays false and the next call
    // tries again.
    path_ = candidate;
    return path_;
}

QString BackupFolder::target(const QString& file) {
    return QDir(path()).filePath(QFileInfo(file).fileName());
}

void BackupFolder::copyIn(const QString& file) {
    const QString to = target(file);
    copyFile(file, to);
    store::syncFolderOf(to);
}

void BackupFolder::keep(const QString& file) {
    const QString to = target(file);
    if (sameFile(file, to))
        return;
    // link() refuses a name that is already taken, so an older kept file has to go first.
    if (QFileInfo(to).isFile() && !QFile::remove(to))
        throw store::StoreError(QStringLiteral("Cannot keep a copy of %1 in the backup folder %2.")
                                    .arg(native(file), native(path())));
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(to).constData()) != 0) {
        copyIn(file);
        return;
    }
    store::syncFolderOf(to);
}

void BackupFolder::unshare(const QString& file) {
    const QString kept = target(file);
    if (!sameFile(file, kept))
        return;
    // The copy grows under a name of its own and then replaces the link in one rename, so the kept
    // name never stands for half a file.
    const QString copy = kept + ".kvcopy";
    copyFile(file, copy);
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(kept).constData()) != 0)
        throw store::StoreError(QStringLiteral("Cannot keep a copy of %1 in the backup folder %2.")
                                    .arg(native(file), native(path())));
    store::syncFolderOf(kept);
}

void BackupFolder::moveIn(const QString& file) {
    const QString to = target(file);
    // QFile::rename does not overwrite, so a file of that name already in the folder ends in the
    // error.
    if (!QFile::rename(file, to))
        throw store::StoreError(QStringLiteral("Cannot move %1 into the backup folder %2.")
                                    .arg(native(file), native(path())));
    store::syncFolderOf(to);
    // The move changes two folders, and the one the file left is flushed as well.
    store::syncFolderOf(file);
}

} // namespace kelvara::data
