#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace kelvara::reports {

struct ReferenceRow;

// Reference rows by their keys as stored, for the joins that look a key up for every record:
// open addressing on a cheap hash of the bytes, so a look-up neither allocates nor rehashes.
class StoredKeys {
public:
    // Adds a row under its key; each key is added once.
    void add(const QByteArray& key, const ReferenceRow* row);
    // The row with that key; nullptr when there is none.
    const ReferenceRow* find(QByteArrayView key) const;

private:
    struct Slot {
        QByteArray key;
        const ReferenceRow* row = nullptr;
    };
    static std::size_t hashOf(QByteArrayView key);
    void grow();
    void place(Slot slot);

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace kelvara::reports
