/*
 * Works out where the parts of a date text stand and what the keys do at a caret position. The
 * part order and year length fix the layout at construction, when the caret tables are built from
 * them; key lookups then go through rowFor. Text positions are computed from the same order and
 * lengths, so the tables must agree with them. stepDate stands apart and works on the date alone.
 */
#include "ui/widgets/dateparts.h"

namespace kelvara::ui {

namespace {

using Kind = PartMove::Kind;

PartMove select(DatePart part) {
    return {Kind::Select, part};
}
// The part means nothing when leaving, but equality compares it too, so both moves carry a fixed
// one.
const PartMove leaveBackward{Kind::LeaveBackward, DatePart::Month};
const PartMove leaveForward{Kind::LeaveForward, DatePart::Month};

std::array<DatePart, 3> orderOf(int datetype) {
    switch (datetype) {
    case 2:
        return {DatePart::Day, DatePart::Month, DatePart::Year};
    case 3:
        return {DatePart::Year, DatePart::Month, DatePart::Day};
    default:
        return {DatePart::Month, DatePart::Day, DatePart::Year};
    }
}

QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

DateParts::DateParts(int datetype, int yearLength)
    : datetype_(datetype), yearLength_(yearLength == 2 ? 2 : 4), order_(orderOf(datetype)) {
    buildRows();
}

// Adds up the parts before it, with one separator after each: in day/month/year the year starts at
// 3 + 3 = 6.
int DateParts::start(DatePart part) const {
    int pos = 0;
    for (DatePart each : order_) {
        if (each == part)
            return pos;
        pos += length(each) + 1;
    }
    return pos;
}

bool DateParts::isSeparator(int pos) const {
    return pos == length(order_[0]) || pos == length(order_[0]) + length(order_[1]) + 1;
}

std::optional<DatePart> DateParts::laterPartStartingAt(int pos) const {
    for (int i = 1; i < 3; ++i) {
        if (start(order_[i]) == pos)
            return order_[i];
    }
    return std::nullopt;
}

// The caret tables: each row holds from its position up to the next row's position.
void DateParts::buildRows() {
    const DatePart first = order_[0];
    const DatePart second = order_[1];
    const DatePart third = order_[2];
    if (datetype_ == 3) {
        // A two-digit year moves the later rows left by 2, so they start at 2, 3, 5 and 6 instead
        // of 4, 5, 7 and 8.
        const int shift = 4 - yearLength_;
        rows_ = {{{0, select(second), leaveBackward, first},
                  {4 - shift, select(second), select(first), first},
                  {5 - shift, select(third), select(first), second},
                  {7 - shift, select(third), select(second), second},
                  {8 - shift, leaveForward, select(second), third}}};
        rowCount_ = 5;
        return;
    }
    // The year comes last here, so its length moves no row. The unfilled fifth row starts at 0 and
    // would match any caret from 0 up, which is why rowFor must stop at rowCount_.
    rows_ = {{{0, select(second), leaveBackward, first},
              {2, select(second), select(first), first},
              {3, select(third), select(first), second},
              {6, leaveForward, select(second), third}}};
    rowCount_ = 4;
}

const DateParts::Row& DateParts::rowFor(int caret) const {
    // Rows are in ascending order, so the last match wins: caret 4 in a month-first text uses the
    // row from 3. A negative caret falls back to the first row.
    int found = 0;
    for (int i = 0; i < rowCount_; ++i) {
        if (caret >= rows_[i].from)
            found = i;
    }
    return rows_[found];
}

QString DateParts::format(QDate date) const {
    if (!date.isValid())
        return blankText();
    QString text;
    for (DatePart part : order_) {
        if (!text.isEmpty())
            text += QLatin1Char('/');
        switch (part) {
        case DatePart::Month:
            text += twoDigits(date.month());
            break;
        case DatePart::Day:
            text += twoDigits(date.day());
            break;
        case DatePart::Year:
            // Two digits drop the century, so 2024 shows as 24; DatePartEdit::yearOf puts a
            // century back when the text is read.
            text += yearLength_ == 2
                        ? twoDigits(date.year() % 100)
                        : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        }
    }
    return text;
}

QString DateParts::blankText() const {
    QString text(textLength(), QLatin1Char(' '));
    for (int pos = 0; pos < text.size(); ++pos) {
        if (isSeparator(pos))
            text[pos] = QLatin1Char('/');
    }
    return text;
}

QDate stepDate(QDate date, DatePart part, int delta) {
    QDate moved;
    switch (part) {
    case DatePart::Day:
        moved = date.addDays(delta);
        break;
    case DatePart::Month:
        moved = date.addMonths(delta);
        break;
    case DatePart::Year:
        // Counted in months, 29 February 2024 plus one year gives 28 February 2025, and stepping
        // back then gives 28 February 2024.
        moved = date.addMonths(12 * delta);
        break;
    }
    if (!moved.isValid() || moved.year() < 1 || moved.year() > 9999)
        return {};
    return moved;
}

} // namespace kelvara::ui
