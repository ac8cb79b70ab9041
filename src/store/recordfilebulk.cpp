/*
 * Appends records in bulk, either from values or as copies of another table's records, gathering a
 * file table's records in memory and writing them in large pieces. The order of calls is
 * beginBulk(), any number of appends, then endBulk() or abandonBulk(). Each append gets a blank
 * record from blankBulkRecord(), fills it, and hands it to addToBulk(), or takes it back with
 * dropBulkRecord() when filling throws. For a file table count_ keeps its old value until
 * endBulk(), so record positions during the append are worked out from count_, bulkCount_ and
 * pendingCount_ together.
 */
#include "store/codepage.h"
#include "store/diskfile.h"
#include "store/fieldcodec.h"
#include "store/fieldtext.h"
#include "store/memostore.h"
#include "store/recordcopyplan.h"
#include "store/recordfile.h"
#include "store/storeerror.h"

#include <algorithm>
#include <cstring>

namespace kelvara::store {

namespace {

constexpr qsizetype bulkPiece = 4 << 20;
constexpr char endOfFile = 0x1A;

// A number field left blank: no value, which a copy keeps blank rather than 0.
bool isBlankNumber(const Column& c, const char* p) {
    return (c.type == 'N' || c.type == 'F') &&
           std::all_of(p, p + c.length, [](char ch) { return ch == ' '; });
}

} // namespace

// Maps a field position to a column number: with column 2 of four hidden the list is 0, 1, 3, so
// position 2 means column 3. Overrides and refused fields are counted in these positions, not in
// column numbers.
const std::vector<int>& RecordFile::fieldColumns() const {
    if (fieldColumns_.empty())
        for (int i = 0; i < header_.columns.size(); ++i)
            if (!header_.columns[i].hidden)
                fieldColumns_.push_back(i);
    return fieldColumns_;
}

bool RecordFile::copiesAsStored(const RecordFile& source, int from, int to) const {
    const Column& s = source.header_.columns[from];
    const Column& t = header_.columns[to];
    // Code pages are compared by address. Two objects for one page would only send text the longer
    // way, by value.
    return s.type == t.type && s.length == t.length && s.def.decimals == t.def.decimals &&
           (source.codePage_ == codePage_ || (s.type != 'C' && s.type != 'M'));
}

bool RecordFile::copyField(const RecordFile& source, int recno, int from, char* record, int to) {
    const Column& s = source.header_.columns[from];
    const Column& t = header_.columns[to];
    const char* p = source.record(recno) + s.offset;
    if (!copiesAsStored(source, from, to) || !isCanonical(s, p))
        return false;
    // A block number means something only in its own memo file, so the text is appended to this
    // table's memo file and the new block stored. hold must outlive the view, which may point into
    // it.
    if (s.type == 'M') {
        QByteArray hold;
        const QByteArrayView text = source.memoBytes(recno, from, hold);
        fieldcodec::setMemoBlock(t, record + t.offset, memo_->append(text));
        return true;
    }
    // Text ends at its last character; blanks and NULs after it are stored as blanks.
    const int end = t.type == 'C' ? int(fieldtext::characters(s, p).size()) : t.length;
    // A text field of width 10 with 2 characters gets 2 bytes copied and 8 blanks; for other types
    // end is the full width and nothing is filled. The source is not overrun, since
    // copiesAsStored() has found the widths equal.
    std::memcpy(record + t.offset, p, std::size_t(end));
    std::memset(record + t.offset + end, ' ', std::size_t(t.length - end));
    return true;
}

void RecordFile::beginBulk() {
    ensureWritable();
    bulk_ = true;
    bulkCount_ = 0;
    pendingCount_ = 0;
    pending_.clear();
    // The plan is recognised by its source's address, which a different table may have by the time
    // of the next bulk append.
    copyPlan_.reset();
    // The size is tested only after a record is added, so the buffer peaks at 4194303 bytes plus
    // one record plus the end mark, which is exactly this reserve.
    if (dbf_)
        pending_.reserve(bulkPiece + header_.recordLength);
    if (memo_)
        memo_->beginBulk();
}

// A memory table counts the record at once. For a file table, bulkCount_ minus pendingCount_ is
// the number of records already written.
void RecordFile::addToBulk() {
    ++bulkCount_;
    if (!dbf_) {
        records_.append(bulkRecord_);
        ++count_;
        return;
    }
    ++pendingCount_;
    if (pending_.size() >= bulkPiece)
        writePending();
}

// A memory table needs nothing here, as its one buffer is blanked before the next record. The
// counts are still untouched because addToBulk() has not run.
void RecordFile::dropBulkRecord() noexcept {
    if (dbf_)
        pending_.chop(header_.recordLength);
}

// Writes the gathered records after those already in the file; the header does not count them
// yet.
void RecordFile::writePending() {
    if (pendingCount_ == 0)
        return;
    // Ending the memo's bulk first keeps a record from reaching the file ahead of the text it
    // points at.
    if (memo_)
        memo_->endBulk();
    // With 100 records counted, 50 appended and 20 of those pending, records 101 to 130 are
    // already written and this piece starts at 131.
    const int first = count_ + bulkCount_ - pendingCount_ + 1;
    // The next piece starts at the offset of this mark and overwrites it, so only the last one
    // stays.
    pending_.append(endOfFile);
    const std::int64_t at = header_.headerLength + std::int64_t(offsetOf(first));
    dbf_->write(at, pending_);
    // The records go to disk while the next ones are made; the sync at the end waits for less.
    dbf_->startWriteBack(at, pending_.size());
    // Unlike clear(), resize(0) keeps the reserved buffer for the next piece.
    pending_.resize(0);
    pendingCount_ = 0;
    if (memo_)
        memo_->beginBulk();
}

char* RecordFile::blankBulkRecord() {
    const QByteArray& blank = blankRecord();
    char* record = nullptr;
    if (dbf_) {
        // Checked before the buffer grows: callers are not yet in their try block, so a throw here
        // must leave no unfinished record behind.
        checkRoom(bulkCount_ + 1);
        const qsizetype at = pending_.size();
        pending_.resize(at + blank.size());
        record = pending_.data() + at;
    } else {
        if (bulkRecord_.size() != blank.size())
            bulkRecord_ = QByteArray(blank.size(), ' ');
        record = bulkRecord_.data();
    }
    std::memcpy(record, blank.constData(), std::size_t(blank.size()));
    return record;
}

void RecordFile::appendInBulk(const QVariantList& valuesByColumn) {
    char* record = blankBulkRecord();
    try {
        encodeInto(record, given(valuesByColumn));
    } catch (...) {
        dropBulkRecord();
        throw;
    }
    addToBulk();
}

RecordCopyPlan& RecordFile::copyPlan(const RecordFile& source) {
    if (!copyPlan_ || copyPlanSource_ != &source) {
        const std::vector<int>& to = fieldColumns();
        const std::vector<int>& from = source.fieldColumns();
        std::vector<bool> asStored;
        // Stops at the shorter list: with 5 fields here and 3 in the source, positions 3 and 4 get
        // no entry.
        for (std::size_t k = 0; k < to.size() && k < from.size(); ++k)
            asStored.push_back(copiesAsStored(source, from[k], to[k]));
        copyPlan_ = std::make_unique<RecordCopyPlan>(source.header_.columns, from, header_.columns,
                                                     to, asStored);
        copyPlanSource_ = &source;
    }
    return *copyPlan_;
}

std::vector<int> RecordFile::appendCopyInBulk(const RecordFile& source, int recno,
                                              const QVariantList& overrides) {
    char* record = blankBulkRecord();
    std::vector<int> refused;
    try {
        refused = copyInto(record, source, recno, overrides);
    } catch (...) {
        dropBulkRecord();
        throw;
    }
    addToBulk();
    return refused;
}

std::vector<int> RecordFile::copyInto(char* record, const RecordFile& source, int recno,
                                      const QVariantList& overrides) {
    std::vector<int> refused;
    RecordCopyPlan& plan = copyPlan(source);
    plan.copy(source.record(recno), record);
    const std::vector<int>& to = fieldColumns();
    const std::vector<int>& from = source.fieldColumns();
    // A field is settled by the first way that fits: the plan's copy, copyField(), staying blank
    // as a number, then its value. A valid override skips straight to the value, and a position
    // past the source's fields without one stays blank.
    for (std::size_t k = 0; k < to.size(); ++k) {
        const bool overridden = int(k) < overrides.size() && overrides[int(k)].isValid();
        if (!overridden && plan.exact(k))
            continue;
        const Column& t = header_.columns[to[k]];
        // Carried by itself, the field starts from blank as a field outside the blocks does.
        if (plan.inBlock(k))
            std::memcpy(record + t.offset, blankRecord().constData() + t.offset,
                        std::size_t(t.length));
        if (!overridden && k < from.size() && copyField(source, recno, from[k], record, to[k]))
            continue;
        // A blank number stays blank in a number field of another width.
        if (!overridden && k < from.size() &&
            isBlankNumber(source.header_.columns[from[k]],
                          source.record(recno) + source.header_.columns[from[k]].offset) &&
            (t.type == 'N' || t.type == 'F'))
            continue;
        const QVariant value = overridden        ? overrides[int(k)]
                               : k < from.size() ? source.value(recno, from[k])
                                                 : QVariant();
        if (!value.isValid())
            continue;
        // Only the encoding is guarded. A damaged memo in the source throws from the reads above
        // and ends this record's append instead of leaving one field empty.
        try {
            encodeInto(record, {{to[k], value}});
        } catch (const StoreError&) {
            fieldcodec::blank(t, record + t.offset);
            refused.push_back(int(k));
        }
    }
    return refused;
}

int RecordFile::endBulk() {
    const int appended = bulkCount_;
    if (dbf_) {
        // Must run before count_ is raised, since it places the records by the old count.
        writePending();
        if (memo_)
            memo_->endBulk();
        // Mapped before count_ grows, so that a failure here leaves no counted record outside the
        // mapping.
        mapRecords(count_ + bulkCount_);
        count_ += bulkCount_;
        writeCount();
    }
    bulk_ = false;
    bulkCount_ = 0;
    return appended;
}

// Records written but never counted would be counted again by the next open for changes, so the
// file is cut back to the records it counts.
void RecordFile::abandonBulk() {
    if (!dbf_) {
        records_.chop(qsizetype(bulkCount_) * header_.recordLength);
        count_ -= bulkCount_;
    } else if (bulkCount_ > pendingCount_) {
        try {
            // The offset just past the last counted record: a header of 129 bytes and 100 records
            // of 50 bytes give 5129, where the end mark is then written again.
            const std::int64_t end = header_.headerLength + std::int64_t(offsetOf(count_ + 1));
            dbf_->truncate(end);
            dbf_->write(end, QByteArray(1, endOfFile));
        } catch (const StoreError&) {
            // Left in place, the records are counted again by the next open for changes.
        }
    }
    bulk_ = false;
    bulkCount_ = 0;
    pendingCount_ = 0;
    pending_.clear();
    try {
        if (memo_)
            memo_->endBulk();
    } catch (const StoreError&) {
        // The memo texts of records never counted are unreachable either way.
    }
}

} // namespace kelvara::store
