#include "print/reportcsv.h"

#include "print/bandvalues.h"
#include "print/layout.h"
#include "print/reportrows.h"
#include "store/csvtext.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace kelvara::print {

namespace {

// A column printed in a detail band, where, and the label printed before it ("Location: ").
struct Printed {
    QString name;
    qreal x;
    QString label;
};

// The label a text starts with: "Location" for "Location: {location}"; empty when there is none.
QString labelOf(const QString& text) {
    const QString before = text.left(text.indexOf(QLatin1Char('{'))).trimmed();
    return before.endsWith(QLatin1Char(':')) ? before.chopped(1).trimmed() : QString();
}

// Adds the row columns an element names; the element's position counts for its caption only when
// it prints one column alone.
// A text with csv columns names those instead of its own.
QStringList namedColumns(const Element& e, const ReportRows& rows) {
    static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)\\}"));
    QStringList named;
    if (!e.csvColumns.isEmpty()) {
        for (const QString& name : e.csvColumns)
            if (rows.column(name) >= 0)
                named.append(name);
        return named;
    }
    for (auto it = placeholder.globalMatch(e.text); it.hasNext();) {
        const QString name = it.next().captured(1).toLower();
        if (rows.column(name) >= 0)
            named.append(name);
    }
    return named;
}

void addNamed(const Element& e, const ReportRows& rows, QList<Printed>& printed) {
    const QStringList named = namedColumns(e, rows);
    const QString label = e.csvColumns.isEmpty() ? labelOf(e.text) : QString();
    for (const QString& name : named) {
        const bool known = std::any_of(printed.begin(), printed.end(),
                                       [&](const Printed& p) { return p.name == name; });
        if (!known)
            printed.append(
                {name, named.size() == 1 ? e.x : -1, name == named.first() ? label : ""});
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
            out.append({group.column.toLower(), -1, {}});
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
    return column.label.isEmpty() ? column.name : column.label;
}

QString cellText(const QVariant& value) {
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

namespace {

// One row per record under the columns it prints; for layouts without column headings.
QByteArray columnsCsv(const Layout& layout, const ReportRows& rows) {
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
            cells.append(cellText(rows.value(row, column)));
        store::appendCsvLine(out, cells);
    }
    return out;
}

// A column heading the page header prints: the texts below its first rule.
struct Heading {
    QString text;
    qreal x;
};

QList<Heading> headingsOf(const Layout& layout, const ReportRows& rows,
                          const ReportValues& values) {
    QList<Heading> out;
    if (!layout.pageHeader)
        return out;
    qreal rule = -1;
    for (const Element& e : layout.pageHeader->elements)
        if (e.kind == Element::Line && (rule < 0 || e.y < rule))
            rule = e.y;
    if (rule < 0)
        return out;
    const Scope scope;
    const BandValues fill(rows, values, scope);
    for (const Element& e : layout.pageHeader->elements)
        if (e.kind == Element::Text && e.y > rule)
            out.append({fill.fill(e.text), e.x});
    std::stable_sort(out.begin(), out.end(),
                     [](const Heading& a, const Heading& b) { return a.x < b.x; });
    return out;
}

// A layout with column headings as CSV: one row per printed line (group headers, details, group
// footers, the summary) with each text under the heading it prints below. Texts a band prints
// below its first line (a sun and moon line, say) get columns of their own after the headings.
class LinesCsv {
public:
    LinesCsv(const Layout& layout, const ReportRows& rows, const ReportValues& values,
             QList<Heading> headings)
        : layout_(layout), rows_(rows), values_(values), headings_(std::move(headings)) {
        for (const Group& group : layout.groups) {
            addExtras(group.header);
            addExtras(group.footer);
        }
        for (const Band& band : layout.details)
            addExtras(band);
        addExtras(layout.summary);
    }

    QByteArray run() {
        QStringList header;
        for (const Heading& h : headings_)
            header.append(h.text);
        for (const Extra& extra : extras_)
            header.append(extra.heading);
        store::appendCsvLine(out_, header);
        const int count = rows_.count();
        const int groups = int(layout_.groups.size());
        std::vector<int> opened(std::size_t(groups), 0);
        for (int row = 0; row < count; ++row) {
            const int changed = row == 0 ? 0 : firstChangedGroup(layout_, rows_, row);
            if (row > 0)
                closeGroups(changed, row - 1, opened);
            for (int g = changed; g < groups; ++g) {
                opened[std::size_t(g)] = row;
                line(layout_.groups[g].header, {row, {row, row}});
            }
            for (const Band& band : layout_.details)
                line(band, {row, {0, row}});
        }
        if (count > 0)
            closeGroups(0, count - 1, opened);
        line(layout_.summary, {count - 1, {0, count - 1}});
        return out_;
    }

private:
    // A column after the headings: a text printed below a band's first line, or one of the
    // csv columns of a text, which shows that row column's value alone.
    struct Extra {
        const Element* element;
        QString heading;
        QString column;
    };

    static qreal firstLine(const Band& band) {
        qreal first = -1;
        for (const Element& e : band.elements)
            if (e.kind == Element::Text && (first < 0 || e.y < first))
                first = e.y;
        return first;
    }

    // Texts more than half a line below the band's first text.
    static bool belowFirstLine(const Element& e, qreal first) { return e.y > first + 6; }

    void addExtras(const std::optional<Band>& band) {
        if (band)
            addExtras(*band);
    }
    void addExtras(const Band& band) {
        const qreal first = firstLine(band);
        for (const Element& e : band.elements) {
            if (e.kind != Element::Text)
                continue;
            if (!e.csvColumns.isEmpty()) {
                for (const QString& name : namedColumns(e, rows_))
                    extras_.append({&e, name, name});
                continue;
            }
            if (belowFirstLine(e, first)) {
                QList<Printed> named;
                addNamed(e, rows_, named);
                const QString label = labelOf(e.text);
                extras_.append({&e,
                                !label.isEmpty()   ? label
                                : !named.isEmpty() ? named.first().name
                                                   : QStringLiteral("Notes"),
                                {}});
            }
        }
    }

    void closeGroups(int outermost, int lastRow, const std::vector<int>& opened) {
        for (int g = int(layout_.groups.size()) - 1; g >= outermost; --g)
            line(layout_.groups[g].footer, {lastRow, {opened[std::size_t(g)], lastRow}});
    }

    void line(const std::optional<Band>& band, const Scope& scope) {
        if (band)
            line(*band, scope);
    }

    void line(const Band& band, const Scope& scope) {
        const BandValues values(rows_, values_, scope);
        if (!values.holds(band.when))
            return;
        QStringList cells(headings_.size() + extras_.size());
        const qreal first = firstLine(band);
        bool filled = false;
        for (const Element& e : band.elements) {
            if (e.kind != Element::Text || !values.holds(e.when))
                continue;
            if (!e.csvColumns.isEmpty()) {
                filled = fillColumns(e, values, cells) || filled;
                continue;
            }
            const QString text = csvText(e.text, values).trimmed();
            if (text.isEmpty())
                continue;
            const qsizetype cell = cellOf(e, first);
            if (cell < 0)
                continue;
            cells[cell] = cells[cell].isEmpty() ? text : cells[cell] + QLatin1Char(' ') + text;
            filled = true;
        }
        if (filled)
            store::appendCsvLine(out_, cells);
    }

    // The cells of a text's csv columns; true when any holds something.
    bool fillColumns(const Element& e, const BandValues& values, QStringList& cells) const {
        bool any = false;
        for (qsizetype i = 0; i < extras_.size(); ++i) {
            if (extras_[i].element != &e)
                continue;
            bool found = false;
            const QString cell = cellText(values.valueOf(extras_[i].column, found)).trimmed();
            cells[headings_.size() + i] = cell;
            any = any || !cell.isEmpty();
        }
        return any;
    }

    // The heading a text prints under: the last one that starts at or left of it.
    qsizetype cellOf(const Element& e, qreal first) const {
        if (belowFirstLine(e, first)) {
            for (qsizetype i = 0; i < extras_.size(); ++i)
                if (extras_[i].element == &e)
                    return headings_.size() + i;
            return -1;
        }
        qsizetype cell = 0;
        for (qsizetype i = 0; i < headings_.size(); ++i)
            if (headings_[i].x <= e.x + 1)
                cell = i;
        return cell;
    }

    // A text as printed, but with dates as YYYY-MM-DD like every date of a CSV.
    static QString csvText(const QString& text, const BandValues& values) {
        return fillTemplate(text, [&](const QString& name, bool& found) {
            const QVariant value = values.valueOf(name, found);
            if (value.typeId() == QMetaType::QDate)
                return QVariant(value.toDate().toString(Qt::ISODate));
            return value;
        });
    }

    const Layout& layout_;
    const ReportRows& rows_;
    const ReportValues& values_;
    QList<Heading> headings_;
    QList<Extra> extras_;
    QByteArray out_;
};

} // namespace

QByteArray reportCsv(const Layout& layout, const ReportRows& rows, const ReportValues& values) {
    QList<Heading> headings = headingsOf(layout, rows, values);
    if (headings.isEmpty())
        return columnsCsv(layout, rows);
    return LinesCsv(layout, rows, values, std::move(headings)).run();
}

} // namespace kelvara::print
