/*
 * Keeps a tag's live records sorted by key, as record numbers in a list of small sorted blocks, so
 * an insertion shifts one block instead of the whole order. keys_ holds a fixed-length key per
 * record, and starts_ ties positions in the order to blocks. build() fills everything from the
 * records; later changes come through appended(), changed() and setLive(). Deletions only set a
 * flag, and sweep() takes the flagged records out together before the order is next read or
 * rearranged.
 */
#include "store/tagorder.h"

#include "store/recordfile.h"

#include <algorithm>
#include <cstring>

namespace kelvara::store {

namespace {

// A freshly built order fills its blocks halfway, leaving room for insertions before a split.
constexpr std::size_t builtBlock = TagOrder::maxBlock / 2;

} // namespace

TagOrder::TagOrder(KeyExpression expression)
    : expression_(std::move(expression)), keyLength_(std::size_t(expression_.length())) {}

// Equal keys fall back to the record number, so no two records tie and each has exactly one place
// that a binary search can find.
bool TagOrder::less(int a, int b) const {
    const int c = std::memcmp(key(a), key(b), keyLength_);
    return c < 0 || (c == 0 && a < b);
}

void TagOrder::build(const RecordFile& records) {
    const int count = records.count();
    keys_.assign(std::size_t(count) * keyLength_, '\0');
    // Indexed by record number, which starts at 1, hence the extra element; keys_ is indexed from
    // 0.
    leaving_.assign(std::size_t(count) + 1, 0);
    leavingCount_ = 0;
    std::vector<int> all;
    all.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const char* record = records.record(i + 1);
        // Deleted records get a key too, so that a later recall can insert them without reading
        // the record. Only those without the '*' mark enter the order.
        expression_.build(record, keys_.data() + std::size_t(i) * keyLength_);
        if (record[0] != '*')
            all.push_back(i + 1);
        records.passed(i + 1);
    }
    std::sort(all.begin(), all.end(), [this](int a, int b) { return less(a, b); });
    blocks_.clear();
    for (std::size_t at = 0; at < all.size(); at += builtBlock)
        blocks_.emplace_back(all.begin() + std::ptrdiff_t(at),
                             all.begin() + std::ptrdiff_t(std::min(all.size(), at + builtBlock)));
    renumber(0);
}

// Expects the next record number, since the arrays grow to exactly that size. With 10-byte keys,
// record 5 has bytes 40 to 49.
void TagOrder::appended(int recno, const char* record) {
    keys_.resize(std::size_t(recno) * keyLength_);
    leaving_.resize(std::size_t(recno) + 1, 0);
    expression_.build(record, keys_.data() + std::size_t(recno - 1) * keyLength_);
    setLive(recno, true);
}

void TagOrder::changed(int recno, const char* record, bool live) {
    std::string fresh(keyLength_, '\0');
    expression_.build(record, fresh.data());
    if (std::memcmp(fresh.data(), key(recno), keyLength_) == 0)
        return;
    // A record flagged as leaving is still in a block under its old key. It has to go before the
    // key changes, or the block would no longer be sorted.
    sweep();
    // The searches compare through keys_, so the record is erased while its old key is stored and
    // inserted once the new one is.
    if (live)
        erase(recno);
    std::memcpy(keys_.data() + std::size_t(recno - 1) * keyLength_, fresh.data(), keyLength_);
    if (live)
        insert(recno);
}

void TagOrder::setLive(int recno, bool live) {
    char& flag = leaving_[std::size_t(recno)];
    if (!live) {
        // A record stops being live only once, and every live record is in the order.
        if (!flag) {
            flag = 1;
            ++leavingCount_;
        }
        return;
    }
    // A flagged record has not been swept and still sits in its right place, so clearing the flag
    // is enough to bring it back.
    if (flag) {
        flag = 0;
        --leavingCount_;
        return;
    }
    insert(recno);
}

// Finds where the record is or would go: first the block by its last entry, then the index inside
// it. The index can equal the block's size when the record sorts after everything.
TagOrder::Place TagOrder::placeOf(int recno) const {
    if (blocks_.empty())
        return {0, 0};
    // The first block whose last entry does not sort before the record; past them all, the end
    // of the last block.
    const auto found = std::partition_point(blocks_.begin(), blocks_.end(),
                                            [&](const Block& b) { return less(b.back(), recno); });
    if (found == blocks_.end())
        return {blocks_.size() - 1, blocks_.back().size()};
    const auto in = std::lower_bound(found->begin(), found->end(), recno,
                                     [this](int a, int b) { return less(a, b); });
    return {std::size_t(found - blocks_.begin()), std::size_t(in - found->begin())};
}

void TagOrder::insert(int recno) {
    // Comes before placeOf(), since sweeping can remove blocks and shift the place found.
    sweep();
    const Place at = placeOf(recno);
    if (blocks_.empty()) {
        blocks_.push_back({recno});
        renumber(0);
        return;
    }
    Block& block = blocks_[at.block];
    // Already present: inserting again would list the record twice.
    if (at.index < block.size() && block[at.index] == recno)
        return;
    block.insert(block.begin() + std::ptrdiff_t(at.index), recno);
    // An overfull block is halved, the upper half becoming the next block, which keeps later
    // insertions cheap.
    if (block.size() > maxBlock) {
        Block upper(block.begin() + std::ptrdiff_t(block.size() / 2), block.end());
        block.resize(block.size() / 2);
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(at.block) + 1, std::move(upper));
    }
    renumber(at.block);
}

void TagOrder::erase(int recno) {
    const Place at = placeOf(recno);
    if (at.block >= blocks_.size())
        return;
    Block& block = blocks_[at.block];
    if (at.index >= block.size() || block[at.index] != recno)
        return;
    block.erase(block.begin() + std::ptrdiff_t(at.index));
    // Empty blocks must not remain, because the searches read the last entry of each block.
    if (block.empty())
        blocks_.erase(blocks_.begin() + std::ptrdiff_t(at.block));
    renumber(at.block);
}

// starts_ holds the position of each block's first entry, then the total: blocks of 3 and 2
// entries give {0, 3, 5}. Entries up to fromBlock must already be right; the first is 0.
void TagOrder::renumber(std::size_t fromBlock) const {
    starts_.resize(blocks_.size() + 1);
    for (std::size_t b = fromBlock; b < blocks_.size(); ++b)
        starts_[b + 1] = starts_[b] + int(blocks_[b].size());
}

// Removes all flagged records in one pass, so many deletions in a row cost one sweep. It is const
// because the reading methods call it first.
void TagOrder::sweep() const {
    if (leavingCount_ == 0)
        return;
    for (Block& block : blocks_)
        std::erase_if(block, [this](int recno) {
            char& flag = leaving_[std::size_t(recno)];
            const bool leaves = flag != 0;
            flag = 0;
            return leaves;
        });
    std::erase_if(blocks_, [](const Block& b) { return b.empty(); });
    leavingCount_ = 0;
    renumber(0);
}

int TagOrder::size() const {
    sweep();
    return starts_.back();
}

// Needs a position from 0 to size() - 1. With starts_ {0, 3, 5}, position 3 falls in the second
// block at index 0; the total is left out of the search.
int TagOrder::recnoAt(int position) const {
    sweep();
    const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, position);
    const std::size_t b = std::size_t(after - starts_.begin()) - 1;
    return blocks_[b][std::size_t(position - starts_[b])];
}

// For a record not in the order, gives the position it would take; contains() tells the two cases
// apart.
int TagOrder::positionOf(int recno) const {
    sweep();
    const Place at = placeOf(recno);
    return starts_[at.block] + int(at.index);
}

bool TagOrder::contains(int recno) const {
    sweep();
    const Place at = placeOf(recno);
    return at.block < blocks_.size() && at.index < blocks_[at.block].size() &&
           blocks_[at.block][at.index] == recno;
}

// Returns the first position whose key does not sort before the prefix, or size() when there is
// none.
int TagOrder::lowerBound(const QByteArray& prefix) const {
    sweep();
    const std::size_t n = std::min<std::size_t>(std::size_t(prefix.size()), keyLength_);
    const auto before = [&](int r) {
        const int c = std::memcmp(key(r), prefix.constData(), n);
        // A prefix longer than the keys sorts after a key equal to its beginning, so such entries
        // count as before it.
        return c < 0 || (c == 0 && n < std::size_t(prefix.size()));
    };
    const auto found = std::partition_point(blocks_.begin(), blocks_.end(),
                                            [&](const Block& b) { return before(b.back()); });
    if (found == blocks_.end())
        return size();
    const std::size_t b = std::size_t(found - blocks_.begin());
    return starts_[b] +
           int(std::partition_point(found->begin(), found->end(), before) - found->begin());
}

bool TagOrder::keyStartsWith(int position, const QByteArray& prefix) const {
    // Accepts the size() that lowerBound() returns for no match; a prefix longer than the key can
    // never match.
    if (position >= size() || std::size_t(prefix.size()) > keyLength_)
        return false;
    return std::memcmp(key(recnoAt(position)), prefix.constData(), std::size_t(prefix.size())) == 0;
}

} // namespace kelvara::store
