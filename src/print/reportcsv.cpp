#include "print/reportcsv.h"

#include "print/layout.h"
#include "print/reportrows.h"
#include "store/csvtext.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace kelvara::print {

namespace {

// A column printed in a detail band, and where.
struct Printed {
    QString name;
    qreal x;
};

// Adds the row columns an element names; the element's position counts for its caption only when
// it prints one column alone.
void addNamed(const Element& e, const ReportRows& rows, QList<Printed>& printed) {
    static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)\\}"));
    QStringList named;
    for (auto it = placeholder.globalMatch(e.text); it.hasNext();) {
        const QString name = it.next().captured(1).toLower();
        if (rows.column(name) >= 0)
            named.append(name);
    }
    for (const QString& name : named) {
        const bool known = std::any_of(printed.begin(), printed.end(),
                                       [&](const Printed& p) { return p.name == name; });
        if (!known)
            printed.append({name, named.size() == 1 ? e.x : -1});
    }
}

void addBand(const Band& band, const ReportRows& rows, QList<Printed>& printed) {
    QList<const Element*> texts;
    for (const Element& e : band.elements)
        if (e.kind == Element::Text)
            texts.append(&e);
    std::stable_sort(texts.begin(), texts.end(), [](const Element* a, const Element* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    for (const Element* e : texts)
        addNamed(*e, rows, printed);
}

QList<Printed> printed(const Layout& layout, const ReportRows& rows) {
    QList<Printed> out;
    for (const Group& group : layout.groups)
        if (rows.column(group.column) >= 0)
            out.append({group.column.toLower(), -1});
    for (const Band& band : layout.details)
        addBand(band, rows, out);
    return out;
}

// The plain caption the page header prints where the column's values start, each caption going
// to the first column found under it.
QString headingOf(const Layout& layout, const Printed& column, QStringList& used) {
    if (layout.pageHeader && column.x >= 0)
        for (const Element& e : layout.pageHeader->elements)
            if (e.kind == Element::Text && qAbs(e.x - column.x) < 1 && !e.text.contains('{') &&
                !used.contains(e.text)) {
                used.append(e.text);
                return e.text;
            }
    return column.name;
}

QString cellOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::Double:
        return QString::number(value.toDouble() + 0.0, 'g', 15);
    default:
        return value.toString();
    }
}

} // namespace

QStringList printedColumns(const Layout& layout, const ReportRows& rows) {
    QStringList names;
    for (const Printed& column : printed(layout, rows))
        names.append(column.name);
    return names;
}

QByteArray reportCsv(const Layout& layout, const ReportRows& rows) {
    QStringList headings;
    QStringList used;
    QList<int> columns;
    for (const Printed& column : printed(layout, rows)) {
        headings.append(headingOf(layout, column, used));
        columns.append(rows.column(column.name));
    }
    QByteArray out;
    store::appendCsvLine(out, headings);
    for (int row = 0; row < rows.count(); ++row) {
        QStringList cells;
        for (const int column : columns)
            cells.append(cellOf(rows.value(row, column)));
        store::appendCsvLine(out, cells);
    }
    return out;
}

} // namespace kelvara::print
