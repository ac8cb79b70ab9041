#pragma once

#include "ui/widgets/dateparts.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kelvara::ui {

// The text of a date box after an edit, and where the caret stands in it.
struct DateTextEdit {
    QString text;
    int caret = 0;
};

// Typing into the fixed-position text of a date box: digits overwrite blanks or digits and skip
// the separators, Backspace blanks. A digit is refused when no filling of the remaining blanks
// could make a valid date, so the text never holds a month 13 or a 31st of a 30-day month.
class DatePartEdit {
public:
    // century: the hundreds of the year that a two-digit year belongs to (20 for 2024).
    DatePartEdit(const DateParts& parts, int century);

    std::optional<DateTextEdit> typeDigit(const QString& text, int selectionStart,
                                          int selectionLength, int caret, QChar digit) const;
    DateTextEdit backspace(const QString& text, int selectionStart, int selectionLength,
                           int caret) const;

    bool isBlank(const QString& text) const;
    bool isComplete(const QString& text) const;
    // Whether some filling of the blanks in text makes a valid date.
    bool canBecomeDate(const QString& text) const;
    // The date of a complete, valid text; null otherwise.
    QDate dateOf(const QString& text) const;

private:
    QString blanked(const QString& text, int selectionStart, int selectionLength) const;
    QString partText(const QString& text, DatePart part) const;
    int yearOf(int typed) const;

    DateParts parts_;
    int century_;
};

} // namespace kelvara::ui
