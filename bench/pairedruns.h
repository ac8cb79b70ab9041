#pragma once

#include <QString>
#include <functional>
#include <utility>

namespace kelvara::bench {

// The medians of a figure and its floor, each run of the floor followed by a run of the figure,
// with the spread of the runs' ratios printed.
std::pair<double, double> paired(int runs, const std::function<double()>& figure,
                                 const std::function<double()>& floor);

// Keeps a copy of the data folder and puts it back, so that each run of a measurement that
// changes the journal starts from the same files.
class Snapshot {
public:
    explicit Snapshot(const QString& dbf);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    void restore() const;

private:
    QString dbf_;
    QString copy_;
};

} // namespace kelvara::bench
