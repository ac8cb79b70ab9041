#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

namespace kelvara::gps {

// A point read from a GPS file.
struct GpxPoint {
    QString name;
    QString description;
    double latitude = 0;
    double longitude = 0;
};

// A GPS file that cannot be imported; the message says why, for the user.
class GpxError : public std::runtime_error {
public:
    explicit GpxError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The most points one import takes.
constexpr int maxGpxPoints = 10000;

// The waypoints of a GPX 1.0 or 1.1 document, and with routesAndTracks also its route and track
// points, in file order. A point without a name is named after its kind and number ("Track point
// 12"). Throws GpxError when the data is not XML, not GPX, holds a coordinate out of range, more
// than maxGpxPoints points, or a name or description with a character that Windows-1252 cannot
// hold.
QList<GpxPoint> readGpx(const QByteArray& data, bool routesAndTracks);

} // namespace kelvara::gps
