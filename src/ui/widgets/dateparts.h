#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace kelvara::ui {

enum class DatePart { Month, Day, Year };

// What an arrow key does from a caret position: select a part, or leave the box.
struct PartMove {
    enum class Kind { Select, LeaveBackward, LeaveForward };
    Kind kind = Kind::Select;
    DatePart part = DatePart::Month;

    friend bool operator==(const PartMove&, const PartMove&) = default;
};

// The layout of a date box's text for one part order (1 month/day/year, 2 day/month/year,
// 3 year/month/day) and year length (2 or 4): where each part stands, which part the arrow and
// change keys act on from a caret position, and the text of a date.
class DateParts {
public:
    DateParts(int datetype, int yearLength);

    int datetype() const { return datetype_; }
    int yearLength() const { return yearLength_; }
    int start(DatePart part) const;
    int end(DatePart part) const { return start(part) + length(part) - 1; }
    int length(DatePart part) const { return part == DatePart::Year ? yearLength_ : 2; }
    int textLength() const { return yearLength_ + 6; }
    bool isSeparator(int pos) const;
    // The second or third part when it starts at pos: typing into the part before it that far
    // selects it, so a whole date can be typed without other keys.
    std::optional<DatePart> laterPartStartingAt(int pos) const;

    DatePart changedFrom(int caret) const { return rowFor(caret).change; }
    PartMove rightFrom(int caret) const { return rowFor(caret).right; }
    PartMove leftFrom(int caret) const { return rowFor(caret).left; }

    // The date as text, or the blank text (separators only) for a null date.
    QString format(QDate date) const;
    QString blankText() const;

private:
    struct Row {
        int from;
        PartMove right;
        PartMove left;
        DatePart change;
    };

    const Row& rowFor(int caret) const;
    void buildRows();

    int datetype_;
    int yearLength_;
    std::array<DatePart, 3> order_;
    std::array<Row, 5> rows_;
    int rowCount_ = 0;
};

// The date moved by delta days, months or years (twelve months); a day missing in the target
// month becomes that month's last day. Null when the result leaves the years 1 to 9999.
QDate stepDate(QDate date, DatePart part, int delta);

} // namespace kelvara::ui
