/*
 * Checks the progress window: its fixed layout, which values update and setMessage accept, and how
 * the percentage is joined to the message. The tests reach the label and the bar by object name
 * and compare what they show. The usual course is to set a message and a maximum, feed counters to
 * update, and then compare. The window may gather quick changes before showing them, so some
 * comparisons wait for the value while others require it at once.
 */
#include "ui/base/progresswindow.h"
#include "common/testregistry.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

using kelvara::ui::ProgressWindow;

namespace {

// This name and the bar's tie the tests to the window's children; a rename there has to be made
// here too.
QLabel* label(ProgressWindow& window) {
    return window.findChild<QLabel*>("lblmsg");
}
QProgressBar* bar(ProgressWindow& window) {
    return window.findChild<QProgressBar*>("oleprogress");
}

// The rows append the percentage to this text, padded to three places: 1 gives " -   1%", 33 gives
// " -  33%" and 100 gives " - 100%".
const QString totals = QStringLiteral("Calculating Totals...");

// Counts the texts the label is painted with, each change once.
class PaintedTexts : public QObject {
public:
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast relies on the filter being installed on a label and on nothing else.
        const QString text = static_cast<QLabel*>(watched)->text();
        // A repaint with the same text adds nothing, so the list grows only when the user would
        // see a new text.
        if (event->type() == QEvent::Paint && (texts.isEmpty() || texts.last() != text))
            texts.append(text);
        // False passes the event on, so the label still paints itself.
        return false;
    }
};

} // namespace

class TestProgressBar : public QObject {
    Q_OBJECT

private slots:
    void layout() {
        ProgressWindow window("Kelvara");
        QCOMPARE(window.objectName(), QString("progressbar"));
        QCOMPARE(window.windowTitle(), QString("Kelvara"));
        QCOMPARE(window.size(), QSize(375, 58));
        QVERIFY(window.isWindow());
        // The title bar must offer no close, minimise, maximise or system menu button.
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(window.windowModality(), Qt::NonModal);
        QCOMPARE(label(window)->geometry(), QRect(13, 0, 348, 17));
        QCOMPARE(label(window)->text(), QString("Processing.....Please Wait"));
        QVERIFY(label(window)->alignment().testFlag(Qt::AlignHCenter));
        QCOMPARE(bar(window)->geometry(), QRect(1, 26, 372, 24));
        QCOMPARE(bar(window)->minimum(), 0);
        QCOMPARE(bar(window)->maximum(), 100);
        QCOMPARE(bar(window)->value(), 0);
    }

    void userCannotCloseIt() {
        ProgressWindow window("Kelvara");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window refuses the close request and stays open; it goes away when the object is
        // destroyed.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
    }

    // The percentage is counter * 100 / max with the fraction cut off, held between 0 and 100. The
    // accepted column is the answer to the last counter only.
    void update_data() {
        QTest::addColumn<QVariant>("max");
        QTest::addColumn<QVariantList>("counters");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");

        const QVariant three(3);
        QTest::newRow("1 of 3") << three << QVariantList{1} << true << 33 << totals + " -  33%";
        QTest::newRow("2 of 3") << three << QVariantList{1, 2} << true << 66 << totals + " -  66%";
        QTest::newRow("3 of 3") << three << QVariantList{1, 2, 3} << true << 100
                                << totals + " - 100%";
        // 4 * 100 / 500 is 0.8, cut to 0. The bar already stands at 0, so no percentage is added
        // to the message.
        QTest::newRow("4 of 500 keeps the message alone")
            << QVariant(500) << QVariantList{1, 2, 3, 4} << true << 0 << totals;
        QTest::newRow("5 of 500") << QVariant(500) << QVariantList{1, 2, 3, 4, 5} << true << 1
                                  << totals + " -   1%";
        // Dividing first would give 0.29 * 100 = 28.999... in floating point, which is cut to 28.
        QTest::newRow("29 of 100 is exact")
            << QVariant(100) << QVariantList{29} << true << 29 << totals + " -  29%";
        // 2.99 of 3 is 99.67 percent and shows as 99, not rounded up to 100.
        QTest::newRow("fractions cut off")
            << QVariant(3.0) << QVariantList{1.5, 2.99} << true << 99 << totals + " -  99%";
        // Unlike a start at 0, a fall from 33 to 0 is a change, so 0% is written out.
        QTest::newRow("back to 0 after 33")
            << three << QVariantList{1, 0} << true << 0 << totals + " -   0%";
        // A counter below 0 is accepted but held at 0, which is no change, so the message stands
        // alone.
        QTest::newRow("negative counter") << three << QVariantList{-2} << true << 0 << totals;
        // 7 of 3 would be 233 percent and is held at 100.
        QTest::newRow("counter above max holds 100")
            << three << QVariantList{7} << true << 100 << totals + " - 100%";
        // A maximum of 0, below 0, unset or not a number makes update return false and change
        // nothing.
        QTest::newRow("max 0") << QVariant(0) << QVariantList{1} << false << 0 << totals;
        QTest::newRow("max negative") << QVariant(-5) << QVariantList{1} << false << 0 << totals;
        QTest::newRow("max never set") << QVariant() << QVariantList{1} << false << 0 << totals;
        QTest::newRow("max as text") << QVariant("3") << QVariantList{1} << false << 0 << totals;
        // Text and logical values are refused as counters even though QVariant could convert them
        // to numbers.
        QTest::newRow("counter as text")
            << three << QVariantList{QVariant("2")} << false << 0 << totals;
        QTest::newRow("counter as logical")
            << three << QVariantList{QVariant(true)} << false << 0 << totals;
        QTest::newRow("counter not a number")
            << three << QVariantList{QVariant(std::nan(""))} << false << 0 << totals;
        // The first counter brings 33; the refused one after it leaves bar and label as they were.
        QTest::newRow("text after progress changes nothing")
            << three << QVariantList{1, QVariant("x")} << false << 33 << totals + " -  33%";
    }

    void update() {
        QFETCH(QVariant, max);
        QFETCH(QVariantList, counters);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        QFETCH(QString, text);
        ProgressWindow window("Kelvara");
        window.setMessage(totals);
        window.setMax(max);
        window.show();
        bool result = false;
        for (const QVariant& counter : counters)
            result = window.update(counter);
        QCOMPARE(result, accepted);
        // The bar and label may follow a little later, so these comparisons keep the event loop
        // running and try again until a time limit.
        QTRY_COMPARE(bar(window)->value(), value);
        QTRY_COMPARE(label(window)->text(), text);
    }

    void maxIsStoredUnchanged() {
        ProgressWindow window("Kelvara");
        window.setMax(QVariant("12"));
        // setMax stores even a text, which update then refuses; the type is judged there, not
        // here.
        QCOMPARE(window.max(), QVariant("12"));
    }

    // Only a text that is not empty replaces the message; anything else leaves the earlier one
    // standing.
    void message_data() {
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty text keeps the old") << QVariant(QString()) << totals;
        QTest::newRow("number ignored") << QVariant(5) << totals;
        QTest::newRow("nothing ignored") << QVariant() << totals;
        QTest::newRow("new text shown")
            << QVariant("Deleting Hunts...") << QString("Deleting Hunts...");
    }

    void message() {
        QFETCH(QVariant, second);
        QFETCH(QString, shown);
        ProgressWindow window("Kelvara");
        window.setMessage(totals);
        window.setMessage(second);
        QCOMPARE(window.message(), shown);
        QCOMPARE(label(window)->text(), shown);
    }

    void newMessageStandsAloneUntilThePercentageMoves() {
        ProgressWindow window("Kelvara");
        window.setMessage("Deleting Hunts...");
        window.setMax(3);
        window.show();
        QVERIFY(window.update(1));
        window.setMessage("Deleting Active Hunts...");
        // The counter is still 1 of 3, so the percentage stays at 33 and is not added to the new
        // message. The step to 2 of 3 moves it to 66, and then it appears.
        QVERIFY(window.update(1));
        QCOMPARE(label(window)->text(), QString("Deleting Active Hunts..."));
        QVERIFY(window.update(2));
        QTRY_COMPARE(label(window)->text(), QString("Deleting Active Hunts... -  66%"));
    }

    void changesWithin50msAreShownTogether() {
        ProgressWindow window("Kelvara");
        window.setMessage(totals);
        window.setMax(1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintedTexts painted;
        label(window)->installEventFilter(&painted);
        QElapsedTimer timer;
        timer.start();
        // Counters 1 to 1000 pass through 100 changes of percentage, one for every ten counters.
        for (int i = 1; i <= 1000; ++i)
            window.update(i);
        const qint64 spent = timer.elapsed();
        // Compared without waiting: the last update must put 100% on the label at once, even
        // within 50 ms of the one before.
        QCOMPARE(label(window)->text(), totals + " - 100%");
        // The allowance grows with the time the loop took: 200 ms permits 3 + 4 = 7 painted texts,
        // far fewer than the 100 changes.
        QVERIFY2(painted.texts.size() <= 3 + spent / 50, qPrintable(painted.texts.join('|')));
    }

    void progressWithoutMessageKeepsTheWaitText() {
        ProgressWindow window("Kelvara");
        window.setMax(2);
        // The window is never shown here, and update still accepts the counter and sets the label.
        QVERIFY(window.update(1));
        QCOMPARE(label(window)->text(), QString("Processing.....Please Wait -  50%"));
    }
};

KELVARA_TEST(TestProgressBar);
#include "progresswindowtest.moc"
