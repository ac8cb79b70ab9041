#include "ui/widgets/fittingfont.h"
#include "common/testregistry.h"
#include "ui/journal/pagegrid.h"
#include "ui/journal/pagegridmodel.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QTest>

using namespace kelvara;

namespace {

const QString dateAndTime = QStringLiteral("08/28/2088  08:48");

int advance(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

class FittingFontTest : public QObject {
    Q_OBJECT

private slots:
    // DejaVu Sans, the face of a machine without an Arial-metric one, is too wide at 8 points
    // for a date and a time in the 95-pixel Date column.
    void aWideFaceShrinksUntilTheTextFits() {
        if (!QFontDatabase::families().contains("DejaVu Sans"))
            QSKIP("DejaVu Sans is not installed");
        QFont wide("DejaVu Sans");
        wide.setPointSize(8);
        QVERIFY(advance(wide, dateAndTime) > 89);
        const QFont fitted = ui::fontFitting(wide, dateAndTime, 89);
        QVERIFY(advance(fitted, dateAndTime) <= 89);
        QCOMPARE(fitted.family(), wide.family());
        QVERIFY(QFontInfo(fitted).pixelSize() < QFontInfo(wide).pixelSize());
        QFont larger = fitted;
        larger.setPixelSize(QFontInfo(fitted).pixelSize() + 1);
        QVERIFY(advance(larger, dateAndTime) > 89);
    }

    void aFontThatFitsIsKeptAndNoneShrinksBelowTheFloor() {
        QFont font;
        font.setPointSize(8);
        QCOMPARE(ui::fontFitting(font, "12", 500), font);
        QCOMPARE(QFontInfo(ui::fontFitting(font, dateAndTime, 5, 7)).pixelSize(), 7);
    }

    // Whatever face the machine has, the widest date and time fit the Planned page's Date column.
    void theDateColumnFitsADateAndATime() {
        ui::PageGrid grid;
        const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid);
        const int column = ui::pageColumns(1).first().width - 2 * (margin + 1);
        const QChar digit = ui::widestDigit(grid.font());
        const QString widest = QStringLiteral("%1%1/%1%1/%1%1%1%1  %1%1:%1%1").arg(digit);
        QVERIFY(advance(grid.font(), widest) <= column);
        QVERIFY(advance(grid.font(), widest) >= advance(grid.font(), dateAndTime));
    }
};

KELVARA_TEST(FittingFontTest);
#include "fittingfonttest.moc"
