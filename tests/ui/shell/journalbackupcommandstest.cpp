/*
 * Takes a journal through backup and restore, and checks two restores that must leave the data
 * alone: one while a hunt form is open, one from a file that is no zip. File names and the
 * confirmation are queued before each command, as the commands ask for them while they run. The
 * prompts recorded and the record counts then show what happened.
 */
#include "ui/shell/journalbackupcommands.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "uihome.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace kelvara;

class JournalBackupCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::ScriptedPrompts::install(); }

    void backupThenRestoreGivesBackTheJournal() {
        test::UiHome home;
        home.addHunts(5);
        test::RecordingMainWindow main;
        home.context().frmmain = &main;
        // Replaces the set from init() to get a reference to it; its list of prompts starts empty.
        auto& prompts = test::ScriptedPrompts::install();
        const test::ScratchDir dir;
        const QString zip = dir.path() + "/journal.zip";
        prompts.queueFileName(zip);
        ui::backUpJournal(home.context(), nullptr);
        // Text in single quotes is literal in a Qt date format, so 5 March 2024 gives
        // /kelvara-2024-03-05.zip.
        QVERIFY(prompts.shown()[0].text.endsWith(
            QDate::currentDate().toString("'/kelvara-'yyyy-MM-dd'.zip'")));
        QVERIFY(prompts.last().text.startsWith("The journal ("));

        // The journal now holds 5 + 3 = 8 hunts, so a count of 5 at the end can only come from the
        // backup.
        home.addHunts(3);
        prompts.queueFileName(zip);
        prompts.queueAnswer(true);
        ui::restoreJournal(home.context(), nullptr);
        // The hunts table holds hunts, kills and sightings; the date is in the program's format.
        static const QRegularExpression question(
            R"(^This backup was made on \d\d/\d\d/\d{4} \d\d:\d\d and holds 5 records of hunts, )"
            R"(kills and sightings\.)");
        // Prompts so far: 0 the save dialog, 1 the backup's closing message, 2 the open dialog, 3
        // this question.
        QVERIFY2(question.match(prompts.shown()[3].text).hasMatch(),
                 qPrintable(prompts.shown()[3].text));
        QVERIFY(prompts.last().text.startsWith("The journal was restored."));
        QVERIFY(home.db().isOpen("hunts"));
        QCOMPARE(home.db().table("hunts").recordCount(), 5);
        // A completed restore leaves exactly one folder under backup; the damaged file below must
        // not even create backup.
        QCOMPARE(QDir(home.home() + "/backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
                 1);
        QCOMPARE(main.calls.last(), true);
    }

    void restoreIsRefusedWhileAHuntFormIsOpen() {
        test::UiHome home;
        auto& prompts = test::ScriptedPrompts::install();
        // No file name is queued, so the refusal has to come before the open dialog, which would
        // otherwise fail the test.
        home.vars().mmodal = true;
        ui::restoreJournal(home.context(), nullptr);
        QCOMPARE(prompts.shown().size(), std::size_t(1));
        QCOMPARE(prompts.last().text, QString("Close the hunt form before restoring the journal."));
    }

    void aDamagedBackupChangesNothing() {
        test::UiHome home;
        home.addHunts(2);
        auto& prompts = test::ScriptedPrompts::install();
        const test::ScratchDir dir;
        QFile junk(dir.path() + "/junk.zip");
        junk.open(QIODevice::WriteOnly);
        junk.write("not a zip at all");
        junk.close();
        prompts.queueFileName(junk.fileName());
        ui::restoreJournal(home.context(), nullptr);
        QVERIFY(prompts.last().text.contains(junk.fileName()));
        QCOMPARE(home.db().table("hunts").recordCount(), 2);
        QVERIFY(!QDir(home.home() + "/backup").exists());
    }
};

KELVARA_TEST(JournalBackupCommandsTest);
#include "journalbackupcommandstest.moc"
