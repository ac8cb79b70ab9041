/*
 * Reads GPS points from GPX data in one forward pass over the XML. The root is checked first, then
 * the loop takes point elements at whatever depth they stand, so route and track points need no
 * handling of their parents. Each point is read through to its end tag, which leaves the reader
 * ready for the next. A failure throws GpxError and no partial list is returned.
 */
#include "gps/gpxreader.h"

#include "store/codepage.h"

#include <QXmlStreamReader>

namespace kelvara::gps {

namespace {

const QStringList gpxNamespaces{QStringLiteral("http://www.topografix.com/GPX/1/0"),
                                QStringLiteral("http://www.topografix.com/GPX/1/1")};

QString kindOf(QStringView element) {
    if (element == u"rtept")
        return QStringLiteral("Route point");
    if (element == u"trkpt")
        return QStringLiteral("Track point");
    return QStringLiteral("Waypoint");
}

// A missing attribute reads as empty text, which is no number, and throws. The limits themselves
// are allowed: latitude 90 passes, 90.1 does not.
double coordinate(const QXmlStreamReader& xml, const char* attribute, const char* word,
                  double limit) {
    bool ok = false;
    const double value = xml.attributes().value(QLatin1String(attribute)).toDouble(&ok);
    if (!ok || value < -limit || value > limit)
        throw GpxError(QStringLiteral("Line %1 of the file holds a %2 that is not a number from "
                                      "-%3 to %3.")
                           .arg(xml.lineNumber())
                           .arg(QLatin1String(word))
                           .arg(limit));
    return value;
}

GpxError notXml(const QXmlStreamReader& xml) {
    return GpxError(QStringLiteral("The file is not well-formed XML (line %1: %2).")
                        .arg(xml.lineNumber())
                        .arg(xml.errorString()));
}

// The encoding is only tried, its bytes are not used. The message quotes at most 60 characters of
// the text.
void checkText(const QString& text, const QXmlStreamReader& xml) {
    if (!store::CodePage::windows1252().encode(text))
        throw GpxError(QStringLiteral("Line %1 of the file holds text with characters that "
                                      "Kelvara cannot store: %2")
                           .arg(xml.lineNumber())
                           .arg(text.left(60)));
}

// Reads one point element up to its end tag: its coordinates, name and description.
GpxPoint readPoint(QXmlStreamReader& xml, int number) {
    GpxPoint point;
    // The kind and the coordinates must be taken before the children are read, since the reader
    // then leaves the start tag that holds them.
    const QString kind = kindOf(xml.name());
    point.latitude = coordinate(xml, "lat", "latitude", 90);
    point.longitude = coordinate(xml, "lon", "longitude", 180);
    // Other children are skipped whole, so a name nested inside one is not mistaken for the
    // point's. Markup inside a name or description is dropped and its text kept.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"name")
            point.name = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (xml.name() == u"desc")
            point.description = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    checkText(point.name, xml);
    checkText(point.description, xml);
    // A name of blanks alone is empty after trimming and gets the made-up one too.
    if (point.name.isEmpty())
        point.name = QStringLiteral("%1 %2").arg(kind).arg(number);
    return point;
}

bool isPoint(QStringView name, bool routesAndTracks) {
    return name == u"wpt" || (routesAndTracks && (name == u"rtept" || name == u"trkpt"));
}

void readRoot(QXmlStreamReader& xml) {
    const bool started = xml.readNextStartElement();
    // Tested first, so that broken XML is reported as such and not as a file of another kind.
    if (xml.hasError())
        throw notXml(xml);
    if (!started || xml.name() != u"gpx" || !gpxNamespaces.contains(xml.namespaceUri().toString()))
        throw GpxError(QStringLiteral("The file is not a GPS exchange (GPX) file."));
}

} // namespace

QList<GpxPoint> readGpx(const QByteArray& data, bool routesAndTracks) {
    QXmlStreamReader xml(data);
    readRoot(xml);
    QList<GpxPoint> points;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || !isPoint(xml.name(), routesAndTracks))
            continue;
        // Exactly maxGpxPoints points pass; the next one throws before it is read.
        if (points.size() == maxGpxPoints)
            throw GpxError(QStringLiteral("The file holds more than %L1 points; Kelvara imports "
                                          "at most %L1 at a time.")
                               .arg(maxGpxPoints));
        // The number counts all points taken so far, named or not: a nameless route point after
        // two waypoints becomes "Route point 3".
        points.append(readPoint(xml, points.size() + 1));
    }
    // Malformed XML also ends the loop, even from inside a point, so the error has to be asked for
    // here.
    if (xml.hasError())
        throw notXml(xml);
    return points;
}

} // namespace kelvara::gps
