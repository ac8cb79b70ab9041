#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvara::data {
class Database;
}
namespace kelvara::journal {
struct Conditions;
}

namespace kelvara::reports {

class ReportProgress;

// One hour or part of an hour a hunt spent afield, with the bins it falls in. start is in
// local minutes since the julian day epoch; solunarHours, once the source has its solunar
// periods, splits the hours over Major, Minor and Neither.
struct AfieldSpan {
    qint64 start = 0;
    double hours = 0;
    std::array<double, 3> solunarHours{};
    std::int8_t hour = 0, month = 0, weekday = 0, moon = -1;
};

// A kill, a sighting or a hunt afield as the pattern charts bin it. Keys are numbers into the
// source's key lists; a bin of -1 is not known (no time, no such condition).
struct PatternRecord {
    enum Kind : std::uint8_t { Kill, Sighting, Afield };
    Kind kind = Kill;
    std::int32_t location = -1, game = -1, weapon = -1, style = -1;
    std::int32_t day = 0;              // julian day of entrydate
    std::int16_t minutes = -1;         // of entrytime after midnight
    float latitude = 0, longitude = 0; // the fix of the record, else of its location
    float qty = 0;
    std::int8_t hour = -1, month = -1, weekday = -1, moon = -1, solunar = -1;
    std::int8_t wind = -1, temperature = -1, pressure = -1;
    std::int16_t sky = -1;
    std::uint32_t firstSpan = 0, spanCount = 0; // Afield: its spans
};

// The keys of one reference list as the hunts hold them, numbered as met.
class PatternKeys {
public:
    int idOf(const QString& key);
    int find(const QString& key) const { return ids_.value(key, -1); }
    int size() const { return int(ids_.size()); }

private:
    QHash<QString, int> ids_;
};

// What the pattern charts need of the journal, read once; a change of filter counts it again.
struct PatternSource {
    std::vector<PatternRecord> records;
    std::vector<AfieldSpan> spans;
    PatternKeys locations, games, weapons, styles;
    QStringList locationGroups; // by location number: the group of the location
    QStringList skies;          // by sky bin: the usual skies, then the others met
    QList<std::pair<float, float>> locationFixes; // by location number
    bool hasSolunar = false;                      // the solunar bins are filled in
};

PatternSource readPatternSource(data::Database& db, ReportProgress* progress);

// The same over the given conditions by huntkey, for the journal whose conditions are read.
PatternSource readPatternSource(data::Database& db,
                                const QHash<QString, journal::Conditions>& conditions,
                                ReportProgress* progress);

} // namespace kelvara::reports
