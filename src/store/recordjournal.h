#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kelvara::store {

// Makes an edit of a record that spans more than one disk sector whole or absent after a power
// cut, which may otherwise keep some of the sectors written and not others. The new bytes and
// their place are written to a journal beside the table and synced before the table is written;
// once the table is synced the journal goes. A whole journal found at the next open is written
// to the table again; one cut short is removed, the table never having been touched.
class RecordJournal {
public:
    RecordJournal(const QString& dbf, int headerLength, int recordLength, std::int64_t offset,
                  const QByteArray& bytes);
    // Removes the journal once the table holding the bytes is synced.
    void finish();
    // Removes the journal of an edit that never reached the table; never throws.
    void abandon() noexcept;

    // Whether bytes written at offset lie in more than one sector.
    static bool spansSectors(std::int64_t offset, std::int64_t length);
    // Writes again the bytes of a whole journal left by an edit cut short, then removes it.
    static void finishInterrupted(const QString& dbf);
    // Removes a journal of a table that is being replaced or removed as a whole.
    static void discard(const QString& dbf);
    static QString pathOf(const QString& dbf);

private:
    QString path_;
};

} // namespace kelvara::store
