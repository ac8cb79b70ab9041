#pragma once

#include "journal/huntstatus.h"

namespace kelvara::journal {

// The main window's pages, one per hunt status and numbered as its stored number: 1 Planned,
// 2 Active, 3 Kills, 4 Sightings, 5 Completed.
constexpr int pageCount = huntStatusCount;

constexpr int pageOf(HuntStatus status) {
    return storedNumber(status);
}
constexpr bool isPage(int number) {
    return huntStatusOf(number).has_value();
}
// Kills, Sightings and Completed are limited by the season dates.
constexpr bool hasSeasonCondition(HuntStatus status) {
    return status >= HuntStatus::Kill;
}
// Every page but Completed lists only hunts whose game row exists.
constexpr bool joinsAnimals(HuntStatus status) {
    return status != HuntStatus::Completed;
}

} // namespace kelvara::journal
