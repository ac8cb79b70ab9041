#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kelvara::reports {

// One waypoint of a GPX file; empty texts and an invalid time are left out of the file.
struct GpxWaypoint {
    double latitude = 0;
    double longitude = 0;
    QString name;
    QString description;
    QString type;
    QDateTime time;
};

// A GPX 1.1 document in UTF-8 holding the waypoints in the order given, coordinates with six
// decimals and times in UTC.
QByteArray gpxDocument(const QList<GpxWaypoint>& waypoints);

} // namespace kelvara::reports
