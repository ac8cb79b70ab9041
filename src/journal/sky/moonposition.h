#pragma once

namespace kelvara::journal {

// Where the moon stands seen from the earth's centre: right ascension and declination of the
// mean equinox of date, and its equatorial horizontal parallax, all in degrees.
struct MoonPosition {
    double rightAscension;
    double declination;
    double parallax;
};

// The main periodic terms of the moon's longitude, latitude and distance (every term above
// 0.002 degrees), without nutation: within about 0.01 degrees, a couple of seconds of the
// moon's rising. julianDayTt is in terrestrial time.
MoonPosition moonPosition(double julianDayTt);

} // namespace kelvara::journal
