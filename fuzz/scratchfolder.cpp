/*
 * Gives a process one scratch folder and cheap ways to fill and empty it between runs. The first
 * request fixes the folder's path in a shared string, which later requests and the exit handler
 * read. Writing and emptying report no failure to the caller.
 */
#include "scratchfolder.h"

#include <QDir>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace kelvara::fuzz {

namespace {

QString made;

void removeMade() {
    QDir(made).removeRecursively();
}

} // namespace

// Once the folder exists, both arguments are ignored and the same path comes back.
const QString& scratchFolder(const char* name, std::initializer_list<const char*> subfolders) {
    if (!made.isEmpty())
        return made;
    const QString base = QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath();
    // The process id keeps processes running side by side apart: with fuzz-table and id 4242 the
    // folder is kelvara-fuzz-table-4242.
    made = QStringLiteral("%1/kelvara-%2-%3").arg(base, name).arg(getpid());
    QDir().mkpath(made);
    for (const char* sub : subfolders)
        QDir().mkpath(made + '/' + sub);
    std::atexit(removeMade);
    return made;
}

void writeFile(const QByteArray& path, const char* data, std::size_t size) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    for (std::size_t done = 0; done < size;) {
        // A write may take fewer bytes than asked: if 4096 of 5000 go out, the next round starts
        // at 4096 and asks for 904.
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::close(fd);
}

void writeFile(const QByteArray& path, const QByteArray& data) {
    writeFile(path, data.constData(), std::size_t(data.size()));
}

void emptyFolder(const QByteArray& path) {
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const QByteArray inside = path + '/' + entry->d_name;
        // Plain unlinking fails on a folder, which must first be emptied by the recursion and then
        // removed with AT_REMOVEDIR.
        if (::unlinkat(dirfd(dir), entry->d_name, 0) != 0) {
            emptyFolder(inside);
            ::unlinkat(dirfd(dir), entry->d_name, AT_REMOVEDIR);
        }
    }
    ::closedir(dir);
}

} // namespace kelvara::fuzz
