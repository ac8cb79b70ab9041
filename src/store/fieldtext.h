#pragma once

#include "store/dbfheader.h"

#include <string>
#include <string_view>

namespace kelvara::store {

class CodePage;

// A field's value as text, written as UTF-8 straight from its stored bytes: numbers from their
// stored digits, dates from their eight digits, text through the code page's table. Values whose
// stored form is unusual (a number with other digits than its field's decimals, a binary type)
// go through the decoded value, so the text is always the same as the value's.
namespace fieldtext {

// Appends the text of the non-memo field at p: numbers with the field's decimals, dates as
// YYYY-MM-DD (empty or invalid ones as nothing), logicals as T or F, characters without trailing
// blanks.
void append(const Column& column, const char* p, const CodePage& codePage, std::string& out);
// True when the eight stored digits of a date name a real day.
bool isDate(const char* p);
// Writes such a date as YYYY-MM-DD, ten bytes; false, writing nothing, for any other.
bool dateText(const char* p, char* out);
// T or F for the stored byte of a logical.
inline char logicalText(char stored) {
    return stored == 'T' || stored == 't' || stored == 'Y' || stored == 'y' ? 'T' : 'F';
}
// True when a number field holds a number right-justified with exactly its field's decimals, as
// encoding its value would store it.
bool isRightJustifiedNumber(const Column& column, const char* p);
// The stored digits of such a number, which are also its text; empty for any other number.
std::string_view rightJustifiedNumber(const Column& column, const char* p);
// The same, for a field from where 16 bytes may be read at once.
std::string_view rightJustifiedNumberPadded(const Column& column, const char* p);
// The stored bytes of a character field without its trailing blanks and NULs.
QByteArrayView characters(QByteArrayView stored);
QByteArrayView characters(const Column& column, const char* p);

} // namespace fieldtext

} // namespace kelvara::store
