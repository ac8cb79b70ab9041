#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

namespace kelvara::store {
class Table;
}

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

// A character field's stored bytes without trailing blanks and NULs, as its value compares.
QByteArrayView trimmedStored(QByteArrayView stored);
// True when the bytes are plain printable ASCII, their own text in every code page.
bool isPlainAscii(QByteArrayView bytes);

} // namespace kelvara::journal
