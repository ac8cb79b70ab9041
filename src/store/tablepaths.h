#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::store::tablepaths {

// The file beside a table with another extension, in the case of the table's own extension
// ("HUNTS.DBF" -> "HUNTS.FPT").
QString sibling(const QString& dbf, const QString& extension);
// The sibling as it exists on disk, whatever the case of its name; sibling() when there is none.
QString existingSibling(const QString& dbf, const QString& extension);
// Every memo file of the table that exists on disk (.fpt, .dbt).
QStringList existingMemoFiles(const QString& dbf);
QString tagFile(const QString& dbf);

} // namespace kelvara::store::tablepaths
