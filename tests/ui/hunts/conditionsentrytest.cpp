#include "common/testregistry.h"
#include "data/appvars.h"
#include "huntcheckfixture.h"
#include "scriptedprompts.h"
#include "ui/hunts/huntcheckwindow.h"
#include "ui/hunts/huntentryform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kelvara;
using test::HuntCheckFixture;

namespace {

template <typename T = QWidget> T* control(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void typeInto(QWidget& window, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(window, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

test::ScriptedPrompts& prompts() {
    return static_cast<test::ScriptedPrompts&>(ui::prompts());
}

// The access keys of the visible captions and buttons, each with the captions that use it.
QMultiHash<QChar, QString> accessKeys(QWidget& window) {
    QMultiHash<QChar, QString> keys;
    const auto add = [&keys](const QWidget* owner, const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (owner->isVisible() && at >= 0 && at + 1 < text.size())
            keys.insert(text.at(at + 1).toLower(), text);
    };
    for (const QLabel* caption : window.findChildren<QLabel*>())
        add(caption, caption->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        add(button, button->text());
    return keys;
}

void verifyNoAccessKeyTwice(QWidget& window) {
    const QMultiHash<QChar, QString> keys = accessKeys(window);
    for (const QChar key : keys.uniqueKeys())
        QVERIFY2(keys.count(key) == 1, qPrintable(QStringList(keys.values(key)).join(", ")));
    QVERIFY(keys.contains('t') && keys.contains('w'));
}

} // namespace

class ConditionsEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::ScriptedPrompts::install(); }

    void eachBoxRefusesWhatDoesNotFitOnSave_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("a letter in the temperature") << "txttemp"
                                                     << "2O"
                                                     << "The Temperature \"2O\" is not a number";
        QTest::newRow("a wind of 400 mph") << "txtwindspeed"
                                           << "400"
                                           << "A Wind Speed of 400 mph is beyond";
        QTest::newRow("a humidity of 120") << "txthumidity"
                                           << "120"
                                           << "A Humidity of 120% is beyond";
        QTest::newRow("gusts below the wind") << "txtgusts"
                                              << "3"
                                              << "below the Wind Speed";
        QTest::newRow("a pressure in hPa") << "txtpressure"
                                           << "1013"
                                           << "17.00 to 32.50 inHg";
    }
    void eachBoxRefusesWhatDoesNotFitOnSave() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        HuntCheckFixture fixture;
        const int records = fixture.hunts().recordCount();
        fixture.home.vars().medit = false;
        ui::HuntEntryForm form(fixture.home.context(), {});
        activate(form);
        typeInto(form, "txtwindspeed", "10");
        typeInto(form, qPrintable(box), typed);
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QVERIFY2(prompts().last().text.contains(message), qPrintable(prompts().last().text));
        QVERIFY(form.isVisible() && form.isEnabled());
        QVERIFY(control(form, qPrintable(box))->hasFocus());
        QCOMPARE(fixture.hunts().recordCount(), records);
    }

    void theHuntCheckShowsARefusalOnItsHuntPage() {
        HuntCheckFixture fixture;
        ui::HuntCheckWindow window(fixture.home.context(), nullptr);
        window.show();
        typeInto(window, "txthumidity", "abc");
        auto* pages = control<QTabWidget>(window, "pageframe1");
        pages->setCurrentIndex(1);
        QTest::mouseClick(control<QPushButton>(window, "cmdsave"), Qt::LeftButton);
        QVERIFY(prompts().last().text.startsWith("The Humidity \"abc\" is not a number"));
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(window.isVisible());
        QCOMPARE(int(fixture.hunts().number("status")), 2);
    }

    void accessKeysDoNotClash() {
        HuntCheckFixture fixture;
        for (const bool kill : {false, true}) {
            fixture.home.vars().medit = kill;
            if (kill)
                fixture.hunts().replace("status", 3);
            ui::HuntEntryForm form(fixture.home.context(), {});
            form.show();
            QCOMPARE(control(form, "txtngps")->isVisible(), kill);
            verifyNoAccessKeyTwice(form);
        }
        fixture.hunts().replace("status", 2);
        ui::HuntCheckWindow window(fixture.home.context(), nullptr);
        window.show();
        verifyNoAccessKeyTwice(window);
    }
};

KELVARA_TEST(ConditionsEntryTest);
#include "conditionsentrytest.moc"
