#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace kelvara::store {
class CodePage;
class MemoStore;
class RecordFile;
class Table;
} // namespace kelvara::store

namespace kelvara::reports {

// The texts of one memo field of a table, read when a report asks for them rather than for every
// record before the first page. The records keep the block their memo starts at; the memo file
// is opened again, for reading only, so that the texts stay readable whatever becomes of the
// table meanwhile (closed, or packed into new files). Memo blocks are never rewritten in place.
class MemoTexts {
public:
    MemoTexts(const store::Table& table, const char* field);
    ~MemoTexts();
    MemoTexts(const MemoTexts&) = delete;
    MemoTexts& operator=(const MemoTexts&) = delete;

    // The block of the field's memo in a record of the table's record file, 0 for none; throws
    // StoreError, as reading the text there would, when the pointer or the memo is damaged. Safe
    // on several threads at once.
    std::uint32_t blockOf(const store::RecordFile& file, int recno) const;
    // The text of the memo at the block, as the table reads it.
    QString text(std::uint32_t block) const;

private:
    int column_;
    const store::CodePage* codePage_;
    std::unique_ptr<store::MemoStore> memo_;
};

} // namespace kelvara::reports
