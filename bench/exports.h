#pragma once

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// Milliseconds of an export and of its floor, measured in the same run.
struct ExportTiming {
    double ms = 0;
    double floorMs = 0;
    double flushedFloorMs = 0; // the floor's bytes also flushed to disk, when measured
};

// The GPX export of every location, kill and sighting, next to writing the same bytes to a
// file with one buffered write, and with that write also flushed to disk and put in place as the
// export's file is.
ExportTiming gpxExport(data::Database& db);

// The whole-journal backup, next to `zip -1` of the same files (floor 0 when zip is missing).
ExportTiming journalBackup(data::Database& db);

} // namespace kelvara::bench
