#pragma once

#include <optional>

namespace kelvara::journal {

// A hunt's status. The hunts table stores it as the number given here (field status); the main
// window has one page per status, numbered the same way.
enum class HuntStatus { Planned = 1, Active = 2, Kill = 3, Sighting = 4, Completed = 5 };

constexpr int huntStatusCount = 5;

// The number the hunts table stores for the status.
constexpr int storedNumber(HuntStatus status) {
    return static_cast<int>(status);
}

// The status a stored number stands for; nullopt for a number that is none.
constexpr std::optional<HuntStatus> huntStatusOf(int number) {
    if (number < storedNumber(HuntStatus::Planned) || number > storedNumber(HuntStatus::Completed))
        return std::nullopt;
    return static_cast<HuntStatus>(number);
}

// The results of a hunt check: hunts with a game, a quantity and a fix.
constexpr bool isKillOrSighting(HuntStatus status) {
    return status == HuntStatus::Kill || status == HuntStatus::Sighting;
}

} // namespace kelvara::journal
