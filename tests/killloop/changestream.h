#pragma once

#include <QString>

namespace kelvara::data {
class Database;
}

namespace kelvara::killloop {

// Makes change seq of the stream to the started home through the engine and the data layer.
void makeChange(data::Database& db, int seq);

// The home of the first start made by change seq.
QString firstStartHome(const QString& home, int seq);
// The zip the backup made by change seq writes.
QString backupZip(const QString& home, int seq);

} // namespace kelvara::killloop
