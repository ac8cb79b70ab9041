/*
 * Measures figures against their floors in alternation, so that a change in the machine's load
 * touches both, and keeps a copy of a folder beside it to restore between runs.
 */
#include "pairedruns.h"

#include "floors.h"

#include <QDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace kelvara::bench {

std::pair<double, double> paired(int runs, const std::function<double()>& figure,
                                 const std::function<double()>& floor) {
    std::vector<double> figures, floors, ratios;
    for (int run = 0; run < runs; ++run) {
        floors.push_back(floor());
        figures.push_back(figure());
        ratios.push_back(figures.back() / floors.back());
    }
    // Needs at least one run, as an empty list has no extremes to print.
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  (%d runs, ratio of each run to its floor %.2f to %.2f)\n", runs, *least, *most);
    return {medianOf(figures), medianOf(floors)};
}

Snapshot::Snapshot(const QString& dbf) : dbf_(dbf), copy_(dbf + "-snapshot") {
    QDir(copy_).removeRecursively();
    runProgram("cp", {"-r", dbf_, copy_});
}

Snapshot::~Snapshot() {
    QDir(copy_).removeRecursively();
}

void Snapshot::restore() const {
    // cp -r into a folder that exists would nest the copy inside it.
    QDir(dbf_).removeRecursively();
    runProgram("cp", {"-r", copy_, dbf_});
}

} // namespace kelvara::bench
