#pragma once

#include <QDateTime>
#include <QString>

namespace kelvara::data {

class HomeFolder;

// A new folder backup/YYYY-MM-DD-hhmmss in the home for the files a step is about to replace;
// a second one in the same second gets "-2", "-3" added. Throws StoreError when it cannot be made.
QString makeBackupFolder(const HomeFolder& home, const QDateTime& now);

} // namespace kelvara::data
