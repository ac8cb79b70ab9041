/*
 * Times a rebuild of the journal page that holds the most rows. A first query over the pages finds
 * that page; the timed part queries it alone and hands its rows to the grid's model.
 */
#include "pages.h"

#include "data/clock.h"
#include "data/database.h"
#include "journal/pagequery.h"
#include "journal/pages.h"
#include "ui/journal/pagegridmodel.h"

#include <QElapsedTimer>

namespace kelvara::bench {

namespace {

std::array<bool, 6> onlyPage(int number) {
    // Indexed by page number, so element 0 stays false and number must be 1 to 5.
    std::array<bool, 6> wanted{};
    wanted[std::size_t(number)] = true;
    return wanted;
}

int largestPage(data::Database& db) {
    const journal::PageRows rows =
        journal::queryPages(db, {false, true, true, true, true, true}, {}, data::Clock::today());
    // A tie keeps the lower number, and pages that are all empty give page 1.
    int largest = 1;
    for (int p = 2; p <= journal::pageCount; ++p)
        if (rows[std::size_t(p)].size() > rows[std::size_t(largest)].size())
            largest = p;
    return largest;
}

} // namespace

double rebuildLargestPage(data::Database& db) {
    const int number = largestPage(db);
    ui::PageGridModel model(number);
    QElapsedTimer timer;
    timer.start();
    journal::PageRows rows = journal::queryPages(db, onlyPage(number), {}, data::Clock::today());
    model.assign(std::move(rows[std::size_t(number)]));
    return timer.nsecsElapsed() / 1e6;
}

} // namespace kelvara::bench
