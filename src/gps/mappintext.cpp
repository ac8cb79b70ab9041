/*
 * Words the map's messages: the record line of a pin, the refusal of a place as a fix and the
 * question before a move, with fixes written by fixText so that they read alike.
 */
#include "gps/mappintext.h"

#include <QStringList>
#include <cmath>

namespace kelvara::gps {

QString fixText(const GeoPoint& fix) {
    // Adding 0.0 turns -0 into 0, so such a latitude reads 0.000000 without a minus sign.
    return QStringLiteral("%1, %2").arg(QString::number(fix.latitude + 0.0, 'f', 6),
                                        QString::number(fix.longitude + 0.0, 'f', 6));
}

QString pinRecordText(const MapPin& pin) {
    const QString fix = fixText(pin.fix);
    if (pin.kind == MapPinKind::Location) {
        const QString group =
            pin.group.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(pin.group);
        // One arg call fills the three places together, so a percent sign and digit in a name are
        // not taken for a place.
        return QStringLiteral("Location: %1%2 at %3").arg(pin.name, group, fix);
    }
    QStringList parts{pin.name};
    if (pin.date.isValid())
        parts << pin.date.toString(QStringLiteral("MM/dd/yyyy"));
    if (!pin.game.isEmpty())
        parts << pin.game;
    // The L writes the number by the default locale, so 1200 reads "qty 1,200" under US English
    // settings.
    parts << QStringLiteral("qty %L1").arg(pin.qty);
    const QString kind =
        pin.kind == MapPinKind::Kill ? QStringLiteral("Kill") : QStringLiteral("Sighting");
    return QStringLiteral("%1: %2 at %3").arg(kind, parts.join(QStringLiteral(", ")), fix);
}

QString fixRefusal(const GeoPoint& fix) {
    if (std::abs(fix.latitude) > mercatorMaxLatitude || std::abs(fix.longitude) > 180)
        return QStringLiteral("That place lies off the map; the fix was not changed.");
    // Besides 0, 0 this catches places such as 45, -45; mapPins would give a location stored there
    // no pin.
    if (fix.latitude + fix.longitude == 0)
        return QStringLiteral("At %1 the N and W add up to 0, which the journal reads as no fix; "
                              "the fix was not changed.")
            .arg(fixText(fix));
    return {};
}

QString moveQuestion(const MapPin& location, const GeoPoint& to) {
    const QString group =
        location.group.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(location.group);
    return QStringLiteral("Set the fix of %1%2 to %3?\n\nIts fix now is %4. West and south are "
                          "negative.")
        .arg(location.name, group, fixText(to), fixText(location.fix));
}

} // namespace kelvara::gps
