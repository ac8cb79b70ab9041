#include "journal/storedfields.h"

#include "store/recordfile.h"
#include "store/table.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

namespace kelvara::journal {

namespace {

bool holdsCharacters(const store::Table& table, int field) {
    return table.fields().at(field).type == store::FieldType::Character;
}

} // namespace

// A character field's stored bytes without trailing blanks and NULs, as its value compares.
QByteArrayView trimmedStored(QByteArrayView stored) {
    qsizetype end = stored.size();
    // Eight bytes at a time over the blank tail of a wide field: a byte is a blank or a NUL
    // exactly when it has no bit set but 0x20.
    for (std::uint64_t word; end >= 8; end -= 8) {
        std::memcpy(&word, stored.data() + end - 8, sizeof word);
        if (word & ~0x2020202020202020ull)
            break;
    }
    while (end > 0 && (stored[end - 1] == ' ' || stored[end - 1] == '\0'))
        --end;
    return stored.first(end);
}

// Printable ASCII reads the same in every code page, so such bytes are their own text.
bool isPlainAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// A character field's value, read from its stored bytes when they are plain ASCII.
QString storedText(const store::Table& table, int field) {
    if (holdsCharacters(table, field)) {
        const QByteArrayView bytes = trimmedStored(table.stored(field));
        if (isPlainAscii(bytes))
            return QString::fromLatin1(bytes);
    }
    return table.value(field).toString();
}

// A date field's value from its stored digits (yyyymmdd); any other bytes are the null date, as
// the table reads them.
QDate storedDate(const store::Table& table, int field) {
    const QByteArrayView bytes = table.stored(field);
    if (table.fields().at(field).type != store::FieldType::Date || bytes.size() != 8)
        return table.value(field).toDate();
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    for (int i = 0, at = 0; i < 3; ++i)
        for (int k = 0; k < widths[i]; ++k, ++at) {
            if (bytes[at] < '0' || bytes[at] > '9')
                return QDate();
            parts[i] = parts[i] * 10 + (bytes[at] - '0');
        }
    return QDate(parts[0], parts[1], parts[2]);
}

// A number field's stored bytes after their leading blanks, and whether a minus sign led them.
QByteArrayView storedDigits(const store::Table& table, int field, bool& negative) {
    QByteArrayView bytes = table.stored(field);
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    negative = !bytes.isEmpty() && bytes.front() == '-';
    return negative ? bytes.sliced(1) : bytes;
}

namespace {

// A whole number from a number field's stored bytes: blanks, a minus sign and up to nine digits;
// nothing for any other form.
std::optional<int> wholeDigits(QByteArrayView bytes) {
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    const bool negative = !bytes.isEmpty() && bytes.front() == '-';
    if (negative)
        bytes = bytes.sliced(1);
    if (bytes.isEmpty() || bytes.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The column of the table's records that holds the field: fields are the columns not hidden.
int columnOfField(const store::Table& table, int field) {
    const QList<store::Column>& columns = table.records().columns();
    for (int column = 0, seen = -1; column < columns.size(); ++column)
        if (!columns[column].hidden && ++seen == field)
            return column;
    return -1;
}

} // namespace

// A number field holding a whole number, from its stored digits; anything else by value.
int storedWhole(const store::Table& table, int field) {
    if (table.fields().at(field).type == store::FieldType::Numeric)
        if (const std::optional<int> value = wholeDigits(table.stored(field)))
            return *value;
    return table.value(field).toInt();
}

int storedWholeAt(const store::Table& table, int field, int recno) {
    const store::RecordFile& records = table.records();
    const int column = columnOfField(table, field);
    const store::Column& c = records.columns().at(column);
    if (table.fields().at(field).type == store::FieldType::Numeric)
        if (const std::optional<int> value =
                wholeDigits(QByteArrayView(records.record(recno) + c.offset, c.length)))
            return *value;
    return records.value(recno, column).toInt();
}

// A number field of digits with at most one decimal point, from its stored bytes (parsed with
// correct rounding, as the table parses them); anything else by value.
double storedReal(const store::Table& table, int field) {
    bool negative = false;
    const QByteArrayView bytes = storedDigits(table, field, negative);
    const auto plain = [&] {
        int points = 0;
        for (const char c : bytes)
            if (c == '.')
                ++points;
            else if (c < '0' || c > '9')
                return false;
        return points <= 1 && bytes.size() > points && bytes.size() <= 20;
    };
    if (table.fields().at(field).type != store::FieldType::Numeric)
        return table.value(field).toDouble();
    if (bytes.isEmpty())
        return 0; // a blank number, or a lone minus sign
    if (!plain())
        return table.value(field).toDouble();
    double value = 0;
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    return negative ? -value : value;
}

} // namespace kelvara::journal
