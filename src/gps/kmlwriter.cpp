/*
 * Turns a table of named positions into a KML file, one placemark a row. writeKml opens a scratch
 * table, has kmlLines build all the lines in memory, stores them as rows and lets writeLines
 * produce the file. The width of the scratch column serves twice: first to decide whether a photo
 * link fits, then to refuse any line that is too long. Texts from the rows go through element,
 * which escapes them.
 */
#include "gps/kmlwriter.h"

#include "data/database.h"
#include "data/textfile.h"
#include "gps/photolink.h"
#include "journal/huntphoto.h"
#include "journal/keptposition.h"
#include "store/storeerror.h"
#include "store/table.h"

namespace kelvara::gps {

namespace {

// Markup characters become entity references; ">" as well, since "]]>" may not stand in text.
// Control characters other than tab become blanks: XML has no place for most of them, and a line
// feed or carriage return would break the file's one-line elements.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

// The tag and the text go into one arg call, which fills the places in a single pass, so a percent
// sign and digit inside a name stay as they are.
QString element(const char* tag, const QString& text) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), escaped(text));
}

// The description, with the row's photo as an HTML picture when it has one and the line fits.
QString description(const store::Table& row, const QString& picturesFolder, int lineWidth) {
    const QString plain = element("description", row.text("descr"));
    // A table without the picfile column, such as the one kmlLocations builds, takes the plain
    // form here.
    if (picturesFolder.isEmpty() || row.fieldIndex("picfile") < 0)
        return plain;
    const QString link = photoLink(picturesFolder, row.text("picfile"));
    if (link.isEmpty())
        return plain;
    // The link is escaped here for the HTML attribute and again by element for the XML, so an
    // ampersand in it is escaped twice in the file.
    const QString html = row.text("descr") + QStringLiteral("<br/><img src=\"") +
                         link.toHtmlEscaped() + QStringLiteral("\" width=\"400\"/>");
    const QString withPhoto = element("description", html);
    // An overlong photo line gives way to the plain one here; otherwise writeKml would throw for
    // it and the whole export would fail.
    return withPhoto.size() <= lineWidth ? withPhoto : plain;
}

void appendPlacemark(QStringList& lines, const store::Table& row, const QString& picturesFolder,
                     int lineWidth) {
    lines << QStringLiteral("<Placemark>") << element("name", row.text("name"))
          << description(row, picturesFolder, lineWidth) << QStringLiteral("<Point>")
          << element("coordinates", row.text("gps")) << QStringLiteral("</Point>")
          << QStringLiteral("</Placemark>");
}

void closeTextfile(data::Database& db) {
    db.close(QStringLiteral("textfile"));
}

} // namespace

QString kmlFolderName(int action) {
    switch (action) {
    case kmlaction::locations:
        return QStringLiteral("Locations");
    case kmlaction::kills:
        return QStringLiteral("Kills");
    case kmlaction::sightings:
        return QStringLiteral("Sightings");
    default:
        return QStringLiteral("Unknown");
    }
}

QStringList kmlLines(store::Table& cursor, int action, const QString& picturesFolder,
                     int lineWidth) {
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                      QStringLiteral("<kml xmlns=\"http://earth.google.com/kml/2.0\">"),
                      QStringLiteral("<Folder id=\"layer 0\">"),
                      element("name", kmlFolderName(action)), QStringLiteral("<open>1</open>")};
    {
        // Has to exist before goTop moves the cursor, since it holds the position to go back to.
        const journal::KeptPosition kept(cursor);
        for (cursor.goTop(); !cursor.eof(); cursor.skip())
            appendPlacemark(lines, cursor, picturesFolder, lineWidth);
    }
    lines << QStringLiteral("</Folder>") << QStringLiteral("</kml>");
    return lines;
}

void writeKml(data::Database& db, store::Table& cursor, int action, const QString& path) {
    store::Table& textfile = data::openTextfile(db);
    try {
        const int width = textfile.fields().at(0).length;
        const QStringList lines = kmlLines(cursor, action, journal::picturesDir(db.home()), width);
        for (const QString& line : lines) {
            // Tested before the append, so no line wider than the column goes into the table. As
            // writeLines runs only after the loop, a refused line leaves the file at path
            // untouched.
            if (line.size() > width)
                throw store::StoreError(
                    QStringLiteral("A line of the KML file is longer than %1 characters: %2")
                        .arg(width)
                        .arg(line.left(60)));
            textfile.append({line});
        }
        data::writeLines(textfile, path);
    } catch (...) {
        // The scratch table is closed on failure too, and the same exception then goes on to the
        // caller.
        closeTextfile(db);
        throw;
    }
    closeTextfile(db);
}

} // namespace kelvara::gps
