/*
 * Prepares, flushes and clears the folder a restore unpacks into. exists guards the clearing:
 * remove asks it first and makeEmpty begins with remove, so a link or file under the folder's name
 * ends either call with an exception before anything is deleted. sync belongs after the unpacking,
 * when the new entries are there to be flushed; it covers the folders' entries, not the contents
 * of files.
 */
#include "data/restoreworkfolder.h"

#include "data/homefolder.h"
#include "data/journalfiles.h"
#include "store/diskfile.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara::data {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Removes one entry of a depth-first walk that never follows links.
int removeEntry(const char* path, const struct stat*, int kind, struct FTW*) {
    // FTW_DP marks a folder whose contents have been visited, so rmdir comes after they are gone;
    // other entries are unlinked. A nonzero result stops the walk.
    const int done = kind == FTW_DP ? ::rmdir(path) : ::unlink(path);
    return done == 0 || errno == ENOENT ? 0 : -1;
}

} // namespace

RestoreWorkFolder::RestoreWorkFolder(const HomeFolder& home) : path_(home.file(".restore")) {}

QString RestoreWorkFolder::file(const QString& name) const {
    return QDir(path_).filePath(name);
}

bool RestoreWorkFolder::exists() const {
    struct stat info {};
    if (::lstat(QFile::encodeName(path_).constData(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
        return true;
    throw store::StoreError(
        QStringLiteral("The restore's work folder %1 is not a plain folder of the home (%2). "
                       "Nothing was restored or removed; move it away, then try again.")
            .arg(native(path_), S_ISLNK(info.st_mode) ? QStringLiteral("it is a link")
                                                      : QStringLiteral("it is a file")));
}

void RestoreWorkFolder::remove() const {
    if (!exists())
        return;
    // FTW_DEPTH gives contents before their folder, FTW_PHYS keeps links from being followed,
    // FTW_MOUNT stays on one file system, and 16 limits the descriptors held open.
    if (::nftw(QFile::encodeName(path_).constData(), removeEntry, 16,
               FTW_DEPTH | FTW_PHYS | FTW_MOUNT) != 0)
        throw store::StoreError(QStringLiteral("The restore's work folder %1 could not be "
                                               "removed: %2")
                                    .arg(native(path_), systemError()));
    store::syncFolderOf(path_);
}

void RestoreWorkFolder::makeEmpty() const {
    remove();
    // mkpath also makes missing parents, so the work folder itself comes into being here.
    for (const QString& folder : {QStringLiteral("dbf"), journalfiles::picturesFolder})
        if (!QDir().mkpath(file(folder)))
            throw store::StoreError(
                QStringLiteral("The folder %1 could not be made.").arg(native(file(folder))));
}

void RestoreWorkFolder::sync() const {
    syncFolder(file(QStringLiteral("dbf")));
    syncFolder(file(journalfiles::picturesFolder));
    syncFolder(path_);
}

void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is passed over without an error.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace kelvara::data
