/*
 * Drives the preferences dialog through its child widgets, looked up by object name, and checks
 * what a save, a refusal or a cancel leaves behind. Each test makes its own test::UiHome and opens
 * the window on that home's context. Edits then travel from the widgets through cmdsave to the
 * variables, the hunters table, the configuration file or the settings, and are read back from
 * there. Refusals are read from the scripted prompts, which init() installs before a test runs.
 * Two tests open a second window on the same home, to show that it starts from what the first one
 * stored.
 */
#include "ui/shell/preferenceswindow.h"
#include "common/testregistry.h"
#include "data/maptiles.h"
#include "data/settings.h"
#include "journal/unitssetting.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/base/mainwindowbase.h"
#include "uihome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvara;

class PasswordTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function. The casts of ui::prompts() to
    // ScriptedPrompts further down are valid only because this has run.
    void init() { test::ScriptedPrompts::install(); }

    void savesNameAndPreference() {
        test::UiHome home;
        test::RecordingMainWindow main;
        // Has to be set before the window is built: the constructor already reports to the main
        // window, as the check of main.calls straight after it shows.
        home.context().frmmain = &main;
        ui::PreferencesWindow window(home.context());
        QCOMPARE(main.calls, QList<bool>{false});
        auto* name = window.findChild<QLineEdit*>("txtname");
        QCOMPARE(name->text(), QString("Hunter"));
        name->setText("Anna Berg");
        window.findChild<QCheckBox*>("chkconfirmdelete")->setChecked(false);
        // click() runs the connected slot before it returns, so the result can be checked on the
        // next line without an event loop.
        window.findChild<QPushButton*>("cmdsave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(home.vars().mhuntername, QString("Anna Berg"));
        QVERIFY(!home.vars().mconfirmdelete);
        QCOMPARE(main.windowTitle(), QString("Hunter: Anna Berg"));
        // The save adds one true to the false recorded on opening, so the two calls stay paired. A
        // missing true would mean that the main window was never given back.
        QCOMPARE(main.calls, (QList<bool>{false, true}));
        // The variables were checked above; this reads the stored record, so a save that reached
        // memory alone would fail here.
        auto& hunters = home.db().table("hunters");
        QCOMPARE(hunters.text("name"), QString("Anna Berg"));
        QVERIFY(!hunters.logical("confirmdel"));
    }

    void unitsAreSavedAndShownAgain() {
        test::UiHome home;
        {
            // The inner block destroys this window before the file is read and the second window
            // opens, so nothing can be carried over in a live widget.
            ui::PreferencesWindow window(home.context());
            auto* temperature = window.findChild<QComboBox*>("cbotempunit");
            QCOMPARE(temperature->currentText(), QString("°F"));
            temperature->setCurrentText("°C");
            window.findChild<QComboBox*>("cbopressunit")->setCurrentText("hPa");
            window.findChild<QPushButton*>("cmdsave")->click();
            QCOMPARE(window.result(), int(QDialog::Accepted));
        }
        // Read from the home folder and not from the window, so the units must really have been
        // written.
        const journal::ConditionUnits saved = journal::readConditionUnits(home.db().home());
        // The wind unit was never touched, so Mph is the value the window opened with. Saving two
        // units must leave the third as it was.
        QCOMPARE(saved,
                 (journal::ConditionUnits{journal::TemperatureUnit::Celsius, journal::WindUnit::Mph,
                                          journal::PressureUnit::Hpa}));
        ui::PreferencesWindow again(home.context());
        QCOMPARE(again.findChild<QComboBox*>("cbotempunit")->currentText(), QString("°C"));
        QCOMPARE(again.findChild<QComboBox*>("cbowindunit")->currentText(), QString("mph"));
        QCOMPARE(again.findChild<QComboBox*>("cbopressunit")->currentText(), QString("hPa"));
    }

    void unitsThatCannotBeWrittenAreNoSave() {
        test::UiHome home;
        // A folder standing where the configuration file belongs makes writing fail whatever the
        // user's permissions are. The result of remove() needs no check, because mkdir() fails if
        // the file is still there.
        QFile::remove(home.db().home().configFile());
        QVERIFY(QDir().mkdir(home.db().home().configFile()));
        ui::PreferencesWindow window(home.context());
        window.show();
        window.findChild<QLineEdit*>("txtname")->setText("Anna Berg");
        window.findChild<QPushButton*>("cmdsave")->click();
        auto& prompts = static_cast<test::ScriptedPrompts&>(ui::prompts());
        QVERIFY2(prompts.last().text.contains("config.fpw"), qPrintable(prompts.last().text));
        // A failed write keeps the dialog open, so what was typed is not lost and the user can try
        // again.
        QVERIFY(window.isVisible());
        // The name was valid and was changed too, yet the record keeps the old one. A save that
        // fails on the units must not store the rest.
        QCOMPARE(home.db().table("hunters").text("name"), QString("Hunter"));
    }

    void enterInTheNameSaves() {
        test::UiHome home;
        ui::PreferencesWindow window(home.context());
        window.show();
        auto* name = window.findChild<QLineEdit*>("txtname");
        name->setFocus();
        name->setText("Anna Berg");
        // Sent to the name field and not to the window: Return has to get from the field to the
        // save without a click on the button.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(home.vars().mhuntername, QString("Anna Berg"));
    }

    void blankNameIsRefused() {
        test::UiHome home;
        ui::PreferencesWindow window(home.context());
        window.show();
        auto* name = window.findChild<QLineEdit*>("txtname");
        // Spaces alone count as blank, so the check cannot be a plain test for an empty string.
        name->setText("   ");
        window.findChild<QPushButton*>("cmdsave")->click();
        auto& prompts = static_cast<test::ScriptedPrompts&>(ui::prompts());
        QCOMPARE(prompts.last().text, QString("Cannot leave Hunter Name blank."));
        QCOMPARE(prompts.last().title, QString("Kelvara Alert"));
        // The refusal also puts the stored name back into the field in place of the three spaces.
        QCOMPARE(name->text(), QString("Hunter"));
        QVERIFY(window.isVisible());
        // The window must be usable again after the alert, not merely visible.
        QVERIFY(window.isEnabled());
    }

    void escapeStoresNothing() {
        test::UiHome home;
        test::RecordingMainWindow main;
        // Gives the title a known value, so the check at the end would notice if cancelling had
        // set it from the edited name.
        main.setWindowTitle("Hunter: Hunter");
        home.context().frmmain = &main;
        ui::PreferencesWindow window(home.context());
        window.show();
        auto* name = window.findChild<QLineEdit*>("txtname");
        name->setText("Changed");
        // Leaves by the keyboard with an unsaved edit in the field; the edit must reach neither
        // the table nor the title.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(home.db().table("hunters").text("name"), QString("Hunter"));
        QCOMPARE(main.windowTitle(), QString("Hunter: Hunter"));
        // The main window must be enabled again after a cancel as well as after a save.
        QVERIFY(main.isEnabled());
    }

    void nameTakesTwentyCharactersOfTheCodePage() {
        test::UiHome home;
        ui::PreferencesWindow window(home.context());
        window.show();
        auto* name = window.findChild<QLineEdit*>("txtname");
        name->setFocus();
        // Selects the name already there, so typing replaces it. Otherwise its characters would
        // use up part of the twenty.
        name->selectAll();
        // Types 22 characters: ten letters, a space and eleven more letters. The first 20 stay,
        // ending in "qrs", and the last two, "tu", are dropped.
        QTest::keyClicks(name, "Abcdefghij Klmnopqrstu");
        QCOMPARE(name->text(), QString("Abcdefghij Klmnopqrs"));
        name->clear();
        // Sends the characters as key events that carry only text and no key code, so that ë and Ω
        // arrive as typed input and pass through the field's own filter.
        for (const QChar c : QString::fromUtf8("Zoë Ω")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(name, &press);
        }
        // The Ω is dropped while the ë and the space before the Ω stay. The filter therefore
        // allows more than ASCII, and it drops one character without refusing the rest.
        QCOMPARE(name->text(), QString::fromUtf8("Zoë "));
    }

    void tileSourceIsCheckedThenSaved() {
        test::UiHome home;
        ui::PreferencesWindow window(home.context());
        window.show();
        auto* file = window.findChild<QLineEdit*>("txttilefile");
        auto* url = window.findChild<QLineEdit*>("txttileurl");
        QVERIFY(window.findChild<QRadioButton*>("optnone")->isChecked());
        // The radio buttons decide which field can be edited: neither with optnone, the address
        // alone with opturl.
        QVERIFY(!url->isEnabled() && !file->isEnabled());
        window.findChild<QRadioButton*>("opturl")->setChecked(true);
        QVERIFY(url->isEnabled() && !file->isEnabled());
        // Has all three placeholders, so the scheme is the one thing the check can object to.
        url->setText("file:///etc/{z}/{x}/{y}");
        window.findChild<QPushButton*>("cmdsave")->click();
        auto& prompts = static_cast<test::ScriptedPrompts&>(ui::prompts());
        QCOMPARE(prompts.last().text,
                 QString("The tile address must start with http:// or https://."));
        QVERIFY(window.isVisible());
        // A refused address must leave the settings equal to a default MapTiles, with no
        // half-stored kind or address.
        QCOMPARE(data::mapTiles(home.context().settings), data::MapTiles());

        // Goes on in the same window, which shows that a refusal does not stop a later save.
        url->setText("https://tiles.example/{z}/{x}/{y}.png");
        window.findChild<QLineEdit*>("txtattribution")->setText("Tiles by friends, 2026");
        window.findChild<QPushButton*>("cmdsave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        const data::MapTiles saved = data::mapTiles(home.context().settings);
        QCOMPARE(saved.kind, data::MapTiles::Kind::Url);
        QCOMPARE(saved.url, QString("https://tiles.example/{z}/{x}/{y}.png"));
        QCOMPARE(saved.attribution, QString("Tiles by friends, 2026"));

        ui::PreferencesWindow again(home.context());
        QVERIFY(again.findChild<QRadioButton*>("opturl")->isChecked());
        // The answer has to be queued before cmdbrowse is clicked, because the file dialog is
        // answered from the prompts while the click is still running.
        prompts.queueFileName("/maps/area.mbtiles");
        again.findChild<QRadioButton*>("optfile")->setChecked(true);
        again.findChild<QPushButton*>("cmdbrowse")->click();
        QCOMPARE(again.findChild<QLineEdit*>("txttilefile")->text(), QString("/maps/area.mbtiles"));
    }
};

KELVARA_TEST(PasswordTest);
#include "preferenceswindowtest.moc"
