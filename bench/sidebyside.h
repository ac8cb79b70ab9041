#pragma once

#include <QString>

namespace kelvara::bench {

// Times each path of the table engine on a freshly generated journal next to its floor measured
// in the same run (cat of the hunts files, cp of the tables, one sync), each the median of runs,
// and prints the times with their ratios to the floor. The journal is written to home.
void sideBySide(const QString& home, int hunts, int runs);

// Opens the tables of the journal in home and fills every main-window page, as start-up does
// before the main window shows; the benchmark runs it as a child process that prints its peak
// memory in kilobytes.
void startupProbe(const QString& home, bool printPeak);

} // namespace kelvara::bench
