#pragma once

#include <QString>
#include <cstddef>
#include <functional>

namespace kelvara::store {

// Receives the dump's output in large pieces.
using OutputSink = std::function<void(const char* bytes, std::size_t length)>;

// Writes a table's live records in physical order as CSV in UTF-8: a row of field names, then
// one row per record, rows ended by CR LF; a field holding a comma, a quote or a line break is
// quoted, its quotes doubled. Throws StoreError when the table or a memo cannot be read, after
// the rows before the damaged record were written.
void dumpCsv(const QString& dbf, const OutputSink& sink);

} // namespace kelvara::store
