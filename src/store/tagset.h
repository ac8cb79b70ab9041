#pragma once

#include "store/field.h"
#include "store/tagorder.h"

#include <memory>
#include <vector>

namespace kelvara::store {

class RecordFile;

// A table's index tags and their orders. An order is built from the records the first time it
// is used and then kept up to date with every change, so it is never stale.
class TagSet {
public:
    // tagPath is the tag list file; empty for a memory table.
    TagSet(const RecordFile& records, const QString& tagPath);

    void load();
    void setInitial(const TagList& tags);
    const TagList& tags() const { return tags_; }
    bool hasForeignFile() const { return foreign_; }
    void setTags(const TagList& tags);
    void drop();
    // The order number of the tag (1-based), or 0 when there is none by that name.
    int orderOf(const QString& name) const;
    // Compiles the tag's key expression, throwing when the table cannot use it, without building
    // its order.
    void compile(int number) const;
    // The tag's order, built from the records the first time it is asked for.
    TagOrder& order(int number);

    void appended(int recno);
    void changed(int recno);
    void liveChanged(int recno, bool live);
    // Forgets every built order (after the records were rewritten).
    void reset();

private:
    void refuseWhenDamaged() const;
    const RecordFile& records_;
    QString path_;
    TagList tags_;
    bool foreign_ = false;
    std::vector<std::unique_ptr<TagOrder>> orders_;
};

} // namespace kelvara::store
