/*
 * Puts small files in place and takes them away in steps whose order matters. The bytes reach the
 * disk before the rename gives them their final name, and the folder is synced last so that the
 * rename or removal itself lasts.
 */
#include "data/markfile.h"

#include "store/diskfile.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace kelvara::data {

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

void unlinkFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw store::StoreError(QStringLiteral("The file %1 could not be removed: %2")
                                    .arg(QDir::toNativeSeparators(path), systemError()));
}

} // namespace

void writeMarkFile(const QString& path, const QByteArray& bytes) {
    const QString scratch = path + ".kvnew";
    // A scratch file left by a write that was cut short would stand in the way of CreateNew.
    unlinkFile(scratch);
    {
        // The enclosing block closes the file before it is renamed.
        store::DiskFile file(scratch, store::DiskFile::Access::CreateNew);
        file.write(0, bytes);
        file.sync();
    }
    if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()) !=
        0)
        throw store::StoreError(QStringLiteral("The file %1 could not be written: %2")
                                    .arg(QDir::toNativeSeparators(path), systemError()));
    store::syncFolderOf(path);
}

void removeMarkFile(const QString& path) {
    unlinkFile(path);
    store::syncFolderOf(path);
}

} // namespace kelvara::data
