/*
 * Opens the field notes window over one sample hunt, works its widgets, clicks Print and checks
 * the texts of the preview that the scripted prompts recorded. The prompts are installed before a
 * window is made, so that printing ends in a recorded preview which the test can read back. The
 * hunt goes in through the constructor, so its fields must be filled in before that. Slots ending
 * in _data supply the rows for the slot of the same name.
 */
#include "ui/reports/fieldnoteswindow.h"
#include "common/testregistry.h"
#include "reporthome.h"
#include "scriptedprompts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvara;
using test::ScriptedPrompts;

namespace {

// Counts the texts that are nothing but "Entry" and a number. The anchors keep out a longer text
// that merely contains those words, so twelve printed blocks give 12.
int entryBlocks(const ScriptedPrompts::Previewed& shown) {
    return int(shown.texts().filter(QRegularExpression("^Entry \\d+$")).size());
}

// Leaves rsunmoon and rconditions unset; the test that wants those lines sets them on its own
// copy.
journal::FieldNotes hunt() {
    journal::FieldNotes h;
    h.rdate1 = QDate(2026, 11, 10);
    h.rtime1 = "05:30";
    h.rlocation = "North-East Stand";
    h.rgame = "Whitetail";
    h.rcall1 = "Grunt Tube";
    h.rdetails = "WIND FROM THE NORTHWEST";
    return h;
}

} // namespace

class FieldNotesWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The 4 entries and the checked option2 seen here are the starting values that the "default
    // four" printing row relies on.
    void theWindowAsksHowManyEntries() {
        ScriptedPrompts::install();
        test::ReportHome home;
        ui::FieldNotesWindow window(home.context(), hunt());
        QCOMPARE(window.objectName(), QString("manualform"));
        QCOMPARE(window.windowTitle(), QString("Field Notes"));
        QCOMPARE(window.findChild<QLineEdit*>("txtformcount")->text(), QString("4"));
        QVERIFY(window.findChild<QRadioButton*>("option2")->isChecked());
        QCOMPARE(window.findChild<QRadioButton*>("option1")->text(), QString("Yes"));
        QCOMPARE(window.findChild<QPushButton*>("cmdprint")->text(), QString("&Print"));
    }

    void theSunMoonAndConditionsLinesArePrintedUnderTheHuntWhenItHasThem_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("conditions");
        QTest::newRow("a fix and conditions")
            << "Sunrise 07:03  Sunset 16:31  Shooting light 06:33 - 17:01  "
               "Moon: Waning Crescent, 1% lit"
            << "28 °F, wind NNW 8 mph";
        QTest::newRow("neither") << ""
                                 << "";
    }
    void theSunMoonAndConditionsLinesArePrintedUnderTheHuntWhenItHasThem() {
        QFETCH(QString, line);
        QFETCH(QString, conditions);
        auto& prompts = ScriptedPrompts::install();
        test::ReportHome home;
        journal::FieldNotes notes = hunt();
        notes.rsunmoon = line;
        notes.rconditions = conditions;
        ui::FieldNotesWindow window(home.context(), notes);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdprint"), Qt::LeftButton);
        QCOMPARE(prompts.previews().size(), 1u);
        const QStringList texts = prompts.previews().back().texts();
        // The sun and moon must come out as one text equal to the stored line. Without a line the
        // expected list is empty, so a lone label starting with "Sun" fails too.
        QCOMPARE(texts.filter(QRegularExpression("^Sun")),
                 line.isEmpty() ? QStringList() : QStringList{line});
        // The notes hold only the value; the "Conditions: " label is added in printing and must be
        // absent when there is no value.
        QCOMPARE(texts.filter(QRegularExpression("^Conditions")),
                 conditions.isEmpty() ? QStringList() : QStringList{"Conditions: " + conditions});
    }

    // An empty count means the box is left untouched, which is different from typing 0.
    void printsOneBlockPerEntryEveryTime_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("changes");
        QTest::newRow("default four") << "" << false;
        QTest::newRow("none") << "0" << false;
        QTest::newRow("twelve with changes") << "12" << true;
    }
    // Prints twice from the same window, so that a count or heading left over from the first run
    // would show in the second.
    void printsOneBlockPerEntryEveryTime() {
        QFETCH(QString, count);
        QFETCH(bool, changes);
        auto& prompts = ScriptedPrompts::install();
        test::ReportHome home;
        ui::FieldNotesWindow window(home.context(), hunt());
        if (!count.isEmpty())
            window.findChild<QLineEdit*>("txtformcount")->setText(count);
        if (changes)
            window.findChild<QRadioButton*>("option1")->click();
        const int wanted = count.isEmpty() ? 4 : count.toInt();
        for (int run = 0; run < 2; ++run) {
            QTest::mouseClick(window.findChild<QPushButton*>("cmdprint"), Qt::LeftButton);
            QCOMPARE(prompts.previews().size(), std::size_t(run + 1));
            const auto& shown = prompts.previews().back();
            QCOMPARE(shown.layout, QString("fieldnotes"));
            QCOMPARE(entryBlocks(shown), wanted);
            QCOMPARE(shown.values.value("rmethchange").toBool(), changes);
            // The heading belongs to the entry blocks, so it needs both the changes option and at
            // least one entry; the twelve-entry row is the one that meets both.
            QCOMPARE(shown.texts().contains("Changes during the hunt"), changes && wanted > 0);
            QVERIFY(shown.texts().contains("Location: North-East Stand"));
            QVERIFY(shown.texts().contains("WIND FROM THE NORTHWEST"));
            // A window left disabled after printing would not take the next run's click.
            QVERIFY(window.isEnabled());
        }
    }
};

KELVARA_TEST(FieldNotesWindowTest);
#include "fieldnoteswindowtest.moc"
