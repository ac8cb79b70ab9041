#pragma once

#include <QString>

namespace kelvara::data {
class Database;
}

namespace kelvara::killloop {

// The changes the stream makes through the program's own windows, offscreen, as a hunter would:
// each throws a StoreError with what the window said when it did not save.

// The hunt check of change seq, through the Hunt Results window, when its hunt is there.
void checkHunt(data::Database& db, int seq);
// A GPS file export of everything to the home's export.gpx, through the Export GPS File window.
void exportGpx(data::Database& db);
// The Preferences of change seq, through the Preferences window.
void setPreferences(data::Database& db, int seq);

// Where the stream's GPS file exports go.
QString gpxExportFile(const QString& home);

} // namespace kelvara::killloop
