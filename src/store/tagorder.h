#pragma once

#include "store/keyexpression.h"

#include <string>
#include <vector>

namespace kelvara::store {

// One tag's order: the live records' numbers sorted by key (and by record number among equal
// keys), with every record's key kept so that a change moves one entry instead of re-sorting.
class TagOrder {
public:
    explicit TagOrder(KeyExpression expression);

    // Builds the order from the record area (count records of recordLength bytes each).
    void build(const char* records, int count, int recordLength);
    // A record added at the end; it is live.
    void appended(int recno, const char* record);
    // The record's bytes changed; live tells whether it is in the order.
    void changed(int recno, const char* record, bool live);
    void setLive(int recno, bool live);

    int size() const { return int(order_.size()); }
    int recnoAt(int position) const { return order_[position]; }
    // Where the record is, or would be, in the order.
    int positionOf(int recno) const;
    bool contains(int recno) const;
    // The first position whose key is not less than the prefix.
    int lowerBound(const QByteArray& prefix) const;
    bool keyStartsWith(int position, const QByteArray& prefix) const;
    const KeyExpression& expression() const { return expression_; }

private:
    const char* key(int recno) const { return keys_.data() + std::size_t(recno - 1) * keyLength_; }
    bool less(int a, int b) const;

    KeyExpression expression_;
    std::size_t keyLength_;
    std::string keys_;
    std::vector<int> order_;
};

} // namespace kelvara::store
