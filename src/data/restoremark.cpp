/*
 * Replaces the journal's files in steps that can be taken up again after an interruption. commit
 * writes the list of work to disk and hands over to carryOut; at a later start finishInterrupted
 * rebuilds the same object from that list through read and calls carryOut too. Progress is not
 * recorded: carryOut works it out from which files are still in the work folder. The mark
 * therefore has to outlast the last rename, and the work folder goes after it.
 */
#include "data/restoremark.h"

#include "data/backupfolder.h"
#include "data/homefolder.h"
#include "data/journalfiles.h"
#include "data/markfile.h"
#include "data/restoreworkfolder.h"
#include "store/diskfile.h"
#include "store/markjournal.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara::data {

namespace {

const QByteArray magic = "kelvara-restore 1";
const QString markName = QStringLiteral("restore.kvmark");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// lstat looks at the entry itself, so a link gives false even when it leads to a file; a missing
// entry does too.
bool isRegularFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// A rename replaces an existing target in one step and takes the file out of the work folder,
// which carryOut reads as progress.
void renameFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw store::StoreError(QStringLiteral("The restored file %1 could not be put in place: %2")
                                    .arg(native(to), systemError()));
}

// A file that is already gone counts as removed, so a repeated run passes over it.
void removeFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw store::StoreError(QStringLiteral("The file %1 could not be removed: %2")
                                    .arg(native(path), systemError()));
}

// Digits and hyphens are all the pattern lets through, so a name from the mark cannot hold
// separators or dots that lead to another folder.
bool isBackupName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{6}(-\\d+)?$"));
    return pattern.match(name).hasMatch();
}

bool isDbf(const QString& name) {
    return name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive);
}

} // namespace

RestoreMark::RestoreMark(const HomeFolder& home, QString backupName, QStringList incoming,
                         QStringList removed)
    : home_(home), backupName_(std::move(backupName)), incoming_(std::move(incoming)),
      removed_(std::move(removed)) {}

// Tabs and line ends separate the parts, so a name containing either would not come back whole
// through read.
QByteArray RestoreMark::text() const {
    QByteArray text = magic + '\n' + "backup\t" + backupName_.toUtf8() + '\n';
    for (const QString& name : incoming_)
        text += "put\t" + name.toUtf8() + '\n';
    for (const QString& name : removed_)
        text += "remove\t" + name.toUtf8() + '\n';
    return text;
}

void RestoreMark::commit() const {
    writeMarkFile(RestoreWorkFolder(home_).file(markName), text());
    carryOut();
}

// Every name is checked before anything is carried out: a mark may name only the journal's own
// files and a backup folder of the home.
RestoreMark RestoreMark::read(const HomeFolder& home) {
    const QString path = RestoreWorkFolder(home).file(markName);
    const auto damaged = [&path] {
        return store::StoreError(
            QStringLiteral("A restore of the journal was cut short and cannot be finished: "
                           "its mark %1 is damaged. The files it had not yet put in place are "
                           "beside the mark; the ones it replaced are in a folder of backup/.")
                .arg(native(path)));
    };
    const store::DiskFile file(path, store::DiskFile::Access::ReadOnly);
    const QList<QByteArray> lines = file.read(0, 1 << 20).split('\n');
    if (lines.value(0) != magic)
        throw damaged();
    QString backup;
    QStringList incoming;
    QStringList removed;
    for (const QByteArray& line : lines.mid(1)) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('\t');
        const QString value = QString::fromUtf8(parts.value(1));
        if (parts.size() != 2)
            throw damaged();
        // A second backup line fails the isEmpty test and falls through to the damaged case.
        if (parts[0] == "backup" && isBackupName(value) && backup.isEmpty())
            backup = value;
        else if (parts[0] == "put" && journalfiles::isJournalName(value))
            incoming << value;
        else if (parts[0] == "remove" && journalfiles::isJournalName(value))
            removed << value;
        else
            throw damaged();
    }
    if (backup.isEmpty())
        throw damaged();
    return RestoreMark(home, backup, incoming, removed);
}

// Keeps every file about to be replaced or removed in the backup folder, then removes the old
// files the backup does not hold. A mark journal of a replaced table would set its marks in the
// new one: it goes too.
void RestoreMark::keepAndRemoveOld() const {
    BackupFolder backup(home_, backupName_);
    backup.path();
    // Both lists go through keep before the first removal below; a name with no regular file in
    // the home has nothing to keep.
    for (const QString& name : incoming_ + removed_) {
        const QString target = journalfiles::homePath(home_, name);
        if (isRegularFile(target))
            backup.keep(target);
        if (isDbf(name))
            store::MarkJournal::discard(target);
    }
    for (const QString& name : removed_)
        removeFile(journalfiles::homePath(home_, name));
    // carryOut takes a missing work file as proof that this method finished, so the removals are
    // flushed before its first rename.
    syncFolder(home_.dataDir());
    syncFolder(home_.path());
}

void RestoreMark::carryOut() const {
    const RestoreWorkFolder work(home_);
    // Once a new file has gone into place, every old one has been kept and removed before it.
    const bool begun = std::any_of(incoming_.begin(), incoming_.end(), [&work](const QString& n) {
        // With two incoming files and the first already renamed, any_of finds it missing and the
        // keeping is skipped; otherwise the new file would be kept as if it were an old one. With
        // no incoming files this stays false and the keeping runs on each pass.
        return !isRegularFile(work.file(n));
    });
    if (!begun)
        keepAndRemoveOld();
    QDir().mkpath(home_.dataDir());
    QDir().mkpath(home_.file(journalfiles::picturesFolder));
    // Names missing from the work folder were put in place by an earlier run.
    for (const QString& name : incoming_)
        if (isRegularFile(work.file(name)))
            renameFile(work.file(name), journalfiles::homePath(home_, name));
    syncFolder(home_.dataDir());
    syncFolder(home_.file(journalfiles::picturesFolder));
    syncFolder(home_.path());
    // The mark goes once the renames are flushed. A stop before the next line leaves a folder
    // without a mark, which finishInterrupted simply removes.
    removeMarkFile(work.file(markName));
    work.remove();
}

bool RestoreMark::isPending(const HomeFolder& home) {
    return isRegularFile(RestoreWorkFolder(home).file(markName));
}

void RestoreMark::finishInterrupted(const HomeFolder& home) {
    const RestoreWorkFolder work(home);
    if (!work.exists())
        return;
    if (QFileInfo::exists(work.file(markName)))
        read(home).carryOut();
    else
        work.remove();
}

} // namespace kelvara::data
