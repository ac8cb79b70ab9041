/*
 * Reads and writes the text file that lists a table's tags. Reading sorts a file into four
 * results: absent, another program's, damaged or whole; only the last yields tags. Writing checks
 * the list, then replaces the old file by renaming a flushed new one, and the same check runs on
 * what is read.
 */
#include "store/tagfile.h"

#include "store/diskfile.h"
#include "store/filereplacement.h"
#include "store/storeerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>

namespace kelvara::store::tagfile {

namespace {

// encode() writes this as the first line, and read() takes a file without it for another
// program's.
const QByteArray magic = "kelvara-tags 1";

} // namespace

void validate(const TagList& tags) {
    QSet<QString> seen;
    for (const TagDef& tag : tags) {
        const QString name = tag.name.trimmed();
        // A tab or line break in a name would split its line wrongly when read back.
        if (name.isEmpty() || name.contains('\t') || name.contains('\n') || name.contains('\r'))
            throw StoreError(QStringLiteral("The tag name \"%1\" is not valid").arg(tag.name));
        if (tag.expression.contains('\n') || tag.expression.contains('\r') ||
            tag.expression.trimmed().isEmpty())
            throw StoreError(QStringLiteral("The key of tag %1 is not valid").arg(tag.name));
        // Compared in lower case after trimming, so "Name" and " NAME" collide.
        if (seen.contains(name.toLower()))
            throw StoreError(QStringLiteral("The tag name \"%1\" is used twice").arg(tag.name));
        seen.insert(name.toLower());
    }
}

namespace {

// The tags of a list past its first line; throws StoreError naming what does not read whole.
TagList parse(const QByteArray& data) {
    // encode() ends each line with a line feed, so a missing one at the end means the file was cut
    // short.
    if (!data.endsWith('\n'))
        throw StoreError(QStringLiteral("its last line is cut off"));
    TagList tags;
    const QList<QByteArray> lines = data.split('\n');
    // Starts past the format line. The final line feed leaves an empty last piece, which is
    // skipped; i + 1 gives the line number counted from 1.
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 2)
            throw StoreError(QStringLiteral("line %1 is not a tag").arg(i + 1));
        tags.append({QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1])});
    }
    validate(tags);
    return tags;
}

} // namespace

Contents read(const QString& path) {
    Contents contents;
    if (const QString kind = DiskFile::notRegular(path); !kind.isEmpty())
        throw StoreError(QStringLiteral("The tag file %1 %2, not a tag file").arg(path, kind));
    if (!QFileInfo::exists(path))
        return contents;
    const QByteArray data = DiskFile(path, DiskFile::Access::ReadOnly).read(0, 4 * 1024 * 1024);
    if (data.split('\n').value(0).trimmed() != magic) {
        contents.foreign = true;
        return contents;
    }
    // Damage is reported in the result rather than thrown, so a bad tag list does not keep the
    // caller from going on.
    try {
        contents.tags = parse(data);
    } catch (const StoreError& e) {
        contents.damage = QStringLiteral("The tag file %1 is damaged: %2").arg(path, e.message());
    }
    return contents;
}

QByteArray encode(const TagList& tags) {
    QByteArray text = magic + '\n';
    for (const TagDef& tag : tags)
        text += tag.name.trimmed().toUtf8() + '\t' + tag.expression.trimmed().toUtf8() + '\n';
    return text;
}

void write(const QString& path, const TagList& tags) {
    validate(tags);
    const QString staged = FileReplacement::stagedPath(path);
    {
        DiskFile file(staged, DiskFile::Access::CreateNew);
        file.write(0, encode(tags));
        file.sync();
    }
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path).constData()) !=
        0)
        throw StoreError(QStringLiteral("Cannot write the tag file %1").arg(path));
    // Makes the rename itself durable, not only the file's contents.
    syncFolderOf(path);
}

} // namespace kelvara::store::tagfile
