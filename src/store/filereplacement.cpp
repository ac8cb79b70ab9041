#include "store/filereplacement.h"

#include "store/diskfile.h"
#include "store/storeerror.h"
#include "store/tablepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelvara::store {

namespace {

const QByteArray markerMagic = "kelvara-replace 1";

// Whether the name is one of the table's files in its folder: no folder part, the table's name and
// one of its extensions.
bool isTableFile(const QString& table, const QString& name) {
    if (name.contains('/') || name.contains('\\') || name.contains(QChar(0)))
        return false;
    const int dot = name.lastIndexOf('.');
    if (dot < 0 || name.left(dot).compare(table, Qt::CaseInsensitive) != 0)
        return false;
    static const QStringList extensions{"dbf", "fpt", "dbt", "cdx"};
    return extensions.contains(name.mid(dot + 1), Qt::CaseInsensitive);
}

// A file of some table of the marker's folder: a table moved into place under another name
// (a conversion's new file) is renamed from there.
bool isTableFileOfFolder(const QString& name) {
    const int dot = name.lastIndexOf('.');
    return dot > 0 && isTableFile(name.left(dot), name);
}

void writeDurably(const QString& path, const QByteArray& content) {
    DiskFile file(path, DiskFile::Access::CreateNew);
    file.write(0, content);
    file.sync();
}

} // namespace

FileReplacement::FileReplacement(const QString& dbf) : dbf_(dbf) {}

QString FileReplacement::stagedPath(const QString& target) {
    return target + ".kvnew";
}

QString FileReplacement::markerPath(const QString& dbf) {
    return dbf + ".kvreplace";
}

void FileReplacement::rename(const QString& staged, const QString& target) {
    renames_.append({staged, target});
}

void FileReplacement::remove(const QString& target) {
    removals_.append(target);
}

QByteArray FileReplacement::markerText() const {
    QByteArray text = markerMagic + '\n';
    for (const auto& [staged, target] : renames_)
        text += "rename\t" + QFile::encodeName(QFileInfo(staged).fileName()) + '\t' +
                QFile::encodeName(QFileInfo(target).fileName()) + '\n';
    for (const QString& target : removals_)
        text += "remove\t" + QFile::encodeName(QFileInfo(target).fileName()) + '\n';
    return text;
}

void FileReplacement::commit() {
    const QString marker = markerPath(dbf_);
    const QString pending = marker + ".kvnew";
    writeDurably(pending, markerText());
    renameFile(pending, marker);
    syncFolderOf(marker);
    carryOut(QFileInfo(marker).absolutePath(), marker);
}

void FileReplacement::carryOut(const QString& folder, const QString& marker) {
    const QList<Step> steps = readMarker(marker);
    const QDir dir(folder);
    for (const Step& step : steps) {
        if (step.staged.isEmpty()) {
            removeFile(dir.filePath(step.target));
        } else if (QFileInfo::exists(dir.filePath(step.staged))) {
            renameFile(dir.filePath(step.staged), dir.filePath(step.target));
        }
    }
    syncFolderOf(marker);
    removeFile(marker);
    syncFolderOf(marker);
}

// The steps of a marker, every name checked before any is carried out: a marker may name only
// the files of its own table (and their staged copies, or another table's files moved into their
// place) in its own folder.
QList<FileReplacement::Step> FileReplacement::readMarker(const QString& marker) {
    const QList<QByteArray> lines = readWholeFile(marker).split('\n');
    const QString table = QFileInfo(QFileInfo(marker).completeBaseName()).completeBaseName();
    const auto damaged = [&marker] {
        return StoreError(QStringLiteral("The replacement of a table was interrupted and cannot be "
                                         "finished: %1 is damaged or names files that are not "
                                         "the table's own")
                              .arg(marker));
    };
    if (lines.value(0) != markerMagic)
        throw damaged();
    QList<Step> steps;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> parts = line.split('\t');
        Step step;
        if (parts.value(0) == "rename" && parts.size() == 3) {
            step.staged = QFile::decodeName(parts[1]);
            step.target = QFile::decodeName(parts[2]);
            if (step.staged != stagedPath(step.target) && !isTableFileOfFolder(step.staged))
                throw damaged();
        } else if (parts.value(0) == "remove" && parts.size() == 2) {
            step.target = QFile::decodeName(parts[1]);
        } else if (line.isEmpty()) {
            continue;
        } else {
            throw damaged();
        }
        if (!isTableFile(table, step.target))
            throw damaged();
        steps.append(step);
    }
    return steps;
}

void FileReplacement::finishInterrupted(const QString& dbf) {
    const QString marker = markerPath(dbf);
    if (QFileInfo::exists(marker)) {
        carryOut(QFileInfo(marker).absolutePath(), marker);
        return;
    }
    removeStaged(dbf);
}

void FileReplacement::removeStaged(const QString& dbf) {
    removeFile(markerPath(dbf) + ".kvnew");
    for (const QString& ext : {QStringLiteral("dbf"), QStringLiteral("fpt"), QStringLiteral("dbt"),
                               QStringLiteral("cdx")}) {
        const QString target = ext == QStringLiteral("dbf") ? dbf : tablepaths::sibling(dbf, ext);
        removeFile(stagedPath(target));
    }
}

void FileReplacement::discardStaged(const QString& dbf) noexcept {
    try {
        if (!QFileInfo::exists(markerPath(dbf)))
            removeStaged(dbf);
    } catch (const StoreError&) {
        // What cannot be removed now, the next open of the table removes.
    }
}

} // namespace kelvara::store
