#pragma once

#include <QDateTime>
#include <QString>

namespace kelvara::journal {

// The moon as a hunter reads it off a calendar: the lit fraction of its disc (0 to 1) and the
// name of its phase ("New Moon", "Waxing Crescent", "First Quarter", "Waxing Gibbous",
// "Full Moon", "Waning Gibbous", "Last Quarter", "Waning Crescent").
struct MoonPhase {
    double illumination;
    QString name;
};

// The mean lunation with the main periodic terms of the moon's and the sun's orbits: the lit
// fraction within about one per cent.
MoonPhase moonPhase(const QDateTime& moment);

} // namespace kelvara::journal
