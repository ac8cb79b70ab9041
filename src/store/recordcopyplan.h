#pragma once

#include "store/dbfheader.h"

#include <vector>

namespace kelvara::store {

// True when a stored field's bytes are what encoding its value would write, so that a copy of
// them carries the value exactly.
bool isCanonical(const Column& c, const char* p);

// How a bulk copy brings the records of one table into another whose fields agree with it in
// part: the fields copied as stored (memo fields aside) that lie side by side in both tables are
// copied as one block, and each of them is then checked against its bytes as stored. Fields that
// fail the check, and all the others, are carried one by one.
class RecordCopyPlan {
public:
    // from and to: the columns of the fields by position in each table; asStored: the fields
    // copied as stored, by position.
    RecordCopyPlan(const QList<Column>& source, const std::vector<int>& from,
                   const QList<Column>& target, const std::vector<int>& to,
                   const std::vector<bool>& asStored);

    // Copies the blocks of a source record into a target record and checks their fields.
    void copy(const char* source, char* target);
    // After copy(): true when the field came over with the block exactly as it must be stored.
    bool exact(std::size_t field) const { return exact_[field] != 0; }
    // True when the field lies in a block, whose bytes a field carried one by one replaces.
    bool inBlock(std::size_t field) const { return inBlock_[field] != 0; }

private:
    struct Block {
        int from;
        int to;
        int length;
    };
    struct Checked {
        std::size_t field;
        Column column; // in the source
    };

    std::vector<Block> blocks_;
    std::vector<Checked> checked_;
    std::vector<char> inBlock_;
    std::vector<char> exact_;
};

} // namespace kelvara::store
