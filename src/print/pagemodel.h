#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace kelvara::print {

// The face a text is printed in: one of the three metric-compatible families, a whole size in
// points, bold or italic.
struct FontSpec {
    enum Family { Sans, Serif, Mono };
    Family family = Sans;
    int size = 9;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontSpec&) const = default;
};

// One thing on a page, positioned in points from the paper's top-left corner.
struct PageItem {
    enum Kind { Text, Line, Box, Picture };
    Kind kind = Text;
    // Text: the baseline's start point is (rect.left, baseline); rect is the text's box.
    // Line: from rect.topLeft to rect.bottomRight. Box and picture: the rectangle.
    QRectF rect;
    qreal baseline = 0;
    QString text;    // the text, or the picture's file (a resource path or an absolute path)
    FontSpec font;   // Text only
    qreal pen = 0.5; // Line and Box: the pen width in points
    QImage image;    // Picture: one the report holds itself, painted in place of the file
};

struct Page {
    QList<PageItem> items;

    // The texts of the page in the order they were placed, for tests and searching.
    QStringList texts() const;
};

// A laid-out report: pages of a fixed paper size in points.
struct PageModel {
    QSizeF paper;
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
};

} // namespace kelvara::print
