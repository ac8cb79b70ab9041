#include "ui/base/reportpreview.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "print/layoutfile.h"
#include "print/report.h"
#include "scriptedprompts.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void showsThePagesAndFollowsThePaper() {
        test::ScriptedPrompts::install();
        const print::Report long1000 = report(55000);
        ui::ReportPreview preview(long1000);
        preview.show();
        QCOMPARE(preview.objectName(), QString("reportpreview"));
        QCOMPARE(preview.windowTitle(), QString("Long Report"));
        auto* page = preview.findChild<QLabel*>("lblpage");
        QVERIFY(page->text().startsWith("Page 1 of "));
        const int pages = page->text().section(' ', 3).toInt();
        QVERIFY(pages >= 1000);
        auto* scroll = preview.findChild<QScrollArea*>("pages");
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCOMPARE(page->text(), QString("Page %1 of %1").arg(pages));
        auto* paper = preview.findChild<QComboBox*>("cbopaper");
        paper->setCurrentIndex(paper->currentIndex() == 0 ? 1 : 0);
        QVERIFY(page->text().section(' ', 3).toInt() != pages);
        const QString folder = qEnvironmentVariable("KELVARA_REPORT_PDFS");
        if (!folder.isEmpty()) {
            scroll->verticalScrollBar()->setValue(0);
            preview.grab().save(folder + "/preview.png");
        }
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
