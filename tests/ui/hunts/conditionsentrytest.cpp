/*
 * Tests the weather and notes boxes that the hunt entry form and the hunt check share: what they
 * refuse, how units are converted, and what reaches the conditions table. The tests fill the boxes
 * by control name through typeInto() and choose(), save, and read the result back with
 * readConditions(). Values are stored in one fixed set of units, whatever units are shown, so
 * several tests write the units setting before a form opens. The last tests cover the size of the
 * windows and their access keys.
 */
#include "common/testregistry.h"
#include "data/appvars.h"
#include "huntcheckfixture.h"
#include "journal/conditionstable.h"
#include "journal/unitssetting.h"
#include "scriptedprompts.h"
#include "ui/hunts/huntcheckwindow.h"
#include "ui/hunts/huntentryform.h"
#include "ui/shell/preferenceswindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kelvara;
using test::HuntCheckFixture;

namespace {

// A wrong name ends the run with that name in the message, so callers use the pointer without
// checking it.
template <typename T = QWidget> T* control(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Selecting the old text first makes the keys replace it. Real key clicks are used so that the box
// treats the text as typed by the user.
void typeInto(QWidget& window, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(window, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// A box has the keyboard focus only in an active window, so tests that check hasFocus() need this
// and not just show().
void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The cast holds only because init() installs ScriptedPrompts before each test.
test::ScriptedPrompts& prompts() {
    return static_cast<test::ScriptedPrompts&>(ui::prompts());
}

// The access keys of the visible captions and buttons, each with the captions that use it.
QMultiHash<QChar, QString> accessKeys(QWidget& window) {
    QMultiHash<QChar, QString> keys;
    const auto add = [&keys](const QWidget* owner, const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        // Hidden controls are left out, so the window must be shown before this is called, and
        // captions that are never visible together may share a key. "&Wind" would be entered under
        // "w".
        if (owner->isVisible() && at >= 0 && at + 1 < text.size())
            keys.insert(text.at(at + 1).toLower(), text);
    };
    for (const QLabel* caption : window.findChildren<QLabel*>())
        add(caption, caption->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        add(button, button->text());
    return keys;
}

void choose(QWidget& window, const char* name, const QString& text) {
    auto* box = control<QComboBox>(window, name);
    // An entry that is not in the list fails with its text, where setCurrentIndex(-1) would
    // quietly clear the box.
    QVERIFY2(box->findText(text) >= 0, qPrintable(text));
    box->setCurrentIndex(box->findText(text));
}

const journal::ConditionUnits metric{journal::TemperatureUnit::Celsius, journal::WindUnit::Kmh,
                                     journal::PressureUnit::Hpa};

// Opens the entry form on the hunt, as the main window does to change it.
struct OpenedHunt {
    // The hunts table must stand on the record and medit must be set before the form is built, as
    // the form takes both from there.
    OpenedHunt(HuntCheckFixture& fixture, const QString& key) {
        QVERIFY(journal::seekKey(fixture.hunts(), key));
        fixture.home.vars().medit = true;
        form = std::make_unique<ui::HuntEntryForm>(fixture.home.context(), journal::PageLists{});
        form->show();
    }
    QString text(const char* name) { return control<QLineEdit>(*form, name)->text(); }
    void save() { QVERIFY(form->savetraprec()); }
    std::unique_ptr<ui::HuntEntryForm> form;
};

void verifyNoAccessKeyTwice(QWidget& window) {
    const QMultiHash<QChar, QString> keys = accessKeys(window);
    for (const QChar key : keys.uniqueKeys())
        QVERIFY2(keys.count(key) == 1, qPrintable(QStringList(keys.values(key)).join(", ")));
    // Guards against an empty pass: if no captions were collected, there would be no clash either.
    // The windows tested must therefore each have a "t" and a "w" key.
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
        // The second character is the letter O, not a zero.
        QTest::newRow("a letter in the temperature") << "txttemp"
                                                     << "2O"
                                                     << "The Temperature \"2O\" is not a number";
        QTest::newRow("a wind of 400 mph") << "txtwindspeed"
                                           << "400"
                                           << "A Wind Speed of 400 mph is beyond";
        QTest::newRow("a humidity of 120") << "txthumidity"
                                           << "120"
                                           << "A Humidity of 120% is beyond";
        // The test types a wind speed of 10 before each row's value, so gusts of 3 are too low.
        QTest::newRow("gusts below the wind") << "txtgusts"
                                              << "3"
                                              << "below the Wind Speed";
        // 1013 is an ordinary pressure in hPa, but the units are left at their defaults here, and
        // the box reads it as inHg.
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
        // With medit off the form enters a new hunt, so a save that went through would show as one
        // more record.
        fixture.home.vars().medit = false;
        ui::HuntEntryForm form(fixture.home.context(), {});
        activate(form);
        typeInto(form, "txtwindspeed", "10");
        typeInto(form, qPrintable(box), typed);
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QVERIFY2(prompts().last().text.contains(message), qPrintable(prompts().last().text));
        QVERIFY(form.isVisible() && form.isEnabled());
        // The refusal leaves the form open and puts the cursor in the box at fault.
        QVERIFY(control(form, qPrintable(box))->hasFocus());
        QCOMPARE(fixture.hunts().recordCount(), records);
    }

    // Scent and notes refuse what the conditions table's code page cannot hold, typed one key
    // at a time, pasted, or committed by an input method, and save what they hold.
    void scentAndNotesRefuseCharactersTheTableCannotHold() {
        HuntCheckFixture fixture;
        fixture.home.vars().medit = false;
        ui::HuntEntryForm form(fixture.home.context(), {});
        activate(form);
        for (const char* name : {"txtscent", "txtcondnotes"}) {
            auto* box = control<QLineEdit>(form, name);
            box->setFocus();
            for (const QString& key : {QString("a"), QString::fromUtf8("Ω"), QString::fromUtf8("€"),
                                       QString::fromUtf8("🦌"), QString("b")}) {
                // QTest::keyClicks works through Latin-1 codes and cannot type these characters,
                // so the events are made by hand and carry only their text. The deer is two QChars
                // in one event.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
                QApplication::sendEvent(box, &press);
            }
            QApplication::clipboard()->setText(QString::fromUtf8("Ωmega"));
            // One bad character refuses the whole paste: "mega" does not get in without its first
            // letter.
            box->paste();
            for (const QString& committed : {QString::fromUtf8("ж"), QString::fromUtf8("é")}) {
                QInputMethodEvent event;
                event.setCommitString(committed);
                QApplication::sendEvent(box, &event);
            }
            // Of the typed keys "a", "€" and "b" remain, the paste adds nothing, and of the two
            // committed texts only "é" is taken.
            QCOMPARE(box->text(), QString::fromUtf8("a€bé"));
        }
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        // The new hunt is the last record of the table.
        fixture.hunts().goBottom();
        const std::optional<journal::Conditions> stored =
            journal::readConditions(fixture.home.db(), fixture.hunts().text("huntkey"));
        QVERIFY(stored);
        QCOMPARE(stored->scent, QString::fromUtf8("a€bé"));
        QCOMPARE(stored->notes, QString::fromUtf8("a€bé"));
    }

    void theHuntCheckShowsARefusalOnItsHuntPage() {
        HuntCheckFixture fixture;
        ui::HuntCheckWindow window(fixture.home.context(), nullptr);
        window.show();
        typeInto(window, "txthumidity", "abc");
        auto* pages = control<QTabWidget>(window, "pageframe1");
        // Leaves the page with the bad humidity, so the refusal has to bring page 0 back for the
        // user to see the box.
        pages->setCurrentIndex(1);
        QTest::mouseClick(control<QPushButton>(window, "cmdsave"), Qt::LeftButton);
        QVERIFY(prompts().last().text.startsWith("The Humidity \"abc\" is not a number"));
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(window.isVisible());
        // A refused check changes nothing in the hunt, which keeps its status 2.
        QCOMPARE(int(fixture.hunts().number("status")), 2);
    }

    void aHuntSavesAndReopensWithItsConditions() {
        HuntCheckFixture fixture;
        journal::writeConditionUnits(fixture.home.db().home(), metric);
        {
            OpenedHunt hunt(fixture, fixture.huntkey);
            QWidget& form = *hunt.form;
            typeInto(form, "txttemp", "-40");
            typeInto(form, "txtwindspeed", "30");
            typeInto(form, "txtgusts", "45");
            typeInto(form, "txtpressure", "1013.2");
            typeInto(form, "txthumidity", "64");
            choose(form, "cboptrend", "Falling");
            choose(form, "cbosky", "Part cloudy");
            choose(form, "cbowindfrom", "NW");
            // choose() needs an entry of the list; setCurrentText() also works for free text if
            // the box can be edited.
            control<QComboBox>(form, "cboprecip")->setCurrentText("Light snow");
            typeInto(form, "txtscent", "Doe estrus");
            typeInto(form, "txtcondnotes", "Wind swung north at ten");
            hunt.save();
        }
        const journal::Conditions stored =
            *journal::readConditions(fixture.home.db(), fixture.huntkey);
        // Stored in Fahrenheit, mph and inHg: -40 is the same in both scales, 30 km/h is 18.64 mph
        // and kept as 18.6, 45 km/h is 27.96 and kept as 28.0, and 1013.2 hPa gives 29.92.
        QCOMPARE(*stored.temp, -40.0);
        QCOMPARE(*stored.windspeed, 18.6);
        QCOMPARE(*stored.gusts, 28.0);
        QCOMPARE(*stored.pressure, 29.92);
        QCOMPARE(*stored.humidity, 64);
        // The trend is stored as a one-letter code, whereas sky and wind direction keep the text
        // of the list.
        QCOMPARE(stored.ptrend, QString("F"));
        QCOMPARE(stored.sky, QString("Part cloudy"));
        QCOMPARE(stored.windfrom, QString("NW"));
        QCOMPARE(stored.precip, QString("Light snow"));
        QCOMPARE(stored.scent, QString("Doe estrus"));
        QCOMPARE(stored.notes, QString("Wind swung north at ten"));

        OpenedHunt again(fixture, fixture.huntkey);
        // Rounding in storage must not show when the form opens again in the same units: 18.6 mph
        // is 29.93 km/h and reads 30, and 28.0 mph is 45.06 and reads 45.
        const std::pair<const char*, QString> shown[] = {
            {"txttemp", "-40"},
            {"txtwindspeed", "30"},
            {"txtgusts", "45"},
            {"txtpressure", "1013.2"},
            {"txthumidity", "64"},
            {"txtscent", "Doe estrus"},
            {"txtcondnotes", "Wind swung north at ten"}};
        for (const auto& [name, text] : shown)
            QCOMPARE(again.text(name), text);
        QCOMPARE(control<QComboBox>(*again.form, "cboptrend")->currentText(), QString("Falling"));
        QCOMPARE(control<QComboBox>(*again.form, "cboprecip")->currentText(),
                 QString("Light snow"));
    }

    // Shown in other units a value may round; saved untouched it keeps what was stored.
    void anUntouchedBoxKeepsItsStoredValueInOtherUnits() {
        HuntCheckFixture fixture;
        journal::writeConditionUnits(fixture.home.db().home(), metric);
        {
            OpenedHunt hunt(fixture, fixture.huntkey);
            // 1013.5 hPa is stored as 29.929 inHg, one digit more than the box shows in inHg. 20.3
            // degrees Celsius is 68.54 Fahrenheit and shows as 68.5.
            typeInto(*hunt.form, "txtpressure", "1013.5");
            typeInto(*hunt.form, "txttemp", "20.3");
            hunt.save();
        }
        journal::writeConditionUnits(fixture.home.db().home(), {});
        {
            OpenedHunt hunt(fixture, fixture.huntkey);
            QCOMPARE(hunt.text("txtpressure"), QString("29.93"));
            QCOMPARE(hunt.text("txttemp"), QString("68.5"));
            hunt.save();
        }
        // Reading the box back would have stored 29.93. The form must therefore write only what
        // the user has changed.
        QCOMPARE(*journal::readConditions(fixture.home.db(), fixture.huntkey)->pressure, 29.929);
        journal::Conditions twoLines = *journal::readConditions(fixture.home.db(), fixture.huntkey);
        // A one-line box cannot show the line break as it is, so notes of two lines would be
        // damaged if an untouched box were saved from its text.
        twoLines.notes = "Still at dawn\r\nwind by nine";
        journal::writeConditions(fixture.home.db(), fixture.huntkey, twoLines);
        // Opens and saves the form in one statement; the temporary is destroyed at its end.
        OpenedHunt(fixture, fixture.huntkey).save();
        QCOMPARE(*journal::readConditions(fixture.home.db(), fixture.huntkey), twoLines);
        {
            OpenedHunt hunt(fixture, fixture.huntkey);
            // These are the only conditions this hunt has. With all three emptied, the save must
            // remove the stored conditions, so that reading finds none rather than a blank set.
            for (const char* name : {"txtpressure", "txttemp", "txtcondnotes"}) {
                auto* box = control<QLineEdit>(*hunt.form, name);
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
            }
            hunt.save();
        }
        QVERIFY(!journal::readConditions(fixture.home.db(), fixture.huntkey));
    }

    void theCheckGivesItsConditionsToTheRecordsItMakes() {
        HuntCheckFixture fixture;
        ui::HuntCheckWindow window(fixture.home.context(), nullptr);
        window.show();
        typeInto(window, "txttemp", "31");
        choose(window, "cbowindfrom", "N");
        auto* pages = control<QTabWidget>(window, "pageframe1");
        pages->setCurrentIndex(1);
        QListWidget* games = pages->widget(1)->findChild<QListWidget*>("lstAvailable");
        games->setCurrentItem(games->findItems("BUCK", Qt::MatchExactly).value(0));
        QTest::mouseClick(pages->widget(1)->findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(window, "cmdsave"), Qt::LeftButton);
        // Adding one BUCK makes one record of its own beside the checked hunt.
        const QList<int> made = fixture.madeRecords();
        QCOMPARE(made.size(), 1);
        fixture.hunts().goTo(made.first());
        const QString kill = fixture.hunts().text("huntkey");
        // Both the new record and the hunt that was checked must carry the conditions.
        for (const QString& key : {kill, fixture.huntkey}) {
            const std::optional<journal::Conditions> kept =
                journal::readConditions(fixture.home.db(), key);
            QVERIFY(kept);
            QCOMPARE(*kept->temp, 31.0);
            QCOMPARE(kept->windfrom, QString("N"));
        }
    }

    // With room left for a title bar and a desktop panel on a 1024 by 768 screen.
    void theFormsFitASmallScreen() {
        HuntCheckFixture fixture;
        // Status 3 with medit on opens the form with its additional kill fields. The status goes
        // back to 2 afterwards, because the check is opened on an active hunt.
        fixture.hunts().replace("status", 3);
        fixture.home.vars().medit = true;
        ui::HuntEntryForm form(fixture.home.context(), {});
        form.show();
        fixture.hunts().replace("status", 2);
        ui::HuntCheckWindow window(fixture.home.context(), nullptr);
        window.show();
        for (const QWidget* shown :
             {static_cast<QWidget*>(&form), static_cast<QWidget*>(&window)}) {
            // This leaves 68 pixels of the screen's height and 24 of its width.
            QVERIFY2(shown->height() <= 700, qPrintable(QString::number(shown->height())));
            QVERIFY(shown->width() <= 1000);
        }
    }

    void accessKeysDoNotClash() {
        HuntCheckFixture fixture;
        // The form shows different controls for a kill, such as txtngps, so its keys are checked
        // once in each state.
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
        window.reject();
        ui::PreferencesWindow preferences(fixture.home.context());
        preferences.show();
        verifyNoAccessKeyTwice(preferences);
    }
};

KELVARA_TEST(ConditionsEntryTest);
#include "conditionsentrytest.moc"
