#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace kelvara::data {
class Database;
}

namespace kelvara::reports {

class ReportProgress;

// Which results a pattern counts.
enum class PatternRecords { KillsAndSightings, Kills, Sightings };

// The hunts a pattern covers. An empty key or group takes every one; keys are the rkey of the
// reference row, the group is the locations' id. A null date leaves that end open, so the
// default covers every season. The dates bound a kill's or sighting's entrydate and a hunt's
// start (entrydate).
struct PatternFilter {
    QString lockey;
    QString locationGroup;
    QString animalkey;
    QString weaponkey;
    QString stylekey;
    QDate from;
    QDate to;
    PatternRecords records = PatternRecords::KillsAndSightings;

    bool operator==(const PatternFilter&) const = default;
};

// The charts of a pattern, in the order PatternResult holds them.
enum class PatternChart {
    Hour,        // 24 bins, "00" to "23"
    Month,       // 12 bins, "Jan" to "Dec"
    Weekday,     // 7 bins, "Mon" to "Sun"
    Moon,        // 8 bins, "New Moon" ... "Waning Crescent"
    Solunar,     // "Major", "Minor", "Neither"
    Wind,        // 16 bins, "N" ... "NNW", then "Not recorded"
    Temperature, // bands of 10 °F or 5 °C, as the hunter reads, then "Not recorded"
    Pressure,    // "Rising", "Steady", "Falling", then "Not recorded"
    Sky,         // the usual skies, any other recorded sky, then "Not recorded"
};
constexpr int patternChartCount = 9;

// One bar of a chart. animals is the summed qty of the kills and sightings in the bin. hours is
// the time the Active and Completed hunts spent afield in the bin; afieldHunts counts those
// hunts (a hunt across two bins counts in both).
struct PatternBin {
    QString label;
    double animals = 0;
    int records = 0;
    double hours = 0;
    int afieldHunts = 0;
    bool notRecorded = false; // the bin of results and hunts without that condition

    // Animals per hour afield; none without hours in the bin.
    std::optional<double> rate() const;
};

struct PatternSeries {
    PatternChart chart = PatternChart::Hour;
    QString title;
    QList<PatternBin> bins;
};

// One figure of the "Best conditions" line: the bin of a chart whose rate is highest.
struct BestFigure {
    PatternChart chart = PatternChart::Hour;
    QString label;
    double rate = 0;
    int afieldHunts = 0;
};

// Below this many hunts afield behind a bin its rate says nothing.
constexpr int fewestHuntsForBest = 5;

struct PatternResult {
    std::array<PatternSeries, patternChartCount> charts;
    int records = 0;        // kills and sightings counted
    double animals = 0;     // their summed qty
    int afieldHunts = 0;    // Active and Completed hunts with hours afield
    double hours = 0;       // their hours afield
    QList<BestFigure> best; // wind, hour, moon phase, each when enough hunts are behind it

    const PatternSeries& series(PatternChart chart) const { return charts[int(chart)]; }
};

// The patterns of the journal's kills and sightings for the filter, read in one pass over the
// hunts and conditions tables. Progress, when given, sees the pass over the hunts.
//
// A kill or sighting counts at its entrydate and entrytime; without a time it stays out of the
// hour and solunar charts, and its moon phase is taken at noon. A hunt's hours afield run from
// its entrydate and entrytime to its lastdate and lasttime, cut at each hour; a hunt without
// both times, whose end is not after its start or more than 14 days after it, adds none. The
// game filter picks the kills and sightings only: every hunt's hours count, as game of any kind
// may be seen on any hunt. The conditions charts put a result, and a hunt's hours, under the
// conditions recorded for its own huntkey, or in "Not recorded".
PatternResult patternsOf(data::Database& db, const PatternFilter& filter,
                         ReportProgress* progress = nullptr);

} // namespace kelvara::reports
