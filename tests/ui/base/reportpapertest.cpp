/*
 * Checks that ui::reportPaper takes Letter or A4 from the printer's page size first and turns to
 * the locale when the printer gives neither. QTest runs the test once for each row filled in by
 * the function of the same name ending in _data, so a new case is a new row.
 */
#include "ui/base/reportpaper.h"
#include "common/testregistry.h"

#include <QTest>

using namespace kelvara;

class ReportPaperTest : public QObject {
    Q_OBJECT

private slots:
    void followsThePrinterThenTheLocale_data() {
        QTest::addColumn<int>("printer");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        // Page size ids start at zero, so a negative number can stand for a missing printer.
        const int none = -1;
        QTest::newRow("no printer, US") << none << "en_US" << int(QPageSize::Letter);
        QTest::newRow("no printer, Canada") << none << "fr_CA" << int(QPageSize::Letter);
        QTest::newRow("no printer, Mexico") << none << "es_MX" << int(QPageSize::Letter);
        QTest::newRow("no printer, C locale") << none << "C" << int(QPageSize::Letter);
        QTest::newRow("no printer, Germany") << none << "de_DE" << int(QPageSize::A4);
        QTest::newRow("no printer, Britain") << none << "en_GB" << int(QPageSize::A4);
        QTest::newRow("an A4 printer, US") << int(QPageSize::A4) << "en_US" << int(QPageSize::A4);
        QTest::newRow("a Letter printer, Germany")
            << int(QPageSize::Letter) << "de_DE" << int(QPageSize::Letter);
        // Legal is neither Letter nor A4, so the German locale decides and gives A4.
        QTest::newRow("a Legal printer, Germany")
            << int(QPageSize::Legal) << "de_DE" << int(QPageSize::A4);
    }
    void followsThePrinterThenTheLocale() {
        QFETCH(int, printer);
        QFETCH(QString, locale);
        QFETCH(int, paper);
        const QPageSize printerPaper =
            printer < 0 ? QPageSize() : QPageSize(QPageSize::PageSizeId(printer));
        QCOMPARE(int(ui::reportPaper(printerPaper, QLocale(locale))), paper);
    }
};

KELVARA_TEST(ReportPaperTest);
#include "reportpapertest.moc"
