#pragma once

#include "store/dbfheader.h"

#include <QVariant>
#include <cstdint>
#include <optional>

namespace kelvara::store {

class CodePage;

// Conversion between a field's bytes in a record and its value. Memo fields are handled by the
// table, which owns the memo file; here only their block pointers are read and written.
namespace fieldcodec {

// The value of a non-memo field at p (column.length bytes).
QVariant decode(const Column& column, const char* p, const CodePage& codePage);
// Writes the value into p; throws StoreError (naming the field and file) when it cannot be stored.
void encode(const Column& column, const QVariant& value, char* p, const CodePage& codePage,
            const QString& file);
// A field's bytes when it holds nothing.
void blank(const Column& column, char* p);
// The memo block a memo field points to (0 for none), or nothing when the pointer is unreadable.
std::optional<std::uint32_t> memoBlock(const Column& column, const char* p);
void setMemoBlock(const Column& column, char* p, std::uint32_t block);
// The text as the code page stores it; throws StoreError when a character has no byte there.
QByteArray encodeText(const QString& text, const CodePage& codePage, const QString& what);
// The value shown for an empty field of the column's type.
QVariant emptyValue(const Column& column);

} // namespace fieldcodec

} // namespace kelvara::store
