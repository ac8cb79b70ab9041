#pragma once

#include <QDate>
#include <QString>

namespace kelvara::journal {

// One line of sun and moon for a hunt at a place with a fix on a day: sunrise, sunset, the
// shooting light half an hour before sunrise and after sunset, in the computer's time zone (named
// after them: a hunt far from home is planned in the home's zone), and the moon at noon, e.g.
// "Sunrise 07:17  Sunset 17:01  Shooting light 06:47 - 17:31 CST  Moon: Waxing Crescent, 9% lit".
// Polar day and night read "no sunrise" and "no sunset".
QString sunMoonLine(double latitude, double longitude, const QDate& localDay);

} // namespace kelvara::journal
