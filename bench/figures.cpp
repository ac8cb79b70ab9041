/*
 * Collects measured figures under the journal size that was started last, prints each at once and
 * lines the sizes up in a closing table. Callers share one collection through figures(), call
 * startSize() before the figures of a size, and printSummary() after the last. Sizes should be
 * started from small to large, because growth is taken between the last two started.
 */
#include "figures.h"

#include <cstdio>

namespace kelvara::bench {

Figures& figures() {
    static Figures all;
    return all;
}

void Figures::startSize(int hunts) {
    sizes_.push_back({hunts, {}});
    std::printf("\n=== %d hunts ===\n", hunts);
}

void Figures::add(const QString& name, double value, const QString& floorName, double floor,
                  const QString& unit) {
    // A figure added before any size is filed under a size of 0 hunts, since back() needs an
    // element.
    if (sizes_.empty())
        startSize(0);
    const Figure figure{name, value, floorName, floor, unit};
    sizes_.back().figures.push_back(figure);
    std::printf("%-48s %9.1f %s   %-28s %9.1f %s   %7.2f x\n", qPrintable(name), value,
                qPrintable(unit), qPrintable(floorName), floor, qPrintable(unit), figure.ratio());
    // Flushed so that each line shows during a long run even when the output goes to a pipe.
    std::fflush(stdout);
}

const Figure* Figures::find(const Size& size, const QString& name) const {
    for (const Figure& figure : size.figures)
        if (figure.name == name)
            return &figure;
    return nullptr;
}

// One line per figure: its value, floor and ratio at each size, then how much the figure and its
// floor grew from the second largest size to the largest, next to how much the hunts grew.
void Figures::printSummary() const {
    // Growth needs two sizes, and the index size() - 2 below relies on it.
    if (sizes_.size() < 2)
        return;
    std::printf("\n%-48s", "figure / floor (ratio)");
    for (const Size& size : sizes_)
        std::printf(" %30d hunts", size.hunts);
    const Size& last = sizes_.back();
    const Size& before = sizes_[sizes_.size() - 2];
    std::printf("   growth %d->%d (hunts x%.1f)\n", before.hunts, last.hunts,
                double(last.hunts) / before.hunts);
    // Rows come from the last size and are matched by name, so a figure must keep its name across
    // sizes. A value going from 50 to 600 prints x12.00.
    for (const Figure& figure : last.figures) {
        std::printf("%-48s", qPrintable(figure.name));
        for (const Size& size : sizes_) {
            if (const Figure* at = find(size, figure.name))
                std::printf(" %9.1f / %9.1f %s (%6.2f x)", at->value, at->floor,
                            qPrintable(at->unit), at->ratio());
            else
                std::printf(" %36s", "-");
        }
        if (const Figure* at = find(before, figure.name); at && at->value > 0 && at->floor > 0)
            std::printf("   x%.2f, floor x%.2f", figure.value / at->value,
                        figure.floor / at->floor);
        std::printf("   [%s]\n", qPrintable(figure.floorName));
    }
}

} // namespace kelvara::bench
