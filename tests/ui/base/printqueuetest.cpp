// Printing as a user does: a report printed from its preview through the print dialog on a real
// CUPS queue (one that writes PDF files) comes out as the same pages, text for text, as the
// preview's "Save as PDF" writes.
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "cupspdfqueue.h"
#include "data/database.h"
#include "lists/listwindowsupport.h"
#include "print/layoutfile.h"
#include "print/report.h"
#include "print/reportrows.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/base/reportpreview.h"
#include "uihome.h"

#include <QComboBox>
#include <QDateTime>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

using namespace kelvara;

namespace {

// Notes enough for several pages, some with long texts.
void addNotes(data::Database& db) {
    for (int i = 0; i < 30; ++i) {
        test::addRow(db, "notes", i % 3 ? "Scouting" : "", QString("Note %1").arg(i + 1));
        db.table("notes").replace("date", QDate(2026, 9, 1).addDays(i));
        db.table("notes").replace(
            "details", QString("Fresh scrapes along the creek bottom, wind from the northwest. ")
                           .repeated(1 + i % 6));
    }
}

// The text of each page of a PDF file, its white space made single.
QStringList pageTexts(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {QStringLiteral("pdftotext failed on %1").arg(pdf)};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

// Chooses the queue in the print dialog about to open and prints, as a user does.
void printOnQueue(bool& chosen) {
    test::detail::whenReady(
        [] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()); },
        [&chosen](QWidget* window) {
            auto* dialog = static_cast<QPrintDialog*>(window);
            auto* printers = dialog->findChild<QComboBox*>("printers");
            QVERIFY(printers);
            const int queue = printers->findText(test::CupsPdfQueue::name);
            QVERIFY2(queue >= 0, qPrintable("the print dialog does not offer the queue"));
            printers->setCurrentIndex(queue);
            chosen = true;
            dialog->accept();
        },
        "the print dialog");
}

} // namespace

class PrintQueueTest : public QObject {
    Q_OBJECT

private slots:
    void aPrintedReportHasThePagesSaveAsPdfWrites() {
        const test::CupsPdfQueue queue;
        if (!queue.skipReason().isEmpty())
            QSKIP(qPrintable("no PDF print queue to print on: " + queue.skipReason()));
        QVERIFY2(queue.fault().isEmpty(), qPrintable(queue.fault()));

        auto& prompts = test::ScriptedPrompts::install();
        test::UiHome home;
        addNotes(home.db());
        const QString token =
            QStringLiteral("kelvara%1").arg(QDateTime::currentMSecsSinceEpoch(), 0, 36);
        const print::Report report(print::loadLayout("notesname"),
                                   std::make_shared<print::TableRows>(home.db().table("notes")),
                                   {{"xrptname", "General Notes"},
                                    {"rheading2", "By Name"},
                                    {"mhuntername", "Hunter"},
                                    {"mprintdate", QDate(2026, 12, 25)}},
                                   "Notes " + token);
        ui::ReportPreview preview(report);
        preview.show();

        bool chosen = false;
        printOnQueue(chosen);
        QTest::mouseClick(preview.findChild<QPushButton*>("cmdprint"), Qt::LeftButton);
        QVERIFY(chosen);
        test::ScratchDir dir;
        prompts.queueFileName(dir.file("saved.pdf"));
        QTest::mouseClick(preview.findChild<QPushButton*>("cmdsavepdf"), Qt::LeftButton);

        QVERIFY2(queue.waitUntilIdle(120), "the print job did not finish in two minutes");
        const QString printed = queue.printedFile(token);
        QVERIFY2(!printed.isEmpty(), "the PDF queue wrote no file for the report");
        const QStringList saved = pageTexts(dir.file("saved.pdf"));
        const QStringList pages = pageTexts(printed);
        QFile::remove(printed);
        QVERIFY(saved.size() >= 3);
        QCOMPARE(pages, saved);
    }
};

KELVARA_TEST(PrintQueueTest);
#include "printqueuetest.moc"
