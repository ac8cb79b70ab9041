/*
 * Translates between the fixed-width bytes of a table field and Qt values, choosing the layout by
 * the column's type letter. Reading is lenient: damaged numbers and dates come back as zero or as
 * a null date. Writing is strict, and a number or date that does not fit is refused with an error
 * naming the field. encode sends empty input to blank, whose bytes decode reads back as an empty
 * or zero value. Memo fields pass through here only as block numbers, in memoBlock and
 * setMemoBlock.
 */
#include "store/fieldcodec.h"

#include "store/codepage.h"
#include "store/storeerror.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelvara::store::fieldcodec {

namespace {

std::int64_t readLe(const char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(p[i]);
    // Extends the sign of a shorter number: four FF bytes give 0xFFFFFFFF, bit 31 is set, and
    // filling the upper half makes it -1. Eight bytes are left out because a shift by 64 is
    // undefined.
    if (bytes < 8 && (v >> (bytes * 8 - 1)) & 1)
        v |= ~std::uint64_t(0) << (bytes * 8);
    return std::int64_t(v);
}

// Bytes of v beyond the given width are dropped, so callers check the range first where it
// matters. A negative number cast to unsigned keeps its two's complement form.
void writeLe(char* p, int bytes, std::uint64_t v) {
    for (int i = 0; i < bytes; ++i, v >>= 8)
        p[i] = char(v & 0xFF);
}

QByteArrayView trimmed(const char* p, int length) {
    int begin = 0;
    int end = length;
    // NUL counts as padding along with the blank, on both sides. A field of padding alone gives an
    // empty view.
    while (begin < end && (p[begin] == ' ' || p[begin] == '\0'))
        ++begin;
    while (end > begin && (p[end - 1] == ' ' || p[end - 1] == '\0'))
        --end;
    return QByteArrayView(p + begin, end - begin);
}

double readNumber(const char* p, int length) {
    const QByteArrayView text = trimmed(p, length);
    // Blank fields and those starting with an asterisk read as 0, as does text that does not parse
    // or is not finite, so one bad field does not stop the reading of a record.
    if (text.isEmpty() || text[0] == '*')
        return 0.0;
    bool ok = false;
    const double v = text.toByteArray().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QDate readDate(const char* p) {
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    int at = 0;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < widths[i]; ++k, ++at) {
            // A blank date fails at its first byte and gives a null date. The digits 20240131 fill
            // the parts 2024, 1 and 31, and QDate itself rejects a day such as 30 February.
            if (p[at] < '0' || p[at] > '9')
                return QDate();
            parts[i] = parts[i] * 10 + (p[at] - '0');
        }
    return QDate(parts[0], parts[1], parts[2]);
}

QDateTime readDateTime(const char* p) {
    const std::uint32_t day = std::uint32_t(readLe(p, 4));
    const std::uint32_t ms = std::uint32_t(readLe(p + 4, 4));
    // Day 0 is what blank leaves in the field, so it means no value. Otherwise the first half is a
    // Julian day, 2460311 being 1 January 2024, and the second the milliseconds since midnight,
    // which must stay below one day.
    if (day == 0)
        return QDateTime();
    const QDate date = QDate::fromJulianDay(day);
    if (!date.isValid() || ms >= 86400000u)
        return QDateTime();
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

[[noreturn]] void refuse(const Column& c, const QString& file, const QString& fault) {
    throw StoreError(
        QStringLiteral("Cannot store in field %1 of %2: %3")
            .arg(c.def.name, file.isEmpty() ? QStringLiteral("the table") : file, fault));
}

bool isEmptyInput(const QVariant& v) {
    // Zero and false are values, not empty input. Text made up only of white space counts as
    // empty.
    return !v.isValid() || v.isNull() ||
           (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

double toNumber(const Column& c, const QVariant& value, const QString& file) {
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        refuse(c, file, QStringLiteral("\"%1\" is not a number").arg(value.toString()));
    return d;
}

QString formatNumber(const Column& c, double d, const QString& file) {
    QString text = QString::number(d, 'f', c.def.decimals);
    // Drops the minus of a number that rounds to zero: -0.001 with two decimals prints as "-0.00",
    // where the three zeros equal the length less sign and point, and "0.00" is stored. This comes
    // before the width check, so the sign takes up no position.
    if (text.startsWith('-') && text.mid(1).count('0') == text.size() - 1 - text.count('.'))
        text.remove(0, 1);
    if (text.size() > c.length)
        refuse(c, file,
               QStringLiteral("the number %1 does not fit in %2 positions with %3 decimals")
                   .arg(text)
                   .arg(c.length)
                   .arg(c.def.decimals));
    return text.rightJustified(c.length, ' ');
}

QDate toDate(const Column& c, const QVariant& value, const QString& file) {
    QDate date;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        date = value.toDate();
        break;
    case QMetaType::QDateTime:
        date = value.toDateTime().date();
        break;
    default: {
        const QString text = value.toString().trimmed();
        // The compact form is tried first, then the ISO form, so "20240131" and "2024-01-31" give
        // the same day.
        date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        if (!date.isValid())
            date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            refuse(c, file, QStringLiteral("\"%1\" is not a date").arg(text));
    }
    }
    // The field has four digits for the year. An invalid QDate passed in as such is let through,
    // and encode stores it as blanks.
    if (date.isValid() && (date.year() < 1 || date.year() > 9999))
        refuse(c, file, QStringLiteral("the year %1 cannot be stored").arg(date.year()));
    return date;
}

void writeText(char* p, int length, const QByteArray& bytes) {
    // Longer text is cut at the field's width and shorter text padded with blanks, so exactly
    // length bytes are written.
    const int n = std::min<int>(length, bytes.size());
    std::memcpy(p, bytes.constData(), n);
    std::memset(p + n, ' ', length - n);
}

void encodeDateTime(const Column& c, const QVariant& value, char* p, const QString& file) {
    const QDateTime dt = value.toDateTime();
    if (!dt.isValid())
        refuse(c, file, QStringLiteral("\"%1\" is not a date and time").arg(value.toString()));
    writeLe(p, 4, std::uint64_t(dt.date().toJulianDay()));
    writeLe(p + 4, 4, std::uint64_t(dt.time().msecsSinceStartOfDay()));
}

void encodeBinaryNumber(const Column& c, const QVariant& value, char* p, const QString& file) {
    const double d = toNumber(c, value, file);
    if (c.type == 'B') {
        std::uint64_t bits;
        // Copies the bit pattern, which keeps the double exact and avoids reading it through
        // another type.
        std::memcpy(&bits, &d, sizeof bits);
        writeLe(p, 8, bits);
    } else if (c.type == 'I') {
        // The range is tested while the value is still a double, since casting one that does not
        // fit is undefined. Fractions are refused rather than rounded.
        if (d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max() || d != std::trunc(d))
            refuse(c, file, QStringLiteral("%1 is not a whole number in range").arg(d));
        writeLe(p, 4, std::uint64_t(std::int64_t(d)));
    } else {
        // Kept as a whole count of ten-thousandths: 12.34 becomes 123400. The limit lies just
        // under the largest 64-bit integer, about 9.22e18, so the cast below is defined.
        const double scaled = std::round(d * 10000.0);
        if (std::fabs(scaled) >= 9.2e18)
            refuse(c, file, QStringLiteral("%1 is too large").arg(d));
        writeLe(p, 8, std::uint64_t(std::int64_t(scaled)));
    }
}

} // namespace

QVariant emptyValue(const Column& column) {
    switch (column.type) {
    case 'C':
    case 'M':
        return QString();
    case 'D':
        return QDate();
    case 'L':
        return false;
    case 'T':
        return QDateTime();
    case '0':
        return QVariant();
    default:
        return 0.0;
    }
}

QVariant decode(const Column& c, const char* p, const CodePage& codePage) {
    switch (c.type) {
    case 'C': {
        // Only the tail is trimmed, as leading blanks belong to the text.
        int end = c.length;
        while (end > 0 && (p[end - 1] == ' ' || p[end - 1] == '\0'))
            --end;
        return codePage.decode(QByteArrayView(p, end));
    }
    case 'N':
    case 'F':
        return readNumber(p, c.length);
    case 'D':
        return readDate(p);
    case 'L':
        // Any other byte, a blank included, reads as false, so an unset field and a stored F look
        // alike to the caller.
        return p[0] == 'T' || p[0] == 't' || p[0] == 'Y' || p[0] == 'y';
    case 'I':
        // A double holds every 32-bit integer exactly, so numeric fields can share one value type.
        return double(readLe(p, 4));
    case 'B': {
        const std::uint64_t bits = std::uint64_t(readLe(p, 8));
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // Bit patterns for infinity and NaN read as 0, as encode never writes them.
        return std::isfinite(d) ? d : 0.0;
    }
    case 'Y':
        return double(readLe(p, 8)) / 10000.0;
    case 'T':
        return readDateTime(p);
    default:
        return QVariant();
    }
}

QByteArray encodeText(const QString& text, const CodePage& codePage, const QString& what) {
    const std::optional<QByteArray> bytes = codePage.encode(text);
    if (bytes)
        return *bytes;
    // By code point, so that a character outside the basic plane (an emoji) is named whole.
    for (const char32_t point : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&point, 1);
        if (!codePage.encode(ch))
            throw StoreError(QStringLiteral("Cannot store %1: the character \"%2\" (U+%3) has no "
                                            "place in code page %4")
                                 .arg(what, ch)
                                 .arg(uint(point), 4, 16, QChar('0'))
                                 .arg(QString::fromLatin1(codePage.name())));
    }
    // Reached when each character can be encoded alone but the text as a whole cannot.
    throw StoreError(QStringLiteral("Cannot store %1 in code page %2")
                         .arg(what, QString::fromLatin1(codePage.name())));
}

void encode(const Column& c, const QVariant& value, char* p, const CodePage& codePage,
            const QString& file) {
    // Character fields go on to their own case because a text of tabs or line breaks is empty by
    // this test yet still content to keep.
    if (isEmptyInput(value) && c.type != 'C') {
        blank(c, p);
        return;
    }
    switch (c.type) {
    case 'C':
        writeText(
            p, c.length,
            encodeText(value.toString(), codePage, QStringLiteral("field %1").arg(c.def.name)));
        return;
    case 'N':
    case 'F':
        writeText(p, c.length, formatNumber(c, toNumber(c, value, file), file).toLatin1());
        return;
    case 'D': {
        const QDate date = toDate(c, value, file);
        // An empty array makes writeText fill the field with blanks, which readDate takes as no
        // date.
        writeText(p, c.length,
                  date.isValid() ? date.toString("yyyyMMdd").toLatin1() : QByteArray());
        return;
    }
    case 'L':
        p[0] = value.toBool() ? 'T' : 'F';
        return;
    case 'T':
        encodeDateTime(c, value, p, file);
        return;
    case 'I':
    case 'B':
    case 'Y':
        encodeBinaryNumber(c, value, p, file);
        return;
    default:
        refuse(c, file, QStringLiteral("this field cannot be changed"));
    }
}

void blank(const Column& c, char* p) {
    // The filler must match how the field is read: blanks in a binary integer would decode as a
    // large number, while zeros give 0. Both kinds of memo pointer read back as block 0.
    const bool binary = c.type == 'I' || c.type == 'B' || c.type == 'T' || c.type == 'Y' ||
                        c.type == '0' || (c.type == 'M' && c.binaryMemoPointer());
    std::memset(p, binary ? '\0' : ' ', c.length);
}

std::optional<std::uint32_t> memoBlock(const Column& c, const char* p) {
    if (c.binaryMemoPointer())
        return std::uint32_t(readLe(p, 4));
    const QByteArrayView text = trimmed(p, c.length);
    std::uint64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        v = v * 10 + (ch - '0');
        // Tested after each digit, so v cannot overflow 64 bits however wide the field is.
        if (v > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return std::uint32_t(v);
}

void setMemoBlock(const Column& c, char* p, std::uint32_t block) {
    if (c.binaryMemoPointer()) {
        writeLe(p, 4, block);
        return;
    }
    // The digits right-justified in the field; a number wider than the field keeps its leading
    // digits.
    char digits[10];
    // Digits come out lowest first and are copied back in reverse: 305 is gathered as 5, 0, 3 and
    // lands as seven blanks and "305" in a field of ten. Block 0 yields no digits and leaves the
    // field blank, which memoBlock reads as 0. Ten places suffice for 4294967295.
    int count = 0;
    for (; block > 0; block /= 10)
        digits[count++] = char('0' + block % 10);
    const int shown = std::min(count, int(c.length));
    std::memset(p, ' ', std::size_t(c.length - shown));
    for (int i = 0; i < shown; ++i)
        p[c.length - shown + i] = digits[count - 1 - i];
}

} // namespace kelvara::store::fieldcodec
