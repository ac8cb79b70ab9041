/*
 * Checks the rules behind the date box on plain text and dates, without creating a widget.
 * DateParts knows where month, day and year stand in the text and where a caret move leads,
 * stepDate() moves a date by one part, and DatePartEdit applies digits and Backspace to the text.
 * The text has a fixed width: a missing digit is a space and the separators stay, so a position
 * means the same part however much has been typed. Datetype 1 is month/day/year, 2 day/month/year
 * and 3 year/month/day.
 */
#include "ui/widgets/dateparts.h"
#include "common/testregistry.h"
#include "ui/widgets/datepartedit.h"

#include <QTest>

using kelvara::ui::DatePart;
using kelvara::ui::DatePartEdit;
using kelvara::ui::DateParts;
using kelvara::ui::PartMove;

namespace {

// "M", "D", "Y" select a part; "<" and ">" leave the box backwards and forwards.
QString moveName(const PartMove& move) {
    // The part counts only for a Select move; the two kinds that leave the box return before it is
    // looked at.
    switch (move.kind) {
    case PartMove::Kind::LeaveBackward:
        return "<";
    case PartMove::Kind::LeaveForward:
        return ">";
    case PartMove::Kind::Select:
        break;
    }
    return move.part == DatePart::Month ? "M" : move.part == DatePart::Day ? "D" : "Y";
}

QString partName(DatePart part) {
    // Wrapping the part in a Select move gives it the same letters as moveName(), so all three
    // columns of the caret tables read alike.
    return moveName({PartMove::Kind::Select, part});
}

} // namespace

class TestDpkParts : public QObject {
    Q_OBJECT

private slots:
    void positions_data() {
        QTest::addColumn<int>("datetype");
        QTest::addColumn<int>("yearLength");
        QTest::addColumn<QString>("text");
        // Listed as month, day, year whatever the order in the text: in "2024/03/07" the month
        // starts at 5, the day at 8 and the year at 0.
        QTest::addColumn<QList<int>>("monthDayYearStarts");
        QTest::addColumn<int>("yearEnd");
        const QDate date(2024, 3, 7);
        // The year's end is the index of its last digit and not the place after it: in
        // "03/07/2024" the year runs from 6 to 9.
        QTest::newRow("m/d/yyyy") << 1 << 4 << "03/07/2024" << QList<int>{0, 3, 6} << 9;
        QTest::newRow("m/d/yy") << 1 << 2 << "03/07/24" << QList<int>{0, 3, 6} << 7;
        QTest::newRow("d/m/yyyy") << 2 << 4 << "07/03/2024" << QList<int>{3, 0, 6} << 9;
        QTest::newRow("d/m/yy") << 2 << 2 << "07/03/24" << QList<int>{3, 0, 6} << 7;
        QTest::newRow("yyyy/m/d") << 3 << 4 << "2024/03/07" << QList<int>{5, 8, 0} << 3;
        QTest::newRow("yy/m/d") << 3 << 2 << "24/03/07" << QList<int>{3, 6, 0} << 1;
    }
    void positions() {
        QFETCH(int, datetype);
        QFETCH(int, yearLength);
        QFETCH(QString, text);
        QFETCH(QList<int>, monthDayYearStarts);
        QFETCH(int, yearEnd);
        const DateParts parts(datetype, yearLength);
        QCOMPARE(parts.format(QDate(2024, 3, 7)), text);
        QCOMPARE(parts.start(DatePart::Month), monthDayYearStarts[0]);
        QCOMPARE(parts.end(DatePart::Month), monthDayYearStarts[0] + 1);
        QCOMPARE(parts.start(DatePart::Day), monthDayYearStarts[1]);
        QCOMPARE(parts.end(DatePart::Day), monthDayYearStarts[1] + 1);
        QCOMPARE(parts.start(DatePart::Year), monthDayYearStarts[2]);
        QCOMPARE(parts.end(DatePart::Year), yearEnd);
        // A blank text as long as a full one, with both separators, keeps the positions checked
        // above valid while the box is empty.
        QCOMPARE(parts.blankText().size(), text.size());
        QCOMPARE(parts.blankText().count('/'), 2);
    }

    // Every row of the caret tables, at both ends of its range.
    void caretTables_data() {
        QTest::addColumn<int>("datetype");
        QTest::addColumn<int>("yearLength");
        // The first and last caret position of a range in which all positions must give the same
        // result.
        QTest::addColumn<QList<int>>("carets");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("left");
        // The part a change key would step with the caret there, as opposed to where Right and
        // Left would go.
        QTest::addColumn<QString>("change");
        // The year comes last in datetypes 1 and 2, so its length does not shift any other part
        // and the same rows serve for both lengths.
        for (int yearLength : {4, 2}) {
            const QByteArray y = yearLength == 4 ? " yyyy" : " yy";
            QTest::newRow("1 first" + y) << 1 << yearLength << QList<int>{0, 1} << "D"
                                         << "<"
                                         << "M";
            // At the first separator the caret still belongs to the part before it: a change steps
            // the month, Left selects the month and Right goes on to the day.
            QTest::newRow("1 sep" + y) << 1 << yearLength << QList<int>{2} << "D"
                                       << "M"
                                       << "M";
            // The range runs up to 5, the second separator, which belongs to the day in the same
            // way.
            QTest::newRow("1 second" + y) << 1 << yearLength << QList<int>{3, 5} << "Y"
                                          << "M"
                                          << "D";
            // Right from the last part leaves the box. The range goes to 10, after the last
            // character of a four-digit year; with two digits the text ends at 8, and positions
            // beyond it still count as the year.
            QTest::newRow("1 year" + y) << 1 << yearLength << QList<int>{6, 10} << ">"
                                        << "D"
                                        << "Y";
            QTest::newRow("2 first" + y) << 2 << yearLength << QList<int>{0, 1} << "M"
                                         << "<"
                                         << "D";
            QTest::newRow("2 sep" + y) << 2 << yearLength << QList<int>{2} << "M"
                                       << "D"
                                       << "D";
            QTest::newRow("2 second" + y) << 2 << yearLength << QList<int>{3, 5} << "Y"
                                          << "D"
                                          << "M";
            QTest::newRow("2 year" + y) << 2 << yearLength << QList<int>{6, 10} << ">"
                                        << "M"
                                        << "Y";
        }
        // With the year first, its length shifts everything after it: the month starts at 5 with
        // four digits and at 3 with two. The two lengths therefore need their own rows.
        QTest::newRow("3 year yyyy") << 3 << 4 << QList<int>{0, 3} << "M"
                                     << "<"
                                     << "Y";
        QTest::newRow("3 sep yyyy") << 3 << 4 << QList<int>{4} << "M"
                                    << "Y"
                                    << "Y";
        QTest::newRow("3 month yyyy") << 3 << 4 << QList<int>{5, 6} << "D"
                                      << "Y"
                                      << "M";
        QTest::newRow("3 sep2 yyyy") << 3 << 4 << QList<int>{7} << "D"
                                     << "M"
                                     << "M";
        QTest::newRow("3 day yyyy") << 3 << 4 << QList<int>{8, 10} << ">"
                                    << "M"
                                    << "D";
        QTest::newRow("3 year yy") << 3 << 2 << QList<int>{0, 1} << "M"
                                   << "<"
                                   << "Y";
        QTest::newRow("3 sep yy") << 3 << 2 << QList<int>{2} << "M"
                                  << "Y"
                                  << "Y";
        QTest::newRow("3 month yy") << 3 << 2 << QList<int>{3, 4} << "D"
                                    << "Y"
                                    << "M";
        QTest::newRow("3 sep2 yy") << 3 << 2 << QList<int>{5} << "D"
                                   << "M"
                                   << "M";
        QTest::newRow("3 day yy") << 3 << 2 << QList<int>{6, 8} << ">"
                                  << "M"
                                  << "D";
    }
    void caretTables() {
        QFETCH(int, datetype);
        QFETCH(int, yearLength);
        QFETCH(QList<int>, carets);
        QFETCH(QString, right);
        QFETCH(QString, left);
        QFETCH(QString, change);
        const DateParts parts(datetype, yearLength);
        for (int caret : carets) {
            QCOMPARE(moveName(parts.rightFrom(caret)), right);
            QCOMPARE(moveName(parts.leftFrom(caret)), left);
            QCOMPARE(partName(parts.changedFrom(caret)), change);
        }
    }

    void stepDate_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("day over month end") << QDate(2024, 1, 31) << "D" << 1 << QDate(2024, 2, 1);
        QTest::newRow("day over year end") << QDate(2023, 12, 31) << "D" << 1 << QDate(2024, 1, 1);
        QTest::newRow("day back") << QDate(2024, 3, 1) << "D" << -1 << QDate(2024, 2, 29);
        // The day is cut to the length of the new month, where a day step would have run over into
        // the one after: 31 January plus a month is 29 February in 2024.
        QTest::newRow("month to leap Feb") << QDate(2024, 1, 31) << "M" << 1 << QDate(2024, 2, 29);
        QTest::newRow("month to Feb") << QDate(2023, 1, 31) << "M" << 1 << QDate(2023, 2, 28);
        QTest::newRow("month back") << QDate(2024, 3, 31) << "M" << -1 << QDate(2024, 2, 29);
        QTest::newRow("month over year") << QDate(2024, 12, 15) << "M" << 1 << QDate(2025, 1, 15);
        QTest::newRow("year from 29 Feb") << QDate(2024, 2, 29) << "Y" << 1 << QDate(2025, 2, 28);
        QTest::newRow("year back") << QDate(2024, 2, 29) << "Y" << -1 << QDate(2023, 2, 28);
        // Results outside the years 1 to 9999 come back as a null date, since the text has no room
        // for them; the next row checks the lower end.
        QTest::newRow("past 9999") << QDate(9999, 12, 31) << "D" << 1 << QDate();
        QTest::newRow("before year 1") << QDate(1, 6, 1) << "Y" << -1 << QDate();
    }
    void stepDate() {
        QFETCH(QDate, from);
        QFETCH(QString, part);
        QFETCH(int, delta);
        QFETCH(QDate, expected);
        const DatePart which = part == "D"   ? DatePart::Day
                               : part == "M" ? DatePart::Month
                                             : DatePart::Year;
        // The namespace is needed because this slot has the same name and would hide the function.
        QCOMPARE(kelvara::ui::stepDate(from, which, delta), expected);
    }

    // A digit is refused (empty expected text) when no date can come of the text any more.
    void typeDigit_data() {
        QTest::addColumn<int>("datetype");
        QTest::addColumn<QString>("text");
        // A start of -1 with length 0 means no selection, as QLineEdit reports it; the caret alone
        // then says where the digit goes.
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("digit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        // The selected 12 is cleared before the digit goes in, which leaves "0 /15/2024" and not
        // "02/15/2024".
        QTest::newRow("into selected month") << 1 << "12/15/2024" << 0 << 2 << 2 << "0"
                                             << "0 /15/2024" << 1;
        // The digit fills the month, and the caret jumps over the separator from 1 to 3, ready for
        // the day.
        QTest::newRow("skips separator") << 1 << "1 /15/2024" << -1 << 0 << 1 << "1"
                                         << "11/15/2024" << 3;
        // A digit typed at a separator goes into the place behind it, overwriting the 1 at 3, and
        // the caret ends at 4.
        QTest::newRow("on a separator") << 1 << "11/15/2024" << -1 << 0 << 2 << "2"
                                        << "11/25/2024" << 4;
        QTest::newRow("month 13") << 1 << "1 /15/2024" << -1 << 0 << 1 << "3"
                                  << "" << 0;
        // Refused on the first digit already, since no month starts with 3.
        QTest::newRow("month 3x") << 1 << "  /15/2024" << -1 << 0 << 0 << "3"
                                  << "" << 0;
        QTest::newRow("month 00") << 1 << "0 /15/2024" << -1 << 0 << 1 << "0"
                                  << "" << 0;
        // The parts are judged together: 04 is a valid month, but not with the 31 already in the
        // text. The next row accepts 05 with the same day.
        QTest::newRow("31 April") << 1 << "0 /31/2024" << -1 << 0 << 1 << "4"
                                  << "" << 0;
        QTest::newRow("31 May") << 1 << "0 /31/2024" << -1 << 0 << 1 << "5"
                                << "05/31/2024" << 3;
        QTest::newRow("30 Feb") << 1 << "02/3 /2024" << -1 << 0 << 4 << "0"
                                << "" << 0;
        QTest::newRow("29 Feb leap") << 1 << "02/2 /2024" << -1 << 0 << 4 << "9"
                                     << "02/29/2024" << 6;
        QTest::newRow("29 Feb common") << 1 << "02/2 /2023" << -1 << 0 << 4 << "9"
                                       << "" << 0;
        // The last digit of the year decides whether 29 February exists: 2023 is refused here,
        // while 2028 is accepted in the next row.
        QTest::newRow("year to common") << 1 << "02/29/202 " << -1 << 0 << 9 << "3"
                                        << "" << 0;
        QTest::newRow("year to leap") << 1 << "02/29/202 " << -1 << 0 << 9 << "8"
                                      << "02/29/2028" << 10;
        QTest::newRow("year 0000") << 1 << "01/01/000 " << -1 << 0 << 9 << "0"
                                   << "" << 0;
        // The caret is after the last character, so there is no place left to fill.
        QTest::newRow("past the end") << 1 << "01/01/2024" << -1 << 0 << 10 << "1"
                                      << "" << 0;
        QTest::newRow("day first 31/04") << 2 << "31/0 /2024" << -1 << 0 << 4 << "4"
                                         << "" << 0;
        QTest::newRow("year first") << 3 << "202 /02/29" << -1 << 0 << 3 << "3"
                                    << "" << 0;
        // Completing the year moves the caret from 3 over the separator to 5, the start of the
        // month.
        QTest::newRow("year first ok") << 3 << "202 /02/29" << -1 << 0 << 3 << "4"
                                       << "2024/02/29" << 5;
    }
    void typeDigit() {
        QFETCH(int, datetype);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, caret);
        QFETCH(QString, digit);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        const DatePartEdit edit(DateParts(datetype, 4), 20);
        const auto typed = edit.typeDigit(text, selStart, selLength, caret, digit[0]);
        // Refused rows end here, as there is no result whose text and caret could be read.
        if (expected.isEmpty()) {
            QVERIFY(!typed);
            return;
        }
        QVERIFY(typed);
        QCOMPARE(typed->text, expected);
        QCOMPARE(typed->caret, expectedCaret);
    }

    void backspace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        // The digit before the caret turns into a space and nothing moves up, so the text keeps
        // its width.
        QTest::newRow("one digit") << "12/15/2024" << -1 << 0 << 5 << "12/1 /2024" << 4;
        // With the caret just behind a separator, Backspace passes over it and erases the 2 of the
        // month at 1, where the caret then stays.
        QTest::newRow("over separator") << "12/15/2024" << -1 << 0 << 3 << "1 /15/2024" << 1;
        // The selection covers "2/15". Its digits become spaces, the separator stays, and the
        // caret goes to where the selection began.
        QTest::newRow("selection") << "12/15/2024" << 1 << 4 << 5 << "1 /  /2024" << 1;
        QTest::newRow("at start") << "12/15/2024" << -1 << 0 << 0 << "12/15/2024" << 0;
    }
    void backspace() {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, caret);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        const DatePartEdit edit(DateParts(1, 4), 20);
        const auto erased = edit.backspace(text, selStart, selLength, caret);
        QCOMPARE(erased.text, expected);
        QCOMPARE(erased.caret, expectedCaret);
    }

    void textToDate() {
        const DatePartEdit four(DateParts(1, 4), 20);
        QCOMPARE(four.dateOf("02/29/2024"), QDate(2024, 2, 29));
        // A day with one digit is not read as the 2nd: an unfinished part gives a null date.
        QCOMPARE(four.dateOf("02/2 /2024"), QDate());
        QVERIFY(four.isBlank("  /  /    "));
        // Blank and complete are separate states, which lets a caller tell an empty date from a
        // finished one.
        QVERIFY(!four.isComplete("  /  /    "));
        // The second argument supplies the century for two-digit years: with 19, the text "85" is
        // read as 1985.
        const DatePartEdit two(DateParts(3, 2), 19);
        QCOMPARE(two.dateOf("85/07/04"), QDate(1985, 7, 4));
        QVERIFY(!two.canBecomeDate("85/13/04"));
    }
};

KELVARA_TEST(TestDpkParts);
#include "datepartstest.moc"
