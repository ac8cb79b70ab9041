#pragma once

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// Remembers a table's active order and current record and restores both when it goes out of
// scope, so that a lookup or a scan leaves the table as the windows had it.
class KeptPosition {
public:
    explicit KeptPosition(store::Table& table);
    ~KeptPosition();
    KeptPosition(const KeptPosition&) = delete;
    KeptPosition& operator=(const KeptPosition&) = delete;

private:
    store::Table& table_;
    int order_;
    int recno_;
};

} // namespace kelvara::journal
