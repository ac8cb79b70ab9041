/*
 * Checks the way from a layout's XML to printed pages: parsing, filling templates, breaking rows
 * over pages, wrapping text, finding pictures and writing a PDF. The page tests build a layout
 * with layoutOf, hand it with Rows to layOut and look at the texts and rectangles of the model
 * that comes back. Positions are in points on a Letter page of 612 by 792, measured from the
 * page's corner and so including the margin of 36. Without a header or footer the body is 792 - 72
 * = 720 high; the shared frame takes 50 of that.
 */
#include "print/paginator.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "print/layoutfile.h"
#include "print/pagepainter.h"
#include "print/printedtext.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTest>

using namespace kelvara;

namespace {

// Rows given as lists of values under column names.
class Rows : public print::ReportRows {
public:
    Rows(QStringList columns, QList<QVariantList> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}
    int count() const override { return int(rows_.size()); }
    // indexOf gives -1 for a name that is not there, which value() below turns into an invalid
    // QVariant.
    int column(const QString& name) const override { return int(columns_.indexOf(name)); }
    QVariant value(int row, int column) const override {
        // The row and the upper end of the column are not checked, so a row must have as many
        // values as there are column names.
        return column < 0 ? QVariant() : rows_[row][column];
    }

private:
    QStringList columns_;
    QList<QVariantList> rows_;
};

// The margin set here is part of the positions the tests expect, such as 612 - 36 for the right
// edge. Broken XML in the body throws a LayoutError.
print::Layout layoutOf(const QByteArray& body) {
    return print::parseLayout("<layout margin=\"36\">" + body + "</layout>", "test.xml");
}

// A header of 30 and a footer of 20 around the body. The first text of a page is then the heading
// and the last one the page number, which the tests use to find their way in texts(). The number
// of pages is known only once the rows are laid out, so the footer also checks that it is filled
// in afterwards.
const QByteArray frame = R"(
  <pageheader height="30"><text x="0" y="0">{mheading}</text></pageheader>
  <pagefooter height="20"><text x="0" y="4" align="right">Page {page} of {pages}</text></pagefooter>)";

// Joins the pages in order, so a text moved to another page goes unnoticed here; tests that care
// about it look at the page itself.
QStringList textsOf(const print::PageModel& model) {
    QStringList out;
    for (const auto& page : model.pages)
        out += page.texts();
    return out;
}

} // namespace

class PaginatorTest : public QObject {
    Q_OBJECT

private slots:
    void templatesFillValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::newRow("plain") << "Game: {animal}"
                               << "Game: Whitetail";
        // Trailing blanks are cut from a value, and the brackets of an optional part are not
        // printed.
        QTest::newRow("trailing blanks") << "[{name}]"
                                         << "Stand";
        QTest::newRow("date") << "{day}"
                              << "11/05/2026";
        // The null date takes the word "to" with it, as both stand in the optional part.
        QTest::newRow("empty date prints nothing") << "{start}[ to {none}]"
                                                   << "11/05/2026";
        // The value is the double 4.0; a whole number prints without decimals.
        QTest::newRow("whole number") << "{qty}"
                                      << "4";
        // The figure after the colon is the number of decimals, so 45.5 is padded with zeros to
        // six.
        QTest::newRow("decimals") << "N {north:6}"
                                  << "N 45.500000";
        QTest::newRow("optional filled") << "{animal}[, {call2}]"
                                         << "Whitetail, Rattle";
        // A value of blanks alone counts as empty.
        QTest::newRow("optional empty") << "{animal}[, {blank}]"
                                        << "Whitetail";
        // A misspelt name shows on the page instead of vanishing.
        QTest::newRow("unknown shows") << "{nosuch}"
                                       << "{nosuch?}";
        // Inside an optional part an unknown name counts as empty, so the part is dropped without
        // a question mark.
        QTest::newRow("unknown in optional") << "a[ {nosuch}]"
                                             << "a";
        // True prints Yes and false prints nothing, which lets a flag serve as a condition for an
        // optional part.
        QTest::newRow("true and false") << "{yes}/{no}"
                                        << "Yes/";
    }
    void templatesFillValues() {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        const QHash<QString, QVariant> values{{"animal", "Whitetail"},
                                              {"name", "Stand   "},
                                              {"day", QDate(2026, 11, 5)},
                                              {"start", QDate(2026, 11, 5)},
                                              {"none", QDate()},
                                              {"qty", 4.0},
                                              {"north", 45.5},
                                              {"call2", "Rattle"},
                                              {"blank", "   "},
                                              {"yes", true},
                                              {"no", false}};
        // found tells an unknown name from an empty value. The hash alone could not, as it returns
        // an invalid QVariant for a missing key.
        const print::ValueLookup lookup = [&](const QString& name, bool& found) {
            found = values.contains(name);
            return values.value(name);
        };
        QCOMPARE(print::fillTemplate(text, lookup), filled);
    }

    // The column in each message is where the reader stands after the tag at fault. The report tag
    // is 9 characters long, so column 9; the circle tag has 9 after two blanks, so column 11.
    void brokenLayoutsNameTheirFault_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a layout") << QByteArray("<report/>")
                                      << "test.xml, line 1, column 9: the file does not start "
                                         "with <layout>";
        QTest::newRow("unknown section") << QByteArray("<layout>\n<band/></layout>")
                                         << "test.xml, line 2, column 7: unknown section <band>";
        QTest::newRow("unknown element")
            << QByteArray("<layout><detail>\n  <circle/></detail></layout>")
            << "test.xml, line 2, column 11: unknown element <circle>";
        QTest::newRow("not a number")
            << QByteArray("<layout><detail height=\"tall\"/></layout>")
            << "test.xml, line 1, column 31: height=\"tall\" is not a number";
        QTest::newRow("group without column")
            << QByteArray("<layout><group/></layout>")
            << "test.xml, line 1, column 16: a group needs a column";
        // The words after the position are those of Qt's XML reader, so a change of its wording
        // would fail this case.
        QTest::newRow("broken xml") << QByteArray("<layout><detail></layout>")
                                    << "test.xml, line 1, column 25: Opening and ending tag "
                                       "mismatch.";
    }
    void brokenLayoutsNameTheirFault() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        try {
            print::parseLayout(xml, "test.xml");
            // Reached only when parseLayout did not throw, as otherwise the test would pass
            // without comparing a message.
            QFAIL("the layout was accepted");
        } catch (const print::LayoutError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    // The names are listed by hand: a new layout is not covered until it is added here. A name
    // without a layout must throw rather than give an empty layout.
    void everyShippedLayoutReads() {
        for (const char* name : {"planned", "planneds", "active", "actives", "kill2", "kills",
                                 "completed", "fieldnotes"})
            QCOMPARE(print::loadLayout(name).name, QString(name));
        QVERIFY_THROWS_EXCEPTION(print::LayoutError, print::loadLayout("nosuch"));
    }

    // 100 rows of 20 points on a Letter page of 792 - 72 - 30 - 20 = 670 body points: 33 a page.
    void headerAndFooterOnEveryPageWithItsNumber() {
        // Three full pages hold 99 rows, so the last row alone makes the fourth page.
        QList<QVariantList> rows;
        for (int i = 0; i < 100; ++i)
            rows.append({QString("row %1").arg(i)});
        const auto layout = layoutOf(frame + R"(<detail height="20"><text>{name}</text></detail>)");
        const auto model = print::layOut(layout, Rows({"name"}, rows), {{"mheading", "Title"}});
        QCOMPARE(model.pageCount(), 4);
        for (int p = 0; p < 4; ++p) {
            const QStringList texts = model.pages[p].texts();
            QCOMPARE(texts.first(), QString("Title"));
            QCOMPARE(texts.last(), QString("Page %1 of 4").arg(p + 1));
        }
        // Index 0 is the heading. Page one holds rows 0 to 32, so row 33 comes first on page two.
        QCOMPARE(model.pages[1].texts()[1], QString("row 33"));
        const auto& footer = model.pages[0].items.last();
        QVERIFY(qAbs(footer.rect.right() - (612 - 36)) < 0.5); // right-aligned at the margin
    }

    // The newpage attribute names a report value, not a column, so the same layout and rows give
    // one page or two depending on what the caller passes. Group totals start again with each
    // group, 1 + 2 = 3 and then 4, while the summary adds up all rows to 7.
    void groupsHaveHeadersFootersTotalsAndNewPages() {
        const QList<QVariantList> rows{{"A", 1.0}, {"A", 2.0}, {"B", 4.0}};
        const QByteArray body = R"(
          <group column="grp" newpage="eject">
            <header height="20"><text>Group {grp}</text></header>
            <footer height="20"><text>{count()} rows, {sum(qty)} animals</text></footer>
          </group>
          <detail height="20"><text>{qty}</text></detail>
          <summary height="20"><text>All: {sum(qty)}</text></summary>)";
        const auto layout = layoutOf(frame + body);
        const Rows data({"grp", "qty"}, rows);
        auto model = print::layOut(layout, data, {{"mheading", "T"}, {"eject", false}});
        QCOMPARE(model.pageCount(), 1);
        QCOMPARE(textsOf(model),
                 (QStringList{"T", "Group A", "1", "2", "2 rows, 3 animals", "Group B", "4",
                              "1 rows, 4 animals", "All: 7", "Page 1 of 1"}));
        // Two groups give two pages: the first group does not push out a blank page before it.
        model = print::layOut(layout, data, {{"mheading", "T"}, {"eject", true}});
        QCOMPARE(model.pageCount(), 2);
        QCOMPARE(model.pages[1].texts()[1], QString("Group B"));
    }

    // 670 body points hold 33 lines of 20: a group's footer that would start a page takes the
    // group's last line with it, the inner and outer footers alike; a line as tall as the page
    // stays where it is.
    void footerKeepsItsLastLine_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<bool>("outerGroup");
        QTest::addColumn<QList<QStringList>>("pages");
        const QStringList tail{"Page 1 of 2", "Page 2 of 2"};
        // 32 lines take 640 points, and with the footer 660 of the 670.
        QTest::newRow("footer fits under the lines")
            << 32 << 20 << false << QList<QStringList>{{"31", "32 lines", "Page 1 of 1"}};
        QTest::newRow("footer would start the page")
            << 33 << 20 << false
            << QList<QStringList>{{"31", "Page 1 of 2"}, {"T", "32", "33 lines", "Page 2 of 2"}};
        QTest::newRow("inner and outer footers")
            << 32 << 20 << true
            << QList<QStringList>{{"30", "Page 1 of 2"},
                                  {"T", "31", "32 lines", "all 32", "Page 2 of 2"}};
        // The line and its footer need 680, more than an empty page has. Taking the line along
        // would leave page one empty and still not fit, so the footer goes alone.
        QTest::newRow("a line that fills the page")
            << 1 << 660 << false
            << QList<QStringList>{{"0", "Page 1 of 2"}, {"T", "1 lines", "Page 2 of 2"}};
    }
    void footerKeepsItsLastLine() {
        QFETCH(int, lines);
        QFETCH(int, lineHeight);
        QFETCH(bool, outerGroup);
        QFETCH(QList<QStringList>, pages);
        QList<QVariantList> rows;
        // The first two columns are the same in all rows, so each group column makes a single
        // group whose footers both fall at the end.
        for (int i = 0; i < lines; ++i)
            rows.append({"all", "A", double(i)});
        const QByteArray outer = R"(<group column="whole">
            <footer height="20"><text>all {count()}</text></footer></group>)";
        const QByteArray detail =
            "<detail height=\"" + QByteArray::number(lineHeight) + "\"><text>{n}</text></detail>";
        const QByteArray inner = R"(<group column="grp">
            <footer height="20"><text>{count()} lines</text></footer></group>)";
        // The order in the layout sets the nesting: the group written first is the outer one, and
        // its footer prints last.
        const QByteArray body = (outerGroup ? outer : QByteArray()) + inner + detail;
        const auto model = print::layOut(layoutOf(frame + body), Rows({"whole", "grp", "n"}, rows),
                                         {{"mheading", "T"}});
        // Must come before the loop, which uses the expected number of pages to index the model's
        // pages. A failed QCOMPARE leaves the function.
        QCOMPARE(model.pageCount(), pages.size());
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList texts = model.pages[p].texts();
            const QStringList expected = pages[p];
            // The first page is compared from its last line on; later pages whole.
            QCOMPARE(p == 0 ? texts.mid(texts.size() - expected.size()) : texts, expected);
        }
    }

    // The first row has kind 0 and takes only the first band, the second row only the other. In
    // that band kind is not 0, so the element that wants it empty stays out although its band
    // prints.
    void conditionsChooseBandsAndElements() {
        const QList<QVariantList> rows{{0.0, "Hunt"}, {1.0, "Kill"}};
        const auto layout = layoutOf(R"(
          <detail height="12" when="kind=0"><text>H {what}</text></detail>
          <detail height="12" when="kind!=0"><text>R {what}</text>
            <text x="100" when="!kind">never</text></detail>)");
        QCOMPARE(textsOf(print::layOut(layout, Rows({"kind", "what"}, rows), {})),
                 (QStringList{"H Hunt", "R Kill"}));
    }

    // A memo longer than a page wraps inside its width, grows its band and continues on the next
    // pages, every word once and in order; the line under it moves down with it.
    void longMemoWrapsAndContinues() {
        // Each word is different, so a lost, repeated or misplaced one shows when the lists are
        // compared.
        QStringList words;
        for (int i = 0; i < 3000; ++i)
            words << QString("w%1").arg(i);
        const auto layout = layoutOf(frame + R"(<detail height="20">
            <text y="0">Before</text>
            <text x="10" y="12" w="200" grow="true">{memo}</text>
            <line y="16" w="-1"/></detail>)");
        const auto model = print::layOut(layout, Rows({"memo"}, {{words.join(' ')}}), {});
        QVERIFY(model.pageCount() > 2);
        QStringList printed;
        qreal lastBottom = 0;
        for (const auto& page : model.pages)
            for (const auto& item : page.items) {
                // Keeps the position on the last page that has the line, as later pages overwrite
                // earlier ones.
                if (item.kind == print::PageItem::Line)
                    lastBottom = item.rect.top();
                // Heading, footer and the text above the memo do not start with a w, so just the
                // memo's lines are collected.
                if (item.kind != print::PageItem::Text || !item.text.startsWith('w'))
                    continue;
                // The box starts at 36 + 10 = 46 and is 200 wide, so it ends at 246. The hundredth
                // of a point allows for rounding.
                QVERIFY(item.rect.left() >= 46 - 0.01 && item.rect.right() <= 246 + 0.01);
                // The memo must stop above the footer, at 792 - 36 - 20 = 736.
                QVERIFY(item.rect.bottom() <= 792 - 36 - 20 + 0.01);
                printed += item.text.split(' ');
            }
        QCOMPARE(printed, words);
        // The body starts at 36 + 30 = 66, and the variable starts at 0, so this fails if the line
        // was not printed at all.
        QVERIFY(lastBottom > 60);
    }

    // Carriage returns end lines and a blank line takes one line's height, as the equipment list
    // is written.
    void growingTextKeepsItsLines() {
        // A declared height of 0 means the band gets its height from the text alone.
        const auto layout =
            layoutOf(R"(<detail height="0"><text font="mono" grow="true">{list}</text></detail>)");
        const auto model = print::layOut(
            layout, Rows({"list"}, {{"TITLE\r\rStyles:  Stand\r         Drive\r\r"}}), {});
        const auto& items = model.pages[0].items;
        // The blank line and the returns at the end give no texts of their own, and the leading
        // blanks that line up the list are kept.
        QCOMPARE(model.pages[0].texts(),
                 (QStringList{"TITLE", "Styles:  Stand", "         Drive"}));
        // Taken from two neighbouring lines. Requiring more than 5 points keeps the comparison
        // below from passing with lines printed on top of each other.
        const qreal step = items[2].rect.top() - items[1].rect.top();
        QVERIFY(step > 5);
        QCOMPARE(items[1].rect.top() - items[0].rect.top(), 2 * step);
    }

    // A text too wide for its box wraps instead of being cut; what stands beside it stays on its
    // line, and what is under two grown texts side by side moves down by the taller of them.
    void tooWideTextsWrapAndPushDownWhatIsUnder() {
        // Two boxes of 60 stand side by side with a gap of 10. The first text wraps to three lines
        // and the second to two; the third has no width and does not wrap.
        const auto layout = layoutOf(R"(<detail height="30">
            <text x="0" y="0" w="60">{a}</text><text x="70" y="0" w="60">{b}</text>
            <text x="140" y="0">{c}</text><text x="0" y="14">{d}</text></detail>)");
        const auto model = print::layOut(
            layout,
            Rows({"a", "b", "c", "d"},
                 {{"ridge wind creek stand doe buck", "scrape line follows", "Beside", "Under"}}),
            {});
        // The map sorts by text, so the keys compared below are in alphabetical order with
        // capitals first, not in print order.
        QMap<QString, QRectF> at;
        for (const auto& item : model.pages[0].items)
            at[item.text] = item.rect;
        QCOMPARE(at.keys(), (QStringList{"Beside", "Under", "creek stand", "doe buck", "follows",
                                         "ridge wind", "scrape line"}));
        const qreal top = at["ridge wind"].top();
        const qreal step = at["creek stand"].top() - top;
        QVERIFY(step > 8);
        QCOMPARE(at["doe buck"].top(), top + 2 * step);
        QCOMPARE(at["Beside"].top(), top);
        QCOMPARE(at["scrape line"].top(), top);
        QCOMPARE(at["follows"].top(), top + step);
        // The growth of the two columns is not added up: the second one's extra line would make it
        // 3 steps instead of 2.
        QCOMPARE(at["Under"].top(), top + 14 + 2 * step); // three lines where one was declared
    }

    void picturesComeFromTheirFolderOrTheEmptyPicture() {
        test::ScratchDir dir;
        QImage(8, 8, QImage::Format_RGB32).save(dir.file("buck.png"));
        // A file with a picture's ending but plain text inside: it exists, yet cannot be read as
        // an image.
        QFile notes(dir.file("notes.jpg"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("no picture in here") > 0);
        notes.close();
        // Five rows of 80 points take 400 of the 720, so all the pictures are on the first page.
        const auto layout = layoutOf(
            R"(<detail height="80"><picture w="60" h="60" src="{pic}" empty="nopicture.bmp"/></detail>)");
        // In order: a good picture, no name, a path that leads out of the folder, a missing file,
        // and a file that is no picture. Only the first may give its own file.
        const QList<QVariantList> rows{
            {"buck.png"}, {""}, {"../buck.png"}, {"gone.png"}, {"notes.jpg"}};
        print::PrintOptions options;
        options.pictureFolder = dir.path();
        const auto model = print::layOut(layout, Rows({"pic"}, rows), {}, options);
        QStringList files;
        // A picture item carries the path of its image in the text field.
        for (const auto& item : model.pages[0].items)
            files << item.text;
        QCOMPARE(files,
                 (QStringList{dir.file("buck.png"), ":/frm/nopicture.bmp", ":/frm/nopicture.bmp",
                              ":/frm/nopicture.bmp", ":/frm/nopicture.bmp"}));
        // The substitute must load as well, or the four rows that fall back to it would have
        // nothing to draw.
        QVERIFY(!QImage(":/frm/nopicture.bmp").isNull());
    }

    // The PDF holds text, not pictures of text: pdftotext finds what the pages say.
    void pdfTextCanBeSearched() {
        test::ScratchDir dir;
        const auto layout = layoutOf(frame + R"(<detail height="20"><text>{name}</text></detail>)");
        const auto model = print::layOut(
            layout, Rows({"name"}, {{"Whitetail buck"}, {"Wild Turkey"}}), {{"mheading", "Kills"}});
        const QString pdf = dir.file("kills.pdf");
        QVERIFY(print::writePdf(model, pdf, "Kills"));
        QProcess text;
        // The dash sends the text to standard output. The pdftotext program must be installed, as
        // the test has no other way to read the PDF.
        text.start("pdftotext", {"-layout", pdf, "-"});
        // False when the program could not be started or is not done within 20 seconds.
        QVERIFY(text.waitForFinished(20000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        // On failure the whole extracted text is shown, which tells missing words from words that
        // were split up.
        QVERIFY2(out.contains("Whitetail buck") && out.contains("Wild Turkey") &&
                     out.contains("Page 1 of 1"),
                 qPrintable(out));
        // A folder that does not exist gives false, so a caller has to look at the result.
        QVERIFY(!print::writePdf(model, dir.file("no/such/folder/x.pdf"), "x"));
    }
};

KELVARA_TEST(PaginatorTest);
#include "paginatortest.moc"
