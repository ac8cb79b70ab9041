#pragma once

#include "journal/conditionunits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvara::data {
class Database;
}

namespace kelvara::reports {

class ReportProgress;

// The part of one day a hunt spent afield, from minute `from` to minute `to` after midnight.
// The moon is in phase bin `moon` until minute moonChange and in `nextMoon` from then on.
// solunarHours, once the source has its solunar periods, splits the hours over Major, Minor and
// Neither.
struct AfieldDay {
    std::int32_t day = 0; // julian day
    std::int16_t from = 0, to = 0;
    std::int16_t moonChange = 0;
    std::int8_t month = 0, weekday = 0, moon = -1, nextMoon = -1;
    std::array<double, 3> solunarHours{};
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
    std::int32_t sky = -1;
    std::uint32_t firstDay = 0, dayCount = 0; // Afield: its days in the source's afieldDays
};

// The keys of one reference list as the hunts store them (trailing blanks cut), numbered as
// met.
class PatternKeys {
public:
    int idOf(QByteArrayView key);
    int find(const QString& key) const { return ids_.value(key.trimmed().toLatin1(), -1); }
    int size() const { return int(keys_.size()); }
    // The keys by number.
    const QList<QByteArray>& keys() const { return keys_; }

private:
    QHash<QByteArray, int> ids_;
    QList<QByteArray> keys_;
};

// What the pattern charts need of the journal, read once; a change of filter counts it again.
struct PatternSource {
    std::vector<PatternRecord> records;
    std::vector<AfieldDay> afieldDays;
    PatternKeys locations, games, weapons, styles;
    QStringList locationGroups; // by location number: the group of the location
    QStringList skies;          // by sky bin: the usual skies, then the others met
    QList<std::pair<float, float>> locationFixes; // by location number
    bool hasSolunar = false;                      // the solunar bins are filled in
    // The unit of the temperature bands: the one the hunter chose to read conditions in.
    journal::TemperatureUnit temperatureUnit = journal::TemperatureUnit::Fahrenheit;
};

// A hunts table is read in parts of about this many records, each on a thread of its own.
constexpr int recordsPerPart = 4096;

// How many parts, each on a thread of its own, a pass over so many records takes: parts of
// partRecords each, as many as the machine has cores for (at least two, at most eight).
int patternParts(int records, int partRecords = recordsPerPart);

// Reads the hunts and the conditions table, in parts on several threads for a large journal, the
// temperatures banded in the unit the hunter's settings choose. Progress, when given, is shown
// only once the reading has taken long enough to be noticed. Throws StoreError naming the file
// that cannot be read.
PatternSource readPatternSource(data::Database& db, ReportProgress* progress,
                                int partRecords = recordsPerPart);

// readPatternSource begun on a thread of its own, so that the caller may make ready what shows
// the source meanwhile. Until take() returns, the caller leaves the hunts and conditions tables
// alone; the others it may use.
class PatternReading {
public:
    explicit PatternReading(data::Database& db, int partRecords = recordsPerPart);
    ~PatternReading();
    PatternReading(const PatternReading&) = delete;
    PatternReading& operator=(const PatternReading&) = delete;

    // Waits for the reading, with progress as readPatternSource shows it; throws what the reading
    // threw. Once only.
    PatternSource take(ReportProgress* progress);

private:
    struct Reading;
    std::unique_ptr<Reading> reading_;
};

} // namespace kelvara::reports
