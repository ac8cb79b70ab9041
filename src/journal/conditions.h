#pragma once

#include <QString>

#include <optional>

namespace kelvara::journal {

// The weather and scent of one hunt, kill or sighting, kept in the conditions table under the
// record's huntkey. Values are stored in one unit system (degrees Fahrenheit, miles per hour,
// inches of mercury); an empty value means "not recorded", never 0.
struct Conditions {
    std::optional<double> temp;      // degrees Fahrenheit
    QString windfrom;                // "", or one of the 16 points N, NNE, ... NNW
    std::optional<double> windspeed; // miles per hour
    std::optional<double> gusts;     // miles per hour
    std::optional<double> pressure;  // inches of mercury
    QString ptrend;                  // "", "R" rising, "S" steady, "F" falling
    QString sky;                     // "", Clear, Partly cloudy, Overcast, Fog, Rain, Snow, ...
    QString precip;
    std::optional<int> humidity; // percent
    QString scent;
    QString notes;

    bool isEmpty() const {
        return !temp && windfrom.isEmpty() && !windspeed && !gusts && !pressure &&
               ptrend.isEmpty() && sky.isEmpty() && precip.isEmpty() && !humidity &&
               scent.isEmpty() && notes.isEmpty();
    }
    bool operator==(const Conditions&) const = default;
};

} // namespace kelvara::journal
