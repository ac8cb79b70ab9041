#pragma once

namespace kelvara::journal {

// How the season dates limit the Kills, Sightings and Completed pages. The pref table stores it
// as the number given here (field seadate).
enum class SeasonMode { PreviousDays = 1, FromDate = 2, BetweenDates = 3, AllHunts = 4 };

// The number the pref table stores for the mode.
constexpr int storedNumber(SeasonMode mode) {
    return static_cast<int>(mode);
}

// The mode a stored number stands for; a number that is none limits nothing, as AllHunts.
constexpr SeasonMode seasonModeOf(int number) {
    if (number < storedNumber(SeasonMode::PreviousDays) ||
        number > storedNumber(SeasonMode::AllHunts))
        return SeasonMode::AllHunts;
    return static_cast<SeasonMode>(number);
}

} // namespace kelvara::journal
