#pragma once

#include <QByteArray>
#include <QString>

namespace kelvara::data {

// Small files that mark a step as begun (a restore's or a conversion's): written whole under a
// scratch name, flushed to disk, renamed into place and the folder synced, so that a mark is there
// whole or not at all. Throws StoreError naming the file when it cannot be written.
void writeMarkFile(const QString& path, const QByteArray& bytes);
// Removes a mark, the removal on disk when this returns; a missing mark is no error.
void removeMarkFile(const QString& path);

} // namespace kelvara::data
