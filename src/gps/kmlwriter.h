#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::store {
class Table;
}

namespace kelvara::data {
class Database;
}

namespace kelvara::gps {

// Action codes of the KML export: which rows the caller hands over.
namespace kmlaction {
constexpr int locations = 1;
constexpr int kills = 2;
constexpr int sightings = 3;
} // namespace kmlaction

// The folder name of an action code, which is also the proposed file name: "Locations",
// "Kills", "Sightings", and "Unknown" for any other code.
QString kmlFolderName(int action);

// The lines of the KML file: five header lines, seven per row of the cursor (its columns name,
// descr and gps, in its active order), two closing lines. A row with a picfile column that is not
// empty shows its photo in the description, linked from the pictures folder, when that line
// stays within lineWidth. The cursor keeps its order and current record.
QStringList kmlLines(store::Table& cursor, int action, const QString& picturesFolder = {},
                     int lineWidth = 254);

// Builds the lines in the scratch table textfile and writes them to the file at path, exactly as
// given, replacing any file there: every line padded with blanks to the width of textfile's column
// and ended with CR LF, in UTF-8. Throws StoreError when a line would not fit the column or the
// file cannot be written.
void writeKml(data::Database& db, store::Table& cursor, int action, const QString& path);

} // namespace kelvara::gps
