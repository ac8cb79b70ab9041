#pragma once

namespace kelvara::journal {

// The main window's pages, numbered as the hunt statuses they show.
namespace page {
constexpr int planned = 1;
constexpr int active = 2;
constexpr int kills = 3;
constexpr int sightings = 4;
constexpr int completed = 5;
constexpr int count = 5;
} // namespace page

constexpr bool isPage(int number) {
    return number >= 1 && number <= page::count;
}
// Kills, Sightings and Completed are limited by the season dates.
constexpr bool hasSeasonCondition(int number) {
    return number >= page::kills && isPage(number);
}
// Every page but Completed lists only hunts whose game row exists.
constexpr bool joinsAnimals(int number) {
    return number != page::completed;
}

} // namespace kelvara::journal
