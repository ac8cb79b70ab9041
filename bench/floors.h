#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// One plain pass over the hunts records, reading the status of each: the floor of what reads
// the journal in the program, in milliseconds.
double plainPass(data::Database& db);

// Runs a program with its output thrown away and returns the wall time in milliseconds, the
// start of the process included; throws when it fails.
double runProgram(const QString& program, const QStringList& arguments);

// The median of several timings of one measurement.
double median(int runs, const std::function<double()>& measure);
// The median of timings already taken.
double medianOf(std::vector<double> times);

// The time of cat on the files, and of cp of files or a folder to a fresh folder; with sync, the
// copies are also flushed to disk (sync of the copied files, not of the whole machine, whose
// other writers would otherwise be timed too).
double catFiles(const QStringList& files);
double copyFolder(const QString& folder, bool sync);
double copyFiles(const QStringList& files, bool sync);

} // namespace kelvara::bench
