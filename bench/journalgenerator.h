#pragma once

#include <QString>

namespace kelvara::bench {

// Writes a home folder with a journal of the given number of hunts: the initial tables taken
// over and indexed, reference rows in every list, and hunts with a realistic mix of statuses,
// dates over several seasons and memo details. The same seed gives the same journal.
void generateJournal(const QString& home, int hunts, unsigned seed = 20261222);

} // namespace kelvara::bench
