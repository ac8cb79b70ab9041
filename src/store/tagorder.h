#pragma once

#include "store/keyexpression.h"

#include <string>
#include <vector>

namespace kelvara::store {

class RecordFile;

// One tag's order: the live records' numbers sorted by key (and by record number among equal
// keys), with every record's key kept so that a change moves one entry instead of re-sorting.
// The order is held in blocks of at most maxBlock entries, so that an insertion finds its place
// by binary search and moves only the entries of one block: loading many records into an
// ordered table stays linear in their number instead of shifting the whole order per record.
// Records that stop being live are only flagged, and taken out in one sweep the next time the
// order is read, so that marking many records deleted costs one pass, not one shift each.
class TagOrder {
public:
    static constexpr std::size_t maxBlock = 1024;

    explicit TagOrder(KeyExpression expression);

    // Builds the order over all records from their bytes, in one pass in file order.
    void build(const RecordFile& records);
    // A record added at the end; it is live.
    void appended(int recno, const char* record);
    // The record's bytes changed; live tells whether it is in the order.
    void changed(int recno, const char* record, bool live);
    void setLive(int recno, bool live);

    int size() const;
    int recnoAt(int position) const;
    // Where the record is, or would be, in the order.
    int positionOf(int recno) const;
    bool contains(int recno) const;
    // The first position whose key is not less than the prefix.
    int lowerBound(const QByteArray& prefix) const;
    bool keyStartsWith(int position, const QByteArray& prefix) const;
    const KeyExpression& expression() const { return expression_; }

private:
    using Block = std::vector<int>;
    // A block and a place in it.
    struct Place {
        std::size_t block;
        std::size_t index;
    };

    const char* key(int recno) const { return keys_.data() + std::size_t(recno - 1) * keyLength_; }
    bool less(int a, int b) const;
    // Where the record is, or would be inserted; the block is blocks_.size() only when empty.
    Place placeOf(int recno) const;
    void insert(int recno);
    void erase(int recno);
    // Recomputes the start positions from the given block on.
    void renumber(std::size_t fromBlock) const;
    // Takes the flagged records out of the order.
    void sweep() const;

    KeyExpression expression_;
    std::size_t keyLength_;
    std::string keys_;
    mutable std::vector<Block> blocks_;
    // starts_[b] is the position of block b's first entry; the last element is the size.
    mutable std::vector<int> starts_{0};
    // By record number: in the order but no longer live, waiting for the next sweep.
    mutable std::vector<char> leaving_;
    mutable int leavingCount_ = 0;
};

} // namespace kelvara::store
