#pragma once

#include <QString>

namespace kelvara::bench {

// Writes a home folder with a journal of the given number of hunts: the initial tables taken
// over and indexed, reference rows in every list, and hunts with a realistic mix of statuses,
// dates over several seasons and memo details, most with their conditions (the patterns they
// show are those of ConditionsGenerator). The same seed gives the same journal.
//
// The folder is emptied first, so it must be new, empty, or a journal generated before (which a
// mark file in it tells); any other folder, a hunter's own journal above all, is refused with a
// std::runtime_error and left as it is.
void generateJournal(const QString& home, int hunts, unsigned seed = 20261222);

} // namespace kelvara::bench
