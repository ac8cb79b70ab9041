#pragma once

#include "journal/shortbytesmap.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>

namespace kelvara::store {
class RecordFile;
class Table;
} // namespace kelvara::store

namespace kelvara::journal {

// Field values of a table's current record read straight from their stored bytes where the
// bytes allow it without decoding, for passes over many records. Each gives the same value as
// Table::value and falls back to it for anything else: plain printable ASCII text (which reads
// the same in every code page), dates of eight digits, numbers of whole digits (with decimals for
// storedReal).
QString storedText(const store::Table& table, int field);
QDate storedDate(const store::Table& table, int field);
int storedWhole(const store::Table& table, int field);
// As storedWhole, of the record recno (live or not) instead of the current one, which stays.
int storedWholeAt(const store::Table& table, int field, int recno);
double storedReal(const store::Table& table, int field);

// The same from a record of a record file, by column number, for passes over many records
// without a cursor. They change nothing, so several threads may read one file with them.
QString storedText(const store::RecordFile& file, int recno, int column);
QDate storedDate(const store::RecordFile& file, int recno, int column);
int storedWhole(const store::RecordFile& file, int recno, int column);
double storedReal(const store::RecordFile& file, int recno, int column);
QByteArrayView storedBytes(const store::RecordFile& file, int recno, int column);
// The column of a record file's visible field of that name; throws StoreError when there is none.
int storedColumn(const store::RecordFile& file, const char* name);

// The texts of character fields whose values repeat, one copy for every record that stores the
// same bytes, so a pass over many records allocates each distinct text once.
class SharedTexts {
public:
    // The value of the field in the table's current record.
    const QString& text(const store::Table& table, int field);
    // The value of the column in a record of a record file.
    const QString& text(const store::RecordFile& file, int recno, int column);

private:
    ShortBytesMap<QString> texts_;
};

// A character field's stored bytes without trailing blanks and NULs, as its value compares.
QByteArrayView trimmedStored(QByteArrayView stored);
// True when the bytes are plain printable ASCII, their own text in every code page.
bool isPlainAscii(QByteArrayView bytes);

} // namespace kelvara::journal
