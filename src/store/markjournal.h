#pragma once

#include <QString>
#include <vector>

namespace kelvara::store {

// Makes one bulk change of deletion marks all or nothing. The record numbers are written to a
// journal beside the table (flushed, then renamed into place) before the first mark; after the
// marks are flushed the journal goes. A journal found at the next open means the marks may be in
// the table only in part: they are set again from it, then it goes.
class MarkJournal {
public:
    MarkJournal(const QString& dbf, int headerLength, int recordLength,
                const std::vector<int>& recnos);
    // Removes the journal once the marks are flushed to the table.
    void finish();

    // Sets the marks of a journal left by an interrupted bulk change, then removes it. A journal
    // whose layout is not the table's (the table was replaced since) is removed unused.
    static void finishInterrupted(const QString& dbf);
    // Removes a journal of a table that is being replaced or removed as a whole.
    static void discard(const QString& dbf);
    // The table's journal; there only while a bulk change is under way or interrupted.
    static QString pathOf(const QString& dbf);

private:
    QString path_;
};

} // namespace kelvara::store
