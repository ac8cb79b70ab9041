#pragma once

#include <QString>
#include <optional>

namespace kelvara::data {
class Database;
}

namespace kelvara::journal {

// What the main window's detail panel shows of a hunt: its details and the names of its three
// calls. The second and third call are blank when they are the "no call" row.
struct HuntDetails {
    QString details;
    QString call1;
    QString call2;
    QString call3;
};

// Positions hunts (order 1) on the hunt with this key and returns its panel; nothing when the
// hunt is not there (an empty page or a deleted hunt). recno, when not 0, is the record a page
// row found the key in, tried first (see seekKeyAt).
std::optional<HuntDetails> huntDetails(data::Database& db, const QString& huntkey, int recno = 0);

} // namespace kelvara::journal
