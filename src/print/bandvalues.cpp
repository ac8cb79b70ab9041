/*
 * Finds the values a band prints and tests by their names, and finds where groups break. Both
 * fill() and holds() go through valueOf(), which tries the page numbers, then the aggregates, then
 * a column of the scope's row and last the report's values. A BandValues holds references to its
 * rows, values and scope, so all three must outlive it.
 */
#include "print/bandvalues.h"

#include <QDate>
#include <algorithm>

namespace kelvara::print {

// Needs row >= 1, as it reads the row before. Values are compared as printed, so two that print
// alike do not break a group. With groups on region and city, a row that changes only the city
// gives 1.
int firstChangedGroup(const Layout& layout, const ReportRows& rows, int row) {
    for (int g = 0; g < int(layout.groups.size()); ++g) {
        const int column = rows.column(layout.groups[g].column);
        if (printedValue(rows.value(row, column)) != printedValue(rows.value(row - 1, column)))
            return g;
    }
    return int(layout.groups.size());
}

// Numbers are tested by value, because a zero printed as text would not be blank; any other type
// is filled when its printed text holds more than blanks.
bool isFilled(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong)
        return value.toDouble() != 0;
    return !printedValue(value).trimmed().isEmpty();
}

bool BandValues::holds(const Condition& condition) const {
    if (condition.test == Condition::Always)
        return true;
    bool found = true;
    // The found flag is not looked at here: an unknown name is tested as an invalid QVariant.
    const QVariant value = valueOf(condition.name, found);
    switch (condition.test) {
    case Condition::Filled:
        return isFilled(value);
    case Condition::Empty:
        return !isFilled(value);
    case Condition::Equals:
        return printedValue(value) == condition.value;
    case Condition::Differs:
        return printedValue(value) != condition.value;
    case Condition::Always:
        break;
    }
    return true;
}

QString BandValues::fill(const QString& text) const {
    return fillTemplate(text,
                        [this](const QString& name, bool& found) { return valueOf(name, found); });
}

QVariant BandValues::valueOf(const QString& name, bool& found) const {
    found = true;
    if (name == QLatin1String("page"))
        return scope_.page;
    // A condition tested while the count is 0 sees the pending mark, not a number.
    if (name == QLatin1String("pages"))
        return scope_.pages > 0 ? QVariant(scope_.pages) : QVariant(pagesPending);
    if (name.endsWith(QLatin1Char(')')))
        return aggregate(name, found);
    const int column = rows_.column(name);
    // A column hides a report value of the same name.
    if (column >= 0)
        return rows_.value(scope_.row, column);
    const auto value = values_.constFind(name);
    if (value != values_.constEnd())
        return *value;
    found = false;
    return {};
}

QVariant BandValues::aggregate(const QString& name, bool& found) const {
    const qsizetype open = name.indexOf(QLatin1Char('('));
    const QString function = name.left(open);
    // Drops the function name and both parentheses: for "sum(amount)" open is 3, so 11 - 3 - 2 = 6
    // characters are taken from position 4.
    const QString argument = name.mid(open + 1, name.size() - open - 2).trimmed();
    const Range& range = scope_.range;
    if (function == QLatin1String("count")) {
        if (argument.isEmpty())
            return std::max(0, range.last - range.first + 1);
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        const int column = rows_.column(argument.left(eq));
        const QString wanted = argument.mid(eq + 1);
        int count = 0;
        for (int row = range.first; row <= range.last; ++row)
            if (printedValue(rows_.value(row, column)) == wanted)
                ++count;
        return count;
    }
    if (function == QLatin1String("days"))
        return daysBetween(argument, found);
    if (function == QLatin1String("sum")) {
        const int column = rows_.column(argument);
        double sum = 0;
        for (int row = range.first; row <= range.last; ++row)
            sum += rows_.value(row, column).toDouble();
        return sum;
    }
    found = false;
    return {};
}

// Empty unless both values are dates.
QVariant BandValues::daysBetween(const QString& argument, bool& found) const {
    const QStringList names = argument.split(QLatin1Char(','));
    if (names.size() != 2) {
        found = false;
        return {};
    }
    const QDate first = valueOf(names[0].trimmed(), found).toDate();
    const QDate last = valueOf(names[1].trimmed(), found).toDate();
    if (!first.isValid() || !last.isValid())
        return QString();
    // The first day counts too: 1 March to 3 March is 2 days apart and gives 3.
    return int(first.daysTo(last) + 1);
}

} // namespace kelvara::print
