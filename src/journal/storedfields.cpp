#include "journal/storedfields.h"

#include "store/recordfile.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace kelvara::journal {

namespace {

// A field of the current record of a table.
struct TableField {
    const store::Table& table;
    int field;

    QByteArrayView bytes() const { return table.stored(field); }
    store::FieldType type() const { return table.fields().at(field).type; }
    QVariant value() const { return table.value(field); }
};

// A field of a record of a record file.
struct RecordField {
    const store::RecordFile& file;
    int recno, column;

    QByteArrayView bytes() const { return storedBytes(file, recno, column); }
    store::FieldType type() const { return file.columns()[column].def.type; }
    QVariant value() const { return file.value(recno, column); }
};

template <typename Field> QString textOf(const Field& field) {
    if (field.type() == store::FieldType::Character) {
        const QByteArrayView bytes = trimmedStored(field.bytes());
        if (isPlainAscii(bytes))
            return QString::fromLatin1(bytes);
    }
    return field.value().toString();
}

// A date field's value from its stored digits (yyyymmdd); any other bytes are the null date, as
// the table reads them.
template <typename Field> QDate dateOf(const Field& field) {
    const QByteArrayView bytes = field.bytes();
    if (field.type() != store::FieldType::Date || bytes.size() != 8)
        return field.value().toDate();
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
QByteArrayView storedDigits(QByteArrayView bytes, bool& negative) {
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    negative = !bytes.isEmpty() && bytes.front() == '-';
    return negative ? bytes.sliced(1) : bytes;
}

// A number field holding a whole number, from its stored digits; anything else by value.
template <typename Field> int wholeOf(const Field& field) {
    bool negative = false;
    const QByteArrayView bytes = storedDigits(field.bytes(), negative);
    if (field.type() != store::FieldType::Numeric || bytes.isEmpty() || bytes.size() > 9)
        return field.value().toInt();
    int value = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return field.value().toInt();
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// A number field of digits with at most one decimal point, from its stored bytes (parsed with
// correct rounding, as the table parses them); anything else by value.
template <typename Field> double realOf(const Field& field) {
    bool negative = false;
    const QByteArrayView bytes = storedDigits(field.bytes(), negative);
    const auto plain = [&] {
        int points = 0;
        for (const char c : bytes)
            if (c == '.')
                ++points;
            else if (c < '0' || c > '9')
                return false;
        return points <= 1 && bytes.size() > points && bytes.size() <= 20;
    };
    if (field.type() != store::FieldType::Numeric)
        return field.value().toDouble();
    if (bytes.isEmpty())
        return 0; // a blank number, or a lone minus sign
    if (!plain())
        return field.value().toDouble();
    double value = 0;
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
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

// Printable ASCII reads the same in every code page, so such bytes are their own text. Eight
// bytes at a time: a byte below 0x20, or above 0x7E, sets its top bit in one of the two sums.
bool isPlainAscii(QByteArrayView bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t tops = 0x8080808080808080ull;
    qsizetype at = 0;
    for (std::uint64_t word; at + 8 <= bytes.size(); at += 8) {
        std::memcpy(&word, bytes.data() + at, sizeof word);
        const std::uint64_t below = (word - ones * 0x20) & ~word & tops;
        const std::uint64_t above = ((word + ones * (127 - 0x7E)) | word) & tops;
        if (below | above)
            return false;
    }
    for (const char c : bytes.sliced(at))
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// A character field's value, read from its stored bytes when they are plain ASCII.
QString storedText(const store::Table& table, int field) {
    return textOf(TableField{table, field});
}

const QString& SharedTexts::text(const store::Table& table, int field) {
    const QByteArrayView stored = table.stored(field);
    if (const QString* found = texts_.find(stored))
        return *found;
    return texts_.insert(stored, storedText(table, field));
}

const QString& SharedTexts::text(const store::RecordFile& file, int recno, int column) {
    const QByteArrayView stored = storedBytes(file, recno, column);
    if (const QString* found = texts_.find(stored))
        return *found;
    return texts_.insert(stored, storedText(file, recno, column));
}

QDate storedDate(const store::Table& table, int field) {
    return dateOf(TableField{table, field});
}

int storedWhole(const store::Table& table, int field) {
    return wholeOf(TableField{table, field});
}

int storedWholeAt(const store::Table& table, int field, int recno) {
    return wholeOf(RecordField{table.records(), recno, columnOfField(table, field)});
}

double storedReal(const store::Table& table, int field) {
    return realOf(TableField{table, field});
}

QString storedText(const store::RecordFile& file, int recno, int column) {
    return textOf(RecordField{file, recno, column});
}

QDate storedDate(const store::RecordFile& file, int recno, int column) {
    return dateOf(RecordField{file, recno, column});
}

int storedWhole(const store::RecordFile& file, int recno, int column) {
    return wholeOf(RecordField{file, recno, column});
}

double storedReal(const store::RecordFile& file, int recno, int column) {
    return realOf(RecordField{file, recno, column});
}

QByteArrayView storedBytes(const store::RecordFile& file, int recno, int column) {
    const store::Column& c = file.columns()[column];
    return QByteArrayView(file.record(recno) + c.offset, c.length);
}

int storedColumn(const store::RecordFile& file, const char* name) {
    const QList<store::Column>& columns = file.columns();
    for (int i = 0; i < columns.size(); ++i)
        if (!columns[i].hidden &&
            columns[i].def.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    throw store::StoreError(
        QStringLiteral("%1 has no field %2.").arg(file.path(), QLatin1String(name)));
}

} // namespace kelvara::journal
