/*
 * Turns waypoints into a GPX document in memory: gpxDocument opens the root element, passes each
 * point to writeWaypoint and closes the document, while small helpers settle number format,
 * longitude range and empty texts.
 */
#include "reports/gpxwriter.h"

#include <QXmlStreamWriter>

namespace kelvara::reports {

namespace {

QString coordinate(double value) {
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as -0.000000.
    return QString::number(value + 0.0, 'f', 6);
}

// GPX keeps longitudes below 180; the same meridian is -180.
double longitude(double value) {
    // A value of 190 becomes -170, while 179.5 stays as it is.
    return value >= 180 ? value - 360 : value;
}

void writeText(QXmlStreamWriter& xml, const char* tag, const QString& text) {
    if (!text.isEmpty())
        xml.writeTextElement(QLatin1String(tag), text);
}

// Elements of a waypoint stand in the order the GPX schema fixes: time, name, desc, type.
void writeWaypoint(QXmlStreamWriter& xml, const GpxWaypoint& point) {
    xml.writeStartElement(QStringLiteral("wpt"));
    xml.writeAttribute(QStringLiteral("lat"), coordinate(point.latitude));
    xml.writeAttribute(QStringLiteral("lon"), coordinate(longitude(point.longitude)));
    if (point.time.isValid())
        xml.writeTextElement(QStringLiteral("time"),
                             point.time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    writeText(xml, "name", point.name);
    writeText(xml, "desc", point.description);
    writeText(xml, "type", point.type);
    xml.writeEndElement();
}

} // namespace

QByteArray gpxDocument(const QList<GpxWaypoint>& waypoints) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gpx"));
    // Called while the gpx start tag is still open, so the namespace is declared on the root and
    // the wpt elements inside inherit it.
    xml.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Kelvara"));
    for (const GpxWaypoint& point : waypoints)
        writeWaypoint(xml, point);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace kelvara::reports
