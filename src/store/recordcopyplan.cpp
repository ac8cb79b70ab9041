/*
 * Plans once which fields can travel as raw bytes, then applies the plan to each record. The
 * constructor merges neighbouring fields into blocks; copy() moves the blocks and records in
 * exact_ which fields need no further work. That result belongs to the last record copied, so
 * exact() must be asked before the next copy().
 */
#include "store/recordcopyplan.h"

#include "store/fieldtext.h"

#include <algorithm>
#include <cstring>

namespace kelvara::store {

namespace {

bool isBlank(const char* p, int length) {
    return std::all_of(p, p + length, [](char ch) { return ch == ' '; });
}

} // namespace

bool isCanonical(const Column& c, const char* p) {
    switch (c.type) {
    case 'C':
    case 'M':
        // copy() looks for NULs in character fields itself and does not ask here.
        return true;
    case 'N':
    case 'F':
        return fieldtext::isRightJustifiedNumber(c, p) || isBlank(p, c.length);
    case 'D':
        return fieldtext::isDate(p) || isBlank(p, 8);
    case 'L':
        return p[0] == 'T' || p[0] == 'F';
    default:
        return false;
    }
}

RecordCopyPlan::RecordCopyPlan(const QList<Column>& source, const std::vector<int>& from,
                               const QList<Column>& target, const std::vector<int>& to,
                               const std::vector<bool>& asStored)
    : inBlock_(to.size(), 0), exact_(to.size(), 0) {
    // Fields beyond the shortest list stay out of the blocks and are carried singly.
    const std::size_t fields = std::min({from.size(), to.size(), asStored.size()});
    for (std::size_t k = 0; k < fields; ++k) {
        const Column& s = source[from[k]];
        const Column& t = target[to[k]];
        if (!asStored[k] || s.type == 'M')
            continue;
        inBlock_[k] = 1;
        checked_.push_back({k, s});
        Block* last = blocks_.empty() ? nullptr : &blocks_.back();
        // Fields at offsets 1 and 11, the first 10 long, join if the offsets agree so in both
        // tables. Only the source length counts, so asStored requires equal widths.
        if (last && last->from + last->length == s.offset && last->to + last->length == t.offset)
            last->length += s.length;
        else
            blocks_.push_back({s.offset, t.offset, s.length});
    }
}

// Text is copied whole: the blanks after its last character are blanks in both. Only a NUL, which
// is stored as a blank, sends a text field back to be carried by itself.
void RecordCopyPlan::copy(const char* source, char* target) {
    bool nul = false;
    for (const Block& block : blocks_) {
        std::memcpy(target + block.to, source + block.from, std::size_t(block.length));
        nul = nul || std::memchr(source + block.from, '\0', std::size_t(block.length)) != nullptr;
    }
    for (const Checked& field : checked_) {
        const Column& c = field.column;
        const char* p = source + c.offset;
        // The flag covers all blocks, so single text fields are searched only when some block held
        // a NUL.
        exact_[field.field] = c.type == 'C'
                                  ? !nul || std::memchr(p, '\0', std::size_t(c.length)) == nullptr
                                  : isCanonical(c, p);
    }
}

} // namespace kelvara::store
