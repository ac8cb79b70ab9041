/*
 * Edits a date text of fixed width without touching the widget: a call takes the text, selection
 * and caret and hands back a new text and caret. A typed digit goes into a copy whose selection is
 * blanked, and canBecomeDate then lists the months, days and years that the partly filled text
 * still allows. Once the text is complete, dateOf turns it into a QDate. Only the part layout and
 * the century are kept between calls.
 */
#include "ui/widgets/datepartedit.h"

#include <algorithm>
#include <vector>

namespace kelvara::ui {

namespace {

const QChar blank = QLatin1Char(' ');

// The numbers from first to last that the pattern allows: each blank stands for any digit.
std::vector<int> matching(const QString& pattern, int first, int last) {
    std::vector<int> numbers;
    for (int number = first; number <= last; ++number) {
        int rest = number;
        bool fits = true;
        for (int pos = int(pattern.size()) - 1; pos >= 0 && fits; --pos) {
            const QChar wanted = pattern[pos];
            fits = wanted == blank || wanted.digitValue() == rest % 10;
            rest /= 10;
        }
        // A remainder means the number has more digits than the pattern. The pattern 1 and a blank
        // gives months 10, 11 and 12.
        if (fits && rest == 0)
            numbers.push_back(number);
    }
    return numbers;
}

int daysIn(int month, bool leap) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

DatePartEdit::DatePartEdit(const DateParts& parts, int century)
    : parts_(parts), century_(century) {}

std::optional<DateTextEdit> DatePartEdit::typeDigit(const QString& text, int selectionStart,
                                                    int selectionLength, int caret,
                                                    QChar digit) const {
    QString typed = blanked(text, selectionStart, selectionLength);
    int pos = selectionLength > 0 ? selectionStart : caret;
    const int length = parts_.textLength();
    while (pos < length && parts_.isSeparator(pos))
        ++pos;
    // A caret at the end has nothing to overwrite, and the layout's positions do not fit a text of
    // another length, such as an empty one.
    if (pos >= length || typed.size() != length)
        return std::nullopt;
    typed[pos] = digit;
    ++pos;
    // DateBox::typeDigit looks for a part starting at the returned caret, so a digit typed at 1 in
    // a month-first text must return 3, not 2.
    while (pos < length && parts_.isSeparator(pos))
        ++pos;
    if (!canBecomeDate(typed))
        return std::nullopt;
    return DateTextEdit{typed, pos};
}

DateTextEdit DatePartEdit::backspace(const QString& text, int selectionStart, int selectionLength,
                                     int caret) const {
    if (selectionLength > 0)
        return {blanked(text, selectionStart, selectionLength), selectionStart};
    // From caret 3 in 12/28/2024 the separator at 2 is passed over, the 2 of the month is blanked
    // and the caret lands on 1.
    int pos = caret - 1;
    while (pos >= 0 && parts_.isSeparator(pos))
        --pos;
    if (pos < 0 || pos >= text.size())
        return {text, caret};
    QString erased = text;
    erased[pos] = blank;
    return {erased, pos};
}

bool DatePartEdit::isBlank(const QString& text) const {
    return text == parts_.blankText();
}

// Looks at digits, not the calendar: 02/30/2024 is complete, yet dateOf gives an invalid date for
// it.
bool DatePartEdit::isComplete(const QString& text) const {
    if (text.size() != parts_.textLength())
        return false;
    for (int pos = 0; pos < text.size(); ++pos) {
        if (!parts_.isSeparator(pos) && !text[pos].isDigit())
            return false;
    }
    return true;
}

bool DatePartEdit::canBecomeDate(const QString& text) const {
    if (text.size() != parts_.textLength())
        return false;
    const std::vector<int> months = matching(partText(text, DatePart::Month), 1, 12);
    const std::vector<int> days = matching(partText(text, DatePart::Day), 1, 31);
    const int lastYear = parts_.yearLength() == 2 ? 99 : 9999;
    bool leapYear = false;
    bool commonYear = false;
    for (int typed : matching(partText(text, DatePart::Year), 0, lastYear)) {
        const int year = yearOf(typed);
        if (year < 1)
            continue;
        (QDate::isLeapYear(year) ? leapYear : commonYear) = true;
    }
    if (days.empty())
        return false;
    // The days are in ascending order, so the smallest decides. For 02/29 the year 2023 fails, as
    // 29 exceeds 28, but 202 and a blank passes through 2020.
    for (int month : months) {
        if ((leapYear && days.front() <= daysIn(month, true)) ||
            (commonYear && days.front() <= daysIn(month, false)))
            return true;
    }
    return false;
}

QDate DatePartEdit::dateOf(const QString& text) const {
    if (!isComplete(text))
        return {};
    const int year = yearOf(partText(text, DatePart::Year).toInt());
    if (year < 1)
        return {};
    return QDate(year, partText(text, DatePart::Month).toInt(),
                 partText(text, DatePart::Day).toInt());
}

QString DatePartEdit::blanked(const QString& text, int selectionStart, int selectionLength) const {
    QString result = text;
    const int end = std::min<int>(selectionStart + selectionLength, result.size());
    for (int pos = std::max(selectionStart, 0); pos < end; ++pos) {
        if (!parts_.isSeparator(pos))
            result[pos] = blank;
    }
    return result;
}

QString DatePartEdit::partText(const QString& text, DatePart part) const {
    return text.mid(parts_.start(part), parts_.length(part));
}

// With century 20, a typed 24 becomes 2024; a four-digit year is taken as it is.
int DatePartEdit::yearOf(int typed) const {
    return parts_.yearLength() == 2 ? century_ * 100 + typed : typed;
}

} // namespace kelvara::ui
