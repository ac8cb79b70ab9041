#pragma once

#include <QDate>
#include <QString>

namespace kelvara::journal {

// The sun and moon for a hunt at a place with a fix on a day, in two lines, in the computer's
// time zone (a hunt far from home is planned in the home's zone). The first: sunrise, sunset,
// the shooting light half an hour before sunrise and after sunset, named after them by the
// zone, and the moon at noon; the second: moonrise, moonset and the day's solunar periods, e.g.
// "Sunrise 07:17  Sunset 17:01  Shooting light 06:47 - 17:31 CST  Moon: Waxing Crescent, 9% lit"
// "Moonrise 09:12  Moonset 19:40  Major 14:02 - 16:02  Minor 08:42 - 09:42, 19:10 - 20:10".
// Polar day and night read "no sunrise" and "no sunset", a day without a moonrise or moonset
// "no moonrise" or "no moonset"; the periods are those centred on the day.
QString sunMoonLine(double latitude, double longitude, const QDate& localDay);

} // namespace kelvara::journal
