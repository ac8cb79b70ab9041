/*
 * Keeps an edit's new bytes in a small text file beside the table until the table itself is
 * synced. The text is a magic line, a line with header length, record length and offset, the bytes
 * in hex, and "end". The constructor must return before the caller writes to the table; finish()
 * or abandon() then removes the file. If neither ran, finishInterrupted() checks the text against
 * the table's header before writing the bytes again.
 */
#include "store/recordjournal.h"

#include "store/diskfile.h"
#include "store/storeerror.h"

#include <QFileInfo>
#include <QList>

namespace kelvara::store {

namespace {

const QByteArray magic = "kelvara-record 1";
constexpr std::int64_t sectorSize = 512;

} // namespace

QString RecordJournal::pathOf(const QString& dbf) {
    return dbf + ".kvrecord";
}

bool RecordJournal::spansSectors(std::int64_t offset, std::int64_t length) {
    // Offset 500 with length 12 ends at byte 511, still in sector 0; length 13 ends at 512, in
    // sector 1. Length 0 is ruled out first, as its last byte would lie before offset.
    return length > 0 && offset / sectorSize != (offset + length - 1) / sectorSize;
}

RecordJournal::RecordJournal(const QString& dbf, int headerLength, int recordLength,
                             std::int64_t offset, const QByteArray& bytes)
    : path_(pathOf(dbf)) {
    const QByteArray text = magic + '\n' + QByteArray::number(headerLength) + ' ' +
                            QByteArray::number(recordLength) + ' ' + QByteArray::number(offset) +
                            '\n' + bytes.toHex() + "\nend\n";
    {
        DiskFile file(path_, DiskFile::Access::CreateNew);
        file.write(0, text);
        file.sync();
    }
    // Syncing the file does not secure its name, which is an entry in the folder.
    syncFolderOf(path_);
}

void RecordJournal::finish() {
    removeFile(path_);
}

void RecordJournal::abandon() noexcept {
    try {
        removeFile(path_);
    } catch (const StoreError&) {
        // Left behind, it writes the edit at the next open: the record is then as saved.
    }
}

void RecordJournal::finishInterrupted(const QString& dbf) {
    const QString journal = pathOf(dbf);
    if (!QFileInfo::exists(journal))
        return;
    const QList<QByteArray> lines = readWholeFile(journal).split('\n');
    const QList<QByteArray> place = lines.value(1).split(' ');
    const QByteArray bytes = QByteArray::fromHex(lines.value(2));
    if (lines.value(0) == magic && place.size() == 3 && lines.value(3) == "end" &&
        !bytes.isEmpty() && QFileInfo(dbf).isFile()) {
        DiskFile table(dbf, DiskFile::Access::ReadWrite);
        // Header and record length, each low byte first: 0x61 0x01 reads as 97 + 256 = 353.
        const QByteArray header = table.read(8, 4);
        const std::int64_t offset = place[2].toLongLong();
        // A journal whose layout is not the table's (the table was replaced since) is not used.
        if (header.size() == 4 &&
            (std::uint8_t(header[0]) | std::uint8_t(header[1]) << 8) == place[0].toInt() &&
            (std::uint8_t(header[2]) | std::uint8_t(header[3]) << 8) == place[1].toInt() &&
            offset >= place[0].toInt() && offset + bytes.size() <= table.size()) {
            table.write(offset, bytes);
            // Must precede the removal below: until the table is synced, only the journal can
            // repeat the write.
            table.sync();
        }
    }
    removeFile(journal);
}

void RecordJournal::discard(const QString& dbf) {
    removeFile(pathOf(dbf));
}

} // namespace kelvara::store
