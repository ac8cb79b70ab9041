/*
 * Turns the bytes at the head of a .dbf file into a checked DbfHeader and back, and builds headers
 * for new tables. Reading goes through parse, which has announcedLength check the version and
 * length, then walks the field descriptors and places each field after the widths of those before
 * it; a failed check throws a StoreError. A parsed header keeps its bytes in original, and encode
 * then changes only the date and record count in them. A header from forNewTable has no original
 * and is encoded from its members.
 */
#include "store/dbfheader.h"

#include "store/storeerror.h"

#include <QSet>
#include <algorithm>
#include <cctype>

namespace kelvara::store {

namespace {

// Each byte passes through uint8_t because a plain char may be signed and would smear its sign
// over the high bits. Low byte first: 0x41 0x01 gives 0x0141, or 321. The caller makes sure that
// at + 1 lies inside b.
std::uint16_t le16(QByteArrayView b, int at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

std::uint32_t le32(QByteArrayView b, int at) {
    return std::uint32_t(le16(b, at)) | std::uint32_t(le16(b, at + 2)) << 16;
}

void putLe16(QByteArray& b, int at, std::uint32_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

void putLe32(QByteArray& b, int at, std::uint32_t v) {
    putLe16(b, at, v & 0xFFFF);
    putLe16(b, at + 2, v >> 16);
}

bool knownVersion(std::uint8_t v) {
    switch (v) {
    case 0x02:
    case 0x03:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x83:
    case 0xF5:
    case 0xFB:
        return true;
    default:
        return false;
    }
}

// The year byte counts from 1900, but values below 80 are taken as 20xx: 24 and 124 both give
// 2024, 99 gives 1999. An impossible month or day gives an invalid QDate, not an error.
QDate readDate(QByteArrayView b) {
    const int yy = std::uint8_t(b[1]);
    const int year = yy < 80 ? 2000 + yy : 1900 + yy;
    return QDate(year, std::uint8_t(b[2]), std::uint8_t(b[3]));
}

// Only builds the message; the callers throw it. Passing both texts to one arg call keeps a
// percent sign in the file name from being taken for a placeholder.
QString damaged(const QString& file, const QString& fault) {
    return QStringLiteral("%1 is not a readable table: %2").arg(file, fault);
}

// 0 means that the type alone does not settle the width. That includes M, whose two possible
// widths parseColumn checks itself. Inside DbfHeader's members the same name means the 32-byte
// constant instead.
int fixedLength(char type) {
    switch (type) {
    case 'D':
    case 'B':
    case 'T':
    case 'Y':
        return 8;
    case 'L':
        return 1;
    case 'I':
        return 4;
    default:
        return 0;
    }
}

bool knownType(char type) {
    return QByteArrayView("CNDLMFIBTY0").contains(type);
}

// Reads one 32-byte descriptor. The offset is the caller's running sum, and the position stored in
// the descriptor is only compared with it. The version in h must already be set, since hasBacklink
// decides how the flags, type B and the stored position are treated.
Column parseColumn(QByteArrayView d, const DbfHeader& h, int offset, const QString& file) {
    Column c;
    QByteArray name;
    // A NUL ends the name early; without one all 11 bytes belong to it.
    for (int i = 0; i < 11 && d[i] != '\0'; ++i)
        name += d[i];
    c.type = char(std::toupper(std::uint8_t(d[11])));
    c.offset = offset;
    c.length = std::uint8_t(d[16]);
    // A hidden column is still returned, because parse needs its width to place the fields after
    // it.
    c.hidden = c.type == '0' || (h.hasBacklink() && (std::uint8_t(d[18]) & 0x01));
    c.def.name = QString::fromLatin1(name).toLower();
    c.def.type = FieldType(c.type);
    c.def.length = c.length;
    c.def.decimals = std::uint8_t(d[17]);
    const QString label = c.def.name.isEmpty() ? QStringLiteral("a field") : c.def.name;
    if (!knownType(c.type))
        throw StoreError(damaged(file, QStringLiteral("field %1 has type '%2', which this program "
                                                      "cannot read")
                                           .arg(label, QChar::fromLatin1(c.type))));
    if (c.type == 'B' && !h.hasBacklink())
        throw StoreError(damaged(
            file, QStringLiteral("field %1 is a binary memo, which this program cannot read")
                      .arg(label)));
    if (c.length == 0)
        throw StoreError(damaged(file, QStringLiteral("field %1 has length 0").arg(label)));
    const int fixed = fixedLength(c.type);
    if ((fixed && c.length != fixed) || (c.type == 'M' && c.length != 4 && c.length != 10))
        throw StoreError(
            damaged(file, QStringLiteral("field %1 of type %2 has the impossible length %3")
                              .arg(label, QChar::fromLatin1(c.type))
                              .arg(c.length)));
    // A stored position of 0 is accepted as not filled in. Outside the backlink versions these
    // four bytes are ignored.
    const std::uint32_t stored = le32(d, 12);
    if (h.hasBacklink() && stored != 0 && stored != std::uint32_t(offset))
        throw StoreError(damaged(
            file,
            QStringLiteral("the position of field %1 is inconsistent with the fields before it")
                .arg(label)));
    return c;
}

} // namespace

int DbfHeader::announcedLength(QByteArrayView first, const QString& file) {
    // Must come first: the reads below index into these 32 bytes.
    if (first.size() < fixedLength)
        throw StoreError(damaged(file, QStringLiteral("the file is too short to hold a header")));
    const std::uint8_t version = std::uint8_t(first[0]);
    // Tested ahead of knownVersion, which would also refuse these bytes but with a less helpful
    // message.
    if (version == 0x8B || version == 0x8E || version == 0x7B)
        throw StoreError(damaged(
            file, QStringLiteral("its memo file format (version byte 0x%1) is not supported")
                      .arg(version, 2, 16, QChar('0'))));
    if (!knownVersion(version))
        throw StoreError(damaged(
            file, QStringLiteral("unknown version byte 0x%1").arg(version, 2, 16, QChar('0'))));
    const int length = le16(first, 8);
    // Room for the fixed part, one descriptor and the end mark: 32 + 32 + 1 = 65 bytes.
    if (length < fixedLength + descriptorLength + 1)
        throw StoreError(
            damaged(file, QStringLiteral("the header is too short (%1 bytes)").arg(length)));
    return length;
}

DbfHeader DbfHeader::parse(QByteArrayView bytes, const QString& file) {
    DbfHeader h;
    h.headerLength = announcedLength(bytes, file);
    if (bytes.size() < h.headerLength)
        throw StoreError(damaged(file, QStringLiteral("the file ends inside its header")));
    // Set before the descriptors are read, because parseColumn asks h.hasBacklink().
    h.version = std::uint8_t(bytes[0]);
    h.lastUpdate = readDate(bytes);
    h.recordCount = le32(bytes, 4);
    h.recordLength = le16(bytes, 10);
    h.tableFlags = std::uint8_t(bytes[28]);
    h.codePageMark = std::uint8_t(bytes[29]);
    if (h.recordLength == 0)
        throw StoreError(damaged(file, QStringLiteral("the record length is 0")));
    // Byte 0 of a record is its deletion mark, so fields start at 1 and the final offset equals
    // the record length. Fields of 10 and 8 bytes lie at 1 and 11 and leave offset at 19.
    int offset = 1;
    bool ended = false;
    int at = fixedLength;
    // Stops at an end mark or when no whole descriptor fits any more. With two fields and a header
    // of 97 bytes, at runs through 32 and 64 and stops at 96, where the end mark is looked for
    // after the loop.
    for (; at + descriptorLength <= h.headerLength; at += descriptorLength) {
        if (bytes[at] == '\r' || bytes[at] == '\0') {
            ended = true;
            break;
        }
        h.columns.append(parseColumn(bytes.sliced(at, descriptorLength), h, offset, file));
        offset += h.columns.last().length;
        if (offset > h.recordLength)
            throw StoreError(
                damaged(file, QStringLiteral("the fields are wider than the record length %1")
                                  .arg(h.recordLength)));
    }
    if (h.columns.isEmpty())
        throw StoreError(damaged(file, QStringLiteral("it defines no fields")));
    // The end mark may stand in the last bytes of the header, too few for a descriptor.
    ended = ended || (at < h.headerLength && bytes[at] == '\r');
    if (ended && offset != h.recordLength)
        throw StoreError(damaged(file, QStringLiteral("the record length %1 is not that of its "
                                                      "fields (%2 bytes)")
                                           .arg(h.recordLength)
                                           .arg(offset)));
    // Without their end mark, descriptors that leave part of the record undefined were cut off
    // by a wrong header length: the records would be read from inside the header.
    if (!ended && offset != h.recordLength)
        throw StoreError(damaged(file, QStringLiteral("the header length %1 cuts its field "
                                                      "descriptors short of their end mark")
                                           .arg(h.headerLength)));
    // Cut to the announced length, as the caller may pass more bytes than the header has.
    h.original = bytes.first(h.headerLength).toByteArray();
    return h;
}

// Checks the definitions and lays the fields out one after another. Version, code page and a
// record count of 0 come from the member defaults, and original stays empty so that encode builds
// the bytes.
DbfHeader DbfHeader::forNewTable(const FieldList& fields) {
    DbfHeader h;
    h.lastUpdate = QDate::currentDate();
    QSet<QString> names;
    int offset = 1;
    for (const FieldDef& given : fields) {
        Column c;
        c.def = given;
        c.def.name = given.name.toLower();
        c.type = char(given.type);
        // Checked in lower case, so names that differ only in case count as the same. Ten
        // characters leave a NUL in the 11-byte name slot.
        const QString& name = c.def.name;
        if (name.isEmpty() || name.size() > 10 || !name[0].isLetter())
            throw StoreError(
                QStringLiteral("The field name \"%1\" is not valid: it must start with "
                               "a letter and have at most 10 characters")
                    .arg(given.name));
        for (QChar ch : name)
            if (ch.unicode() > 0x7F || !(ch.isLetterOrNumber() || ch == '_'))
                throw StoreError(QStringLiteral("The field name \"%1\" is not valid: use letters, "
                                                "digits and underscores only")
                                     .arg(given.name));
        if (names.contains(name))
            throw StoreError(QStringLiteral("The field name \"%1\" is used twice").arg(name));
        names.insert(name);
        switch (given.type) {
        case FieldType::Character:
            if (given.length < 1 || given.length > 254)
                throw StoreError(
                    QStringLiteral("Character field %1 must be 1 to 254 long").arg(name));
            c.def.decimals = 0;
            break;
        case FieldType::Numeric:
            // Decimals need two more places, for the point and a digit before it: width 5 allows 3
            // decimals but not 4.
            if (given.length < 1 || given.length > 20 || given.decimals < 0 ||
                (given.decimals > 0 && given.decimals > given.length - 2))
                throw StoreError(QStringLiteral("Numeric field %1 cannot be %2 wide with %3 "
                                                "decimals")
                                     .arg(name)
                                     .arg(given.length)
                                     .arg(given.decimals));
            break;
        case FieldType::Date:
            // For this type and the two below, the width given by the caller is replaced, not
            // checked.
            c.def.length = 8;
            c.def.decimals = 0;
            break;
        case FieldType::Logical:
            c.def.length = 1;
            c.def.decimals = 0;
            break;
        case FieldType::Memo:
            c.def.length = 10;
            c.def.decimals = 0;
            break;
        default:
            throw StoreError(
                QStringLiteral("Field %1: new tables can hold only character, numeric, "
                               "date, logical and memo fields")
                    .arg(name));
        }
        c.length = c.def.length;
        c.offset = offset;
        offset += c.length;
        h.columns.append(c);
    }
    if (h.columns.isEmpty())
        throw StoreError(QStringLiteral("A table needs at least one field"));
    // The header stores the record length in two bytes.
    if (offset > 65535)
        throw StoreError(QStringLiteral("The fields are too wide for one record"));
    h.recordLength = offset;
    h.headerLength = fixedLength + descriptorLength * int(h.columns.size()) + 1;
    return h;
}

// The result has today's date and a record count of 0, which the caller must set if there are
// records. Its offsets can differ from this header's: a 4-byte memo pointer becomes 10 bytes wide
// and moves the fields after it.
std::optional<DbfHeader> DbfHeader::rewrittenAsNew() const {
    if (!hasBacklink())
        return std::nullopt;
    FieldList fields;
    for (const Column& c : columns) {
        if (c.hidden || !QByteArrayView("CNDLM").contains(c.type))
            return std::nullopt;
        fields.append(c.def);
    }
    try {
        DbfHeader h = forNewTable(fields);
        h.codePageMark = codePageMark;
        return h;
    } catch (const StoreError&) {
        return std::nullopt;
    }
}

// With original present, changes to other members, columns included, do not reach the result.
// Without it, headerLength must fit the columns, as forNewTable sets it, or the writes below run
// past the array.
QByteArray DbfHeader::encode() const {
    if (!original.isEmpty()) {
        QByteArray b = original;
        // Seven bytes replace seven, so nothing after them moves.
        b.replace(1, 7, encodeDateAndCount());
        return b;
    }
    QByteArray b(headerLength, '\0');
    b[0] = char(version);
    b.replace(1, 7, encodeDateAndCount());
    putLe16(b, 8, std::uint32_t(headerLength));
    putLe16(b, 10, std::uint32_t(recordLength));
    b[28] = char(tableFlags);
    b[29] = char(codePageMark);
    int at = fixedLength;
    for (const Column& c : columns) {
        const QByteArray name = c.def.name.toUpper().toLatin1().left(10);
        b.replace(at, name.size(), name);
        b[at + 11] = c.type;
        putLe32(b, at + 12, std::uint32_t(c.offset));
        b[at + 16] = char(c.length);
        b[at + 17] = char(c.def.decimals);
        at += descriptorLength;
    }
    // After the last descriptor, at is headerLength - 1, the byte reserved for the end mark.
    b[at] = '\r';
    return b;
}

// The count starts at index 3 here, which is byte 4 of the header, where parse reads it.
QByteArray DbfHeader::encodeDateAndCount() const {
    QByteArray b(7, '\0');
    // A table read with an impossible date gets today's instead.
    const QDate d = lastUpdate.isValid() ? lastUpdate : QDate::currentDate();
    b[0] = char(std::clamp(d.year() - 1900, 0, 255));
    b[1] = char(d.month());
    b[2] = char(d.day());
    putLe32(b, 3, recordCount);
    return b;
}

bool DbfHeader::hasMemoFields() const {
    for (const Column& c : columns)
        if (c.type == 'M')
            return true;
    return false;
}

// The fields decide before the version does: without an M column the answer is None, whatever the
// version byte says.
MemoKind DbfHeader::memoKind() const {
    if (!hasMemoFields())
        return MemoKind::None;
    return version == 0x03 || version == 0x83 ? MemoKind::Dbt : MemoKind::Fpt;
}

QString DbfHeader::versionName() const {
    switch (version) {
    case 0x02:
        return QStringLiteral("no memo");
    case 0x03:
        return QStringLiteral("no memo, or .dbt memo");
    case 0x83:
        return QStringLiteral(".dbt memo");
    case 0xF5:
    case 0xFB:
        return QStringLiteral(".fpt memo, text pointers");
    case 0x31:
        return QStringLiteral(".fpt memo, binary pointers, autoincrement");
    case 0x32:
        return QStringLiteral(".fpt memo, binary pointers, varchar");
    // Of the versions parse accepts, only 0x30 gets here.
    default:
        return QStringLiteral(".fpt memo, binary pointers");
    }
}

} // namespace kelvara::store
