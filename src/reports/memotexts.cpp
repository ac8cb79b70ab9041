/*
 * Finds the block where a record's memo starts and later decodes the text at that block, through a
 * memo file opened for this object.
 */
#include "reports/memotexts.h"

#include "journal/storedfields.h"
#include "store/codepage.h"
#include "store/memostore.h"
#include "store/recordfile.h"
#include "store/table.h"

namespace kelvara::reports {

MemoTexts::MemoTexts(const store::Table& table, const char* field)
    : column_(journal::storedColumn(table.records(), field)),
      codePage_(&table.records().codePage()),
      memo_(store::openMemoFile(table.records().header().memoKind(), table.records().memoPath(),
                                false)) {}

MemoTexts::~MemoTexts() = default;

std::uint32_t MemoTexts::blockOf(const store::RecordFile& file, int recno) const {
    const std::uint32_t block = file.memoBlock(recno, column_);
    // The bytes are read and then dropped: the read is there so that a damaged memo throws here,
    // before a report asks for its text.
    QByteArray hold;
    memo_->sharedBytes(block, hold);
    return block;
}

QString MemoTexts::text(std::uint32_t block) const {
    QByteArray hold;
    return codePage_->decode(memo_->bytes(block, hold));
}

} // namespace kelvara::reports
