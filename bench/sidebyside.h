#pragma once

#include <QString>

namespace kelvara::bench {

// Times each path of the table engine on a freshly generated journal next to its floor measured
// in the same run (cat of the hunts files, cp of the tables, one sync), each the median of runs,
// and prints the times with their ratios to the floor. The journal is written to home.
void sideBySide(const QString& home, int hunts, int runs);

// The program's start-up on the journal in home, from process start to its painted main window
// on a virtual display, next to an empty Qt main window, and its peak memory next to the tables.
void benchmarkStartUp(const QString& home, int runs);

// The conversion of the hunts in the conversion window on a journal of the given size written to
// home, next to cp of the hunts files and their sync.
void benchmarkConversion(const QString& home, int hunts, int runs);

// kelvara-table dump of the hunts in the folder of tables, next to cat of the hunts files and
// next to shapelib reading every field.
void dumpRows(const QString& dbf, int runs);

// The dump alone on a journal of the given size written to home.
void benchmarkDump(const QString& home, int hunts, int runs);

} // namespace kelvara::bench
