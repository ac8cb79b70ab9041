#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace kelvara::data {

// Sets keys of one section of an INI file (as QSettings reads it) and keeps every other line as
// it was. A key already in the section gets its line replaced; a new one goes at the section's
// end, and a missing section is added at the end of the file. Values are written quoted, so
// commas, semicolons and quotes in them read back as the same text. The file is replaced through
// the checked writer; throws StoreError naming it when it cannot be read or written.
void writeIniValues(const QString& path, const QString& section,
                    const QList<QPair<QString, QString>>& values);

} // namespace kelvara::data
