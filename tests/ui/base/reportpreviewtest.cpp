/*
 * Drives ui::ReportPreview over a report of as many rows as a test asks for and checks the page
 * label, the page box, the keys, printing and saving as PDF. Generated rows go through a small XML
 * layout, and the preview lays the pages out in steps as events run. The tests follow that
 * progress through their own report object, which works because the preview and the report share
 * the pagination for a paper size. A file name has to be queued before the click that asks for it.
 */
#include "ui/base/reportpreview.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "print/layoutfile.h"
#include "print/paginator.h"
#include "print/report.h"
#include "scriptedprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace kelvara;

namespace {

// Rows with one column, as many as asked.
class Lines : public print::ReportRows {
public:
    explicit Lines(int count) : count_(count) {}
    int count() const override { return count_; }
    int column(const QString& name) const override { return name == "line" ? 0 : -1; }
    QVariant value(int row, int) const override { return QString("Line %1").arg(row + 1); }

private:
    int count_;
};

// Every row is 14 high, so the page count grows evenly with the row count: at no more than 55 rows
// a page, 55000 rows need at least 1000 pages and 11000 at least 200. The lower limits in the
// tests rest on this.
print::Report report(int rows) {
    const auto layout = print::parseLayout(R"(<layout>
      <pageheader height="30"><text size="14" bold="true">{mheading}</text></pageheader>
      <detail height="14"><text>{line}</text></detail>
      <pagefooter height="20"><text y="6" align="right">Page {page} of {pages}</text></pagefooter>
    </layout>)",
                                           "preview.xml");
    return print::Report(layout, std::make_shared<Lines>(rows), {{"mheading", "Long Report"}},
                         "Long Report");
}

// The layout the preview shows, on the paper it has chosen.
const print::Pagination& shown(const ui::ReportPreview& preview, const print::Report& report) {
    const bool letter = preview.findChild<QComboBox*>("cbopaper")->currentText() == "Letter";
    // Any choice but Letter is taken as A4. The sizes are in points, 612 by 792 and 595 by 842.
    return report.pagination(letter ? QSizeF(612, 792) : QSizeF(595, 842));
}

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT

private slots:
    // The first page shows before the rest is laid out; the rest follows between events.
    void showsTheFirstPageAtOnceAndTheRestInTime() {
        test::ScriptedPrompts::install();
        const print::Report long1000 = report(55000);
        ui::ReportPreview preview(long1000);
        QCOMPARE(preview.objectName(), QString("reportpreview"));
        QCOMPARE(preview.windowTitle(), QString("Long Report"));
        auto* page = preview.findChild<QLabel*>("lblpage");
        QCOMPARE(page->text(), QString("Page 1 of \u2026"));
        // The test has not run the event loop yet, so only the pages laid out during construction
        // are ready.
        QVERIFY(!shown(preview, long1000).complete());
        QVERIFY(shown(preview, long1000).readyPages() < 1000);
        preview.show();
        QTRY_VERIFY_WITH_TIMEOUT(shown(preview, long1000).complete(), 20000);
        const print::Pagination& first = shown(preview, long1000);
        // The text splits at spaces into Page, 1, of and the total, so field 3 is the total; the
        // ellipsis of an unfinished layout would give 0.
        const int pages = page->text().section(' ', 3).toInt();
        QVERIFY(pages >= 1000);
        auto* scroll = preview.findChild<QScrollArea*>("pages");
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCOMPARE(page->text(), QString("Page %1 of %1").arg(pages));
        auto* paper = preview.findChild<QComboBox*>("cbopaper");
        paper->setCurrentIndex(paper->currentIndex() == 0 ? 1 : 0);
        QCOMPARE(page->text(), QString("Page 1 of \u2026"));
        // Each paper has its own pagination, so the address differs and the total has to be
        // counted anew.
        QVERIFY(&shown(preview, long1000) != &first);
        QTRY_VERIFY_WITH_TIMEOUT(!page->text().endsWith(QChar(0x2026)), 20000);
        QVERIFY(page->text().section(' ', 3).toInt() != pages);
        const QString folder = qEnvironmentVariable("KELVARA_REPORT_PDFS");
        if (!folder.isEmpty()) {
            scroll->verticalScrollBar()->setValue(0);
            preview.grab().save(folder + "/preview.png");
        }
    }

    void keysAndThePageBoxMoveThroughThePages_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to"); // 0: the last page
        QTest::newRow("PgDn") << 3 << int(Qt::Key_PageDown) << 0 << 4;
        QTest::newRow("PgUp") << 3 << int(Qt::Key_PageUp) << 0 << 2;
        QTest::newRow("PgUp on the first") << 1 << int(Qt::Key_PageUp) << 0 << 1;
        QTest::newRow("Home") << 5 << int(Qt::Key_Home) << 0 << 1;
        QTest::newRow("Ctrl+Home") << 5 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 1;
        QTest::newRow("End") << 1 << int(Qt::Key_End) << 0 << 0;
        QTest::newRow("Ctrl+End") << 2 << int(Qt::Key_End) << int(Qt::ControlModifier) << 0;
    }
    void keysAndThePageBoxMoveThroughThePages() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        test::ScriptedPrompts::install();
        const print::Report long80 = report(4000);
        ui::ReportPreview preview(long80);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto* scroll = preview.findChild<QScrollArea*>("pages");
        auto* box = preview.findChild<QSpinBox*>("spnpage");
        auto* page = preview.findChild<QLabel*>("lblpage");
        QCOMPARE(box->accessibleName(), QString("Go to page"));
        box->setFocus();
        // Selecting the old number makes the typed digits replace it; otherwise 3 would join the
        // digits already there. Return then makes the box go to that page.
        box->selectAll();
        QTest::keyClicks(box, QString::number(from));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(page->text().startsWith(QString("Page %1 of ").arg(from)));
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (to == 0) {
            // End may be pressed before the layout is done, so the last page's number is known
            // only once all pages are ready, and the label gets time to catch up.
            QTRY_VERIFY_WITH_TIMEOUT(shown(preview, long80).complete(), 20000);
            const int pages = shown(preview, long80).readyPages();
            QTRY_COMPARE(page->text(), QString("Page %1 of %1").arg(pages));
        } else {
            QVERIFY(page->text().startsWith(QString("Page %1 of ").arg(to)));
        }
        QCOMPARE(box->value(), page->text().section(' ', 1, 1).toInt());
    }

    // Enter prints (the printer selection dialog first); in the page box it only goes there.
    void enterPrints() {
        test::ScriptedPrompts::install();
        const print::Report small = report(10);
        ui::ReportPreview preview(small);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(preview.findChild<QPushButton*>("cmdprint")->isDefault());
        bool asked = false;
        // Runs from a timer inside the print dialog's own event loop: it notes that the dialog
        // came up and rejects it, which lets the blocked key press return. With no such dialog
        // open it does nothing.
        const auto closeDialog = [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                asked = true;
                dialog->reject();
            }
        };
        auto* box = preview.findChild<QSpinBox*>("spnpage");
        QTimer::singleShot(200, &preview, closeDialog);
        QTest::keyClick(box, Qt::Key_Return);
        // If Return in the box had opened the dialog, the key press would have returned only after
        // the timer had set asked. Without a dialog it returns at once, with the timer still
        // waiting.
        QVERIFY(!asked);
        QTimer::singleShot(200, &preview, closeDialog);
        QTest::keyClick(preview.findChild<QScrollArea*>("pages"), Qt::Key_Return);
        QVERIFY(asked);
    }

    // Saving while the preview is still laying out writes every page.
    void savesEveryPageBeforeTheLayoutIsDone() {
        auto& prompts = test::ScriptedPrompts::install();
        test::ScratchDir dir;
        const print::Report long200 = report(11000);
        ui::ReportPreview preview(long200);
        QVERIFY(!shown(preview, long200).complete());
        prompts.queueFileName(dir.file("long.pdf"));
        QTest::mouseClick(preview.findChild<QPushButton*>("cmdsavepdf"), Qt::LeftButton);
        // The click returns after the file is written, so the number of ready pages is by now the
        // full count.
        const int pages = shown(preview, long200).readyPages();
        QVERIFY(pages >= 200);
        QFile pdf(dir.file("long.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The word boundary keeps the page tree's own entries out: /Type /Page counts, /Type
        // /Pages does not.
        static const QRegularExpression pageObject("/Type\\s*/Page\\b");
        QCOMPARE(int(QString::fromLatin1(pdf.readAll()).count(pageObject)), pages);
        QCOMPARE(preview.findChild<QLabel*>("lblpage")->text(), QString("Page 1 of %1").arg(pages));
    }

    void savesAPdfWhereTheUserSays() {
        auto& prompts = test::ScriptedPrompts::install();
        test::ScratchDir dir;
        const print::Report small = report(10);
        ui::ReportPreview preview(small);
        prompts.queueFileName(dir.file("report.pdf"));
        QTest::mouseClick(preview.findChild<QPushButton*>("cmdsavepdf"), Qt::LeftButton);
        QCOMPARE(prompts.last().kind, test::ScriptedPrompts::Kind::SaveFileName);
        QCOMPARE(prompts.last().text, QString("Long Report"));
        QFile pdf(dir.file("report.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

KELVARA_TEST(ReportPreviewTest);
#include "reportpreviewtest.moc"
