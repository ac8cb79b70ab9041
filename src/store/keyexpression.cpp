/*
 * Turns a record into a fixed-width key that compares byte by byte, and a seek value into the
 * leading bytes of such a key. The constructor resolves each term to a column and a position in
 * the key, and build() then runs these terms over a record's bytes. seekPrefix() looks only at the
 * first term. Both directions go through dateKey() and sortableNumber(), so a change to either
 * encoding alters the keys and the seeks alike, and keys built earlier no longer match.
 */
#include "store/keyexpression.h"

#include "store/codepage.h"
#include "store/fieldcodec.h"
#include "store/storeerror.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstring>

namespace kelvara::store {

namespace {

constexpr int numberKeyLength = 8;

// Eight big-endian bytes whose unsigned order is the numeric order of the doubles.
void sortableNumber(double d, char* out) {
    // Minus zero also equals 0.0, so both zeros leave here with the same bits; otherwise -0.0
    // would get a key just below that of 0.0.
    if (d == 0.0)
        d = 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    // Inverting a negative number makes larger magnitudes sort lower; setting the sign bit of the
    // others puts them above the negatives. So 1.0 goes from 3FF0... to BFF0..., and -1.0 from
    // BFF0... to 400F...
    bits = (bits >> 63) ? ~bits : bits | (std::uint64_t(1) << 63);
    for (int i = 7; i >= 0; --i, bits >>= 8)
        out[i] = char(bits & 0xFF);
}

bool isNumeric(char type) {
    return type == 'N' || type == 'F' || type == 'I' || type == 'B' || type == 'Y' || type == 'T';
}

bool isNumberValue(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

void dateKey(const QDate& date, char* out) {
    // The key has room for a four-digit year only, so dates outside that range get the blanks of
    // an empty date.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        std::memset(out, ' ', 8);
        return;
    }
    const QByteArray text = date.toString("yyyyMMdd").toLatin1();
    std::memcpy(out, text.constData(), 8);
}

} // namespace

KeyExpression::KeyExpression(const QString& expression, const QList<Column>& columns,
                             const QString& tag)
    : tag_(tag) {
    static const QRegularExpression dtos(QStringLiteral("^DTOS\\s*\\(\\s*(\\w+)\\s*\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // split() gives one part even for an empty expression, and a part that names no field throws,
    // so a constructed object has at least one term. seekPrefix() relies on that for
    // terms_.front().
    for (const QString& raw : expression.split('+')) {
        QString name = raw.trimmed();
        const QRegularExpressionMatch m = dtos.match(name);
        const bool isDtos = m.hasMatch();
        if (isDtos)
            name = m.captured(1);
        const Column* found = nullptr;
        for (const Column& c : columns)
            if (!c.hidden && c.def.name.compare(name, Qt::CaseInsensitive) == 0)
                found = &c;
        if (!found)
            throw StoreError(QStringLiteral("The key of tag %1 (\"%2\") names \"%3\", which is not "
                                            "a field of the table")
                                 .arg(tag, expression, name));
        // DTOS() is only checked to hold a date field; it changes nothing in the key, since a
        // plain date is written as YYYYMMDD too.
        if (found->type == 'M' || found->type == '0' || (isDtos && found->type != 'D'))
            throw StoreError(QStringLiteral("The key of tag %1 (\"%2\") cannot use field %3")
                                 .arg(tag, expression, found->def.name));
        // The length so far is the new term's offset: a date followed by a character field of 10
        // gives offsets 0 and 8 and a total of 18.
        Term term{*found, length_, keyLength(*found)};
        length_ += term.keyLength;
        terms_.push_back(term);
    }
}

// The width in the key, not in the record: a numeric field of 12 characters still takes 8 bytes.
int KeyExpression::keyLength(const Column& c) {
    if (c.type == 'D')
        return 8;
    return isNumeric(c.type) ? numberKeyLength : c.length;
}

void KeyExpression::build(const char* record, char* out) const {
    for (const Term& t : terms_)
        buildTerm(t, record, out + t.keyOffset);
}

void KeyExpression::buildTerm(const Term& t, const char* record, char* out) const {
    const char* p = record + t.column.offset;
    const CodePage& any = CodePage::windows1252();
    switch (t.column.type) {
    case 'C':
        std::memcpy(out, p, t.keyLength);
        return;
    case 'D':
        dateKey(fieldcodec::decode(t.column, p, any).toDate(), out);
        return;
    case 'L':
        out[0] = fieldcodec::decode(t.column, p, any).toBool() ? 'T' : 'F';
        return;
    case 'T': {
        const QDateTime dt = fieldcodec::decode(t.column, p, any).toDateTime();
        // Milliseconds counted from Julian day 0, small enough for a double to hold exactly. Day
        // 2451545 at noon gives 2451545 * 86400000 + 43200000; an invalid time gives 0.
        sortableNumber(dt.isValid() ? double(dt.date().toJulianDay()) * 86400000.0 +
                                          dt.time().msecsSinceStartOfDay()
                                    : 0.0,
                       out);
        return;
    }
    default:
        sortableNumber(fieldcodec::decode(t.column, p, any).toDouble(), out);
    }
}

std::optional<QByteArray> KeyExpression::seekPrefix(const QVariant& value,
                                                    const CodePage& codePage) const {
    const Column& first = terms_.front().column;
    const auto mismatch = [&] {
        return StoreError(QStringLiteral("Cannot seek \"%1\" in tag %2: its key starts with field "
                                         "%3 of another type")
                              .arg(value.toString(), tag_, first.def.name));
    };
    const int type = value.metaType().id();
    // Text is not checked against the first field's type and is not padded, so "AB" stays two
    // bytes. A byte array is taken as already encoded.
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        if (type == QMetaType::QByteArray)
            return value.toByteArray();
        return codePage.encode(value.toString());
    }
    QByteArray key(keyLength(first), ' ');
    if (type == QMetaType::QDate) {
        if (first.type != 'D')
            throw mismatch();
        dateKey(value.toDate(), key.data());
    } else if (type == QMetaType::Bool) {
        if (first.type != 'L')
            throw mismatch();
        key[0] = value.toBool() ? 'T' : 'F';
    } else if (isNumberValue(value)) {
        // A date-time key counts milliseconds, so a plain number is refused there although the
        // type is numeric.
        if (!isNumeric(first.type) || first.type == 'T')
            throw mismatch();
        sortableNumber(value.toDouble(), key.data());
    } else {
        // An invalid QVariant and a QDateTime end up here as well.
        throw mismatch();
    }
    return key;
}

} // namespace kelvara::store
