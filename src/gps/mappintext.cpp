#include "gps/mappintext.h"

#include <QStringList>

namespace kelvara::gps {

QString fixText(const GeoPoint& fix) {
    return QStringLiteral("%1, %2").arg(QString::number(fix.latitude + 0.0, 'f', 6),
                                        QString::number(fix.longitude + 0.0, 'f', 6));
}

QString pinRecordText(const MapPin& pin) {
    const QString fix = fixText(pin.fix);
    if (pin.kind == MapPinKind::Location) {
        const QString group =
            pin.group.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(pin.group);
        return QStringLiteral("Location: %1%2 at %3").arg(pin.name, group, fix);
    }
    QStringList parts{pin.name};
    if (pin.date.isValid())
        parts << pin.date.toString(QStringLiteral("MM/dd/yyyy"));
    if (!pin.game.isEmpty())
        parts << pin.game;
    parts << QStringLiteral("qty %L1").arg(pin.qty);
    const QString kind =
        pin.kind == MapPinKind::Kill ? QStringLiteral("Kill") : QStringLiteral("Sighting");
    return QStringLiteral("%1: %2 at %3").arg(kind, parts.join(QStringLiteral(", ")), fix);
}

} // namespace kelvara::gps
