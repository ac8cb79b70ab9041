#pragma once

#include <array>
#include <cstddef>

namespace kelvara::ui {

// The hunt check's two result pages, each with its own work table and game list.
enum class ResultsPage { Kills, Sightings };

constexpr std::array<ResultsPage, 2> resultsPages{ResultsPage::Kills, ResultsPage::Sightings};

// The page's place in the arrays kept per result page.
constexpr std::size_t slotOf(ResultsPage page) {
    return static_cast<std::size_t>(page);
}

} // namespace kelvara::ui
