/*
 * Writes, replays and removes the list of record numbers that protects a bulk deletion. The
 * constructor returns only when the journal is on disk, so the caller sets its marks after that,
 * syncs the table and then calls finish(). finishInterrupted() repeats the marks from the file,
 * which changes nothing where they are already set.
 */
#include "store/markjournal.h"

#include "store/diskfile.h"
#include "store/storeerror.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>

namespace kelvara::store {

namespace {

const QByteArray magic = "kelvara-marks 1";

QString interrupted(const QString& journal, const QString& why) {
    return QStringLiteral("A deletion of many records was interrupted and cannot be finished: "
                          "%1 %2")
        .arg(journal, why);
}

} // namespace

QString MarkJournal::pathOf(const QString& dbf) {
    return dbf + ".kvmarks";
}

MarkJournal::MarkJournal(const QString& dbf, int headerLength, int recordLength,
                         const std::vector<int>& recnos)
    : path_(pathOf(dbf)) {
    // For header length 97, record length 20 and records 3 and 5, the lines after the first are
    // "97 20", "3", "5" and "end".
    QByteArray text = magic + '\n' + QByteArray::number(headerLength) + ' ' +
                      QByteArray::number(recordLength) + '\n';
    for (int recno : recnos)
        text += QByteArray::number(recno) + '\n';
    text += "end\n";
    const QString staged = path_ + ".kvnew";
    {
        DiskFile file(staged, DiskFile::Access::CreateNew);
        file.write(0, text);
        file.sync();
    }
    renameFile(staged, path_);
    syncFolderOf(path_);
}

void MarkJournal::finish() {
    removeFile(path_);
    syncFolderOf(path_);
}

void MarkJournal::finishInterrupted(const QString& dbf) {
    const QString journal = pathOf(dbf);
    // A staged file means the constructor never got as far as the rename, so no mark was written
    // and nothing needs finishing.
    removeFile(journal + ".kvnew");
    if (!QFileInfo::exists(journal))
        return;
    const QList<QByteArray> lines =
        DiskFile(journal, DiskFile::Access::ReadOnly).read(0, std::int64_t(1) << 28).split('\n');
    // value() gives an empty array for a missing line, so a short file fails the checks below
    // instead of being indexed out of range.
    const QList<QByteArray> layout = lines.value(1).split(' ');
    if (lines.value(0) != magic || layout.size() != 2 || !lines.contains("end"))
        throw StoreError(interrupted(journal, QStringLiteral("is damaged")));
    const std::int64_t headerLength = layout[0].toLongLong();
    const std::int64_t recordLength = layout[1].toLongLong();
    if (!QFileInfo(dbf).isFile()) {
        discard(dbf);
        return;
    }
    DiskFile table(dbf, DiskFile::Access::ReadWrite);
    // Two little-endian 16-bit numbers, header length and then record length: bytes 61 00 read as
    // 97.
    const QByteArray header = table.read(8, 4);
    if (header.size() < 4 ||
        (std::uint8_t(header[0]) | std::uint8_t(header[1]) << 8) != headerLength ||
        (std::uint8_t(header[2]) | std::uint8_t(header[3]) << 8) != recordLength) {
        discard(dbf);
        return;
    }
    const std::int64_t size = table.size();
    for (const QByteArray& line : lines.mid(2)) {
        bool ok = false;
        const std::int64_t recno = line.toLongLong(&ok);
        // Skips "end" and the empty piece after the last newline.
        if (!ok)
            continue;
        // Records count from 1: with lengths 97 and 20, record 3 starts at 137. Numbers whose
        // record would not lie wholly inside the file are passed over, so the table never grows
        // here.
        const std::int64_t at = headerLength + (recno - 1) * recordLength;
        if (recno >= 1 && recordLength > 0 && at + recordLength <= size)
            table.write(at, "*", 1);
    }
    table.sync();
    removeFile(journal);
    syncFolderOf(journal);
}

void MarkJournal::discard(const QString& dbf) {
    removeFile(pathOf(dbf) + ".kvnew");
    removeFile(pathOf(dbf));
}

} // namespace kelvara::store
