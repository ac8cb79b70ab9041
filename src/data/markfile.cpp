#include "data/markfile.h"

#include "store/diskcalls.h"
#include "store/diskfile.h"
#include "store/filewriter.h"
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
    if (store::disk::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw store::StoreError(QStringLiteral("The file %1 could not be removed: %2")
                                    .arg(QDir::toNativeSeparators(path), systemError()));
}

} // namespace

void writeMarkFile(const QString& path, const QByteArray& bytes) {
    store::FileWriter::write(path, bytes);
}

void removeMarkFile(const QString& path) {
    unlinkFile(path);
    store::syncFolderOf(path);
}

} // namespace kelvara::data
