#pragma once

#include "print/pagemodel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvara::print {

// A condition on the current row or the report's values: "name" holds when the value is not
// empty (nor 0, nor false); "!name" when it is; "name=text" when the value printed equals text;
// "name!=text" when it does not. An empty condition always holds.
struct Condition {
    QString name;
    QString value;
    enum Test { Always, Filled, Empty, Equals, Differs };
    Test test = Always;
};

// One element of a band, in points from the band's top-left corner (x from the left margin).
// Texts are templates: "{column}" or "{variable}" stand for a value, "[...]" prints only when every
// value inside it is filled (see printedtext.h).
struct Element {
    enum Kind { Text, Line, Box, Picture };
    Kind kind = Text;
    qreal x = 0;
    qreal y = 0;
    qreal width = 0;      // a negative width reaches to the right margin
    qreal height = 0;     // texts: 0 means one line of the font
    QString text;         // Text: its template; Picture: the file name template
    QString emptyPicture; // Picture: the file printed when the name is empty
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    bool grow = false; // Text: wraps at its width and grows the band; lines end at CR or LF
    qreal pen = 0.5;
    Condition when;
    // Text: the row columns a spreadsheet export of the report shows in its place, each in a
    // column of its own under its name (csv="temp_f wind_mph"), so the values stay numbers.
    QStringList csvColumns;
};

// A horizontal strip of the report, printed as a whole; a growing text makes it taller and moves
// the elements below it down.
struct Band {
    qreal height = 0;
    Condition when;
    QList<Element> elements;
};

// Rows with the same value in a column, with a header before and a footer after them.
struct Group {
    QString column;
    // A value naming when each group starts on a new page: "true", or a report value
    // ("mejectgroup").
    QString newPage;
    std::optional<Band> header;
    std::optional<Band> footer;
};

// A report layout: the paper's margins, the page header and footer printed on every page, the
// title band printed once before the first row, the groups (outermost first), the detail bands
// printed for each row (each band whose condition holds, in order) and the summary after the last
// row.
struct Layout {
    QString name;
    qreal margin = 36; // all four sides, points
    std::optional<Band> title;
    std::optional<Band> pageHeader;
    std::optional<Band> pageFooter;
    QList<Group> groups;
    QList<Band> details;
    std::optional<Band> summary;
};

} // namespace kelvara::print
