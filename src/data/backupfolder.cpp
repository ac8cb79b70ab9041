#include "data/backupfolder.h"

#include "data/clock.h"
#include "data/homefolder.h"
#include "store/diskfile.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelvara::data {

namespace {

constexpr std::int64_t copyChunk = 4 * 1024 * 1024;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

BackupFolder::BackupFolder(const HomeFolder& home) : root_(home.file("backup")) {}

QString BackupFolder::path() {
    if (!path_.isEmpty())
        return path_;
    const QString stamp = Clock::now().toString("yyyy-MM-dd-hhmmss");
    QString candidate = QDir(root_).filePath(stamp);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QDir(root_).filePath(QStringLiteral("%1-%2").arg(stamp).arg(n));
    if (!QDir().mkpath(candidate))
        throw store::StoreError(
            QStringLiteral("Cannot make the backup folder %1.").arg(native(candidate)));
    path_ = candidate;
    return path_;
}

QString BackupFolder::target(const QString& file) {
    return QDir(path()).filePath(QFileInfo(file).fileName());
}

void BackupFolder::copyIn(const QString& file) {
    const store::DiskFile in(file, store::DiskFile::Access::ReadOnly);
    store::DiskFile out(target(file), store::DiskFile::Access::CreateNew);
    const std::int64_t size = in.size();
    for (std::int64_t at = 0; at < size; at += copyChunk)
        out.write(at, in.read(at, copyChunk));
    out.sync();
    store::syncFolderOf(out.path());
}

void BackupFolder::moveIn(const QString& file) {
    const QString to = target(file);
    if (!QFile::rename(file, to))
        throw store::StoreError(QStringLiteral("Cannot move %1 into the backup folder %2.")
                                    .arg(native(file), native(path())));
    store::syncFolderOf(to);
    store::syncFolderOf(file);
}

} // namespace kelvara::data
