/*
 * Reads a table file and describes either its layout or its faults. inspectTable() collects header
 * facts, counts, fields and tags, and lets a StoreError pass to the caller. checkTable() returns
 * faults as lines of text instead: first the record count against the header, then the fields of
 * each record, then the tags. An empty list means that none of these checks found anything.
 */
#include "store/tablecheck.h"

#include "store/codepage.h"
#include "store/fieldcodec.h"
#include "store/keyexpression.h"
#include "store/memostore.h"
#include "store/recordfile.h"
#include "store/storeerror.h"
#include "store/tablepaths.h"
#include "store/tagfile.h"

namespace kelvara::store {

namespace {

constexpr int mostFaultsListed = 50;

// An empty number is stored as blanks and one too wide for its field as asterisks, so both count
// as readable. Padding is trimmed before parsing: "   12.50" is tested as "12.50".
bool numberIsReadable(QByteArrayView text) {
    const QByteArray trimmed = text.toByteArray().trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('*'))
        return true;
    bool ok = false;
    trimmed.toDouble(&ok);
    return ok;
}

// Blanks and zeros both stand for an empty date. Anything else must be a real calendar day:
// "20230230" fails because February has no 30th.
bool dateIsReadable(QByteArrayView text) {
    if (text == "        " || text == "00000000")
        return true;
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd")).isValid();
}

// The fault in one field of a record, or an empty string.
QString fieldFault(const RecordFile& file, const Column& c, const char* p) {
    const QByteArrayView bytes(p, c.length);
    switch (c.type) {
    case 'N':
    case 'F':
        return numberIsReadable(bytes) ? QString() : QStringLiteral("is not a number");
    case 'D':
        return dateIsReadable(bytes) ? QString() : QStringLiteral("is not a date");
    case 'L':
        // Only the first byte is looked at; '?' and a blank stand for a value not yet set.
        return QByteArrayView("TtFfYyNn? ").contains(p[0]) ? QString()
                                                           : QStringLiteral("is not a logical");
    case 'M': {
        const std::optional<std::uint32_t> block = fieldcodec::memoBlock(c, p);
        if (!block)
            return QStringLiteral("holds an unreadable memo pointer");
        // The memo store's own fault text is passed on, so it has to be empty for a sound memo.
        return file.memo()->verify(*block);
    }
    default:
        return QString();
    }
}

void checkRecords(const RecordFile& file, QStringList& faults) {
    int found = 0;
    for (int recno = 1; recno <= file.count(); ++recno) {
        const char* record = file.record(recno);
        QStringList here;
        // The deletion mark is the record's first byte, ahead of the fields.
        if (record[0] != ' ' && record[0] != '*')
            here << QStringLiteral("its deletion mark is neither blank nor '*'");
        for (const Column& c : file.columns()) {
            const QString fault = fieldFault(file, c, record + c.offset);
            if (!fault.isEmpty())
                here << QStringLiteral("field %1 %2").arg(c.def.name, fault);
        }
        for (const QString& fault : here)
            if (++found <= mostFaultsListed)
                faults
                    << QStringLiteral("%1: record %2: %3").arg(file.path()).arg(recno).arg(fault);
    }
    if (found > mostFaultsListed)
        faults << QStringLiteral("%1: %2 more faults in records")
                      .arg(file.path())
                      .arg(found - mostFaultsListed);
}

void checkTags(const RecordFile& file, QStringList& faults) {
    const QString path = tablepaths::tagFile(file.path());
    try {
        const tagfile::Contents contents = tagfile::read(path);
        if (!contents.damage.isEmpty())
            faults << contents.damage;
        for (const TagDef& tag : contents.tags)
            KeyExpression(tag.expression, file.columns(), tag.name);
    } catch (const StoreError& e) {
        faults << QStringLiteral("%1: %2").arg(path, e.message());
    }
}

} // namespace

TableInfo inspectTable(const QString& dbf) {
    const std::unique_ptr<RecordFile> file = RecordFile::openForReading(dbf);
    const DbfHeader& h = file->header();
    TableInfo info;
    info.path = dbf;
    info.version = h.version;
    info.versionName = h.versionName();
    info.codePageMark = h.codePageMark;
    info.codePage = QString::fromLatin1(file->codePage().name());
    info.memoPath = file->memoPath();
    info.headerRecordCount = h.recordCount;
    // May differ from the header's count above, so both are reported.
    info.records = file->count();
    for (int recno = 1; recno <= file->count(); ++recno)
        info.deleted += file->isDeleted(recno) ? 1 : 0;
    for (const Column& c : h.columns)
        if (!c.hidden)
            info.fields << c.def;
    const tagfile::Contents tags = tagfile::read(tablepaths::tagFile(dbf));
    info.tags = tags.tags;
    info.foreignTagFile = tags.foreign;
    info.tagFileDamage = tags.damage;
    return info;
}

QStringList checkTable(const QString& dbf) {
    QStringList faults;
    std::unique_ptr<RecordFile> file;
    try {
        file = RecordFile::openForReading(dbf);
    } catch (const StoreError& e) {
        // Without an open file no other check can run, so this message is the whole result.
        return {e.message()};
    }
    // With a header count of 10, a count() of 8 adds the damage text here, while 2 records past
    // those 10 are reported by the next test.
    if (file->count() < qint64(file->header().recordCount))
        faults << file->damage();
    if (file->uncounted() > 0)
        faults << QStringLiteral("%1: the file holds %2 records past its header count %3 (an "
                                 "append that was cut off, or a damaged count)")
                      .arg(dbf)
                      .arg(file->uncounted())
                      .arg(file->header().recordCount);
    checkRecords(*file, faults);
    checkTags(*file, faults);
    return faults;
}

} // namespace kelvara::store
