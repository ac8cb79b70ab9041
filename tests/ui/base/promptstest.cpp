/*
 * Tests the prompts through which the program talks to its user, both the scripted ones for tests
 * and the real dialogs. The scripted tests queue answers, call the prompts and read back what was
 * recorded. A dialog test first hands a handler to onNextDialog, because the prompt call blocks in
 * the dialog's own event loop. The handler runs inside that loop, checks the dialog and closes it;
 * only then does the call return, and the test compares its result.
 */
#include "ui/base/prompts.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "scriptedprompts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

using kelvara::test::ScriptedPrompts;

namespace {

// Runs handle on the modal dialog that the code under test opens next.
void onNextDialog(std::function<void(QWidget*)> handle) {
    // The zero timer fires once an event loop runs, which is the one the dialog starts. handle is
    // copied into the lambda because this function has returned by then. The widget is null when
    // no modal dialog is open, so handlers check it first.
    QTimer::singleShot(0, [handle] { handle(QApplication::activeModalWidget()); });
}

} // namespace

class TestShellPrompts : public QObject {
    Q_OBJECT

private slots:
    // Takes the scripted prompts out again after each test and data row, so that the dialog tests
    // get the real dialogs.
    void cleanup() { kelvara::ui::installPrompts(nullptr); }

    void scriptedAnswersInOrderAndRecords() {
        auto& scripted = ScriptedPrompts::install();
        scripted.queueAnswer(true);
        scripted.queueAnswer(false);
        scripted.queueFileName("/tmp/out.kml");
        auto& shown = kelvara::ui::prompts();
        shown.notice(nullptr, "Kelvara Alert", "Saved.");
        // Answers are used in the order they were queued: true for this question, false for the
        // next. The notice before it uses none.
        QVERIFY(shown.ask(nullptr, "Kelvara Alert", "Delete?"));
        QVERIFY(!shown.ask(nullptr, "Notice", "Really?", false));
        QCOMPARE(shown.saveFileName(nullptr, "Save KML", "kills", "kml"), QString("/tmp/out.kml"));
        QCOMPARE(scripted.pendingAnswers(), 0);
        // One notice, two questions and one file name make four records, so index 2 is the second
        // question, the one asked with a default of no.
        QCOMPARE(scripted.shown().size(), 4u);
        QCOMPARE(scripted.shown()[0].kind, ScriptedPrompts::Kind::Notice);
        QCOMPARE(scripted.shown()[0].text, QString("Saved."));
        QCOMPARE(scripted.shown()[2].title, QString("Notice"));
        QVERIFY(!scripted.shown()[2].defaultYes);
        QCOMPARE(scripted.last().kind, ScriptedPrompts::Kind::SaveFileName);
        QCOMPARE(scripted.last().title, QString("Save KML"));
        // For a file name prompt the recorded text is the proposed name, not the name that was
        // returned.
        QCOMPARE(scripted.last().text, QString("kills"));
    }

    void scriptedUnexpectedQuestionFailsAndAnswersNo() {
        ScriptedPrompts::install();
        // This covers the next check that runs, which is the one that fails inside ask. If ask
        // reported nothing, the QVERIFY below would pass where a failure is expected, and the test
        // would fail.
        QEXPECT_FAIL("", "no answer was queued", Continue);
        const bool answer = kelvara::ui::prompts().ask(nullptr, "Kelvara Alert", "Delete?");
        QVERIFY(!answer);
    }

    void dialogAskHonoursDefault_data() {
        QTest::addColumn<bool>("defaultYes");
        QTest::newRow("default yes") << true;
        QTest::newRow("default no") << false;
    }

    void dialogAskHonoursDefault() {
        QFETCH(bool, defaultYes);
        bool checked = false;
        onNextDialog([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->windowTitle(), QString("Kelvara Alert"));
            QCOMPARE(box->text(), QString("Delete this hunt?"));
            QVERIFY(box->button(QMessageBox::Yes) && box->button(QMessageBox::No));
            // A failed check leaves only the lambda, not the test, so this flag shows that the
            // handler got through all of them.
            checked = true;
            // Return presses the default button, so the answer must equal defaultYes.
            QTest::keyClick(box, Qt::Key_Return);
        });
        const bool yes =
            kelvara::ui::prompts().ask(nullptr, "Kelvara Alert", "Delete this hunt?", defaultYes);
        QVERIFY(checked);
        QCOMPARE(yes, defaultYes);
    }

    void dialogNoticeIsAnInformationBox() {
        bool checked = false;
        onNextDialog([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Information);
            QVERIFY(box->button(QMessageBox::Ok));
            // A notice has OK alone, so there is nothing to choose.
            QCOMPARE(box->buttons().size(), 1);
            checked = true;
            QTest::keyClick(box, Qt::Key_Return);
        });
        kelvara::ui::prompts().notice(nullptr, "Kelvara Alert", "Nothing to print.");
        QVERIFY(checked);
    }

    // Choosing a file that exists returns it at once: the caller replaces it without a question.
    void dialogSaveAsksNothingAboutAnExistingFile() {
        kelvara::test::ScratchDir scratch;
        const QString existing = scratch.file("Locations.kml");
        QFile file(existing);
        // The file only has to exist; opening it for writing creates it empty.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QString question;
        onNextDialog([&](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            QVERIFY(dialog);
            dialog->selectFile(existing);
            // A question would open over the dialog; answer it so the test goes on, and fail.
            QTimer::singleShot(0, [&] {
                // The timer is set before accept because a question would block inside accept.
                // Without a question no message box is found and the text stays empty, as the test
                // expects.
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->reject();
                }
            });
            // QFileDialog declares accept protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept"); // the file dialog's own accept
            // A dialog that did not accept is cancelled, so saveFileName returns and the path
            // comparison fails instead of the test waiting on.
            if (dialog->isVisible())
                dialog->reject();
        });
        const QString path =
            kelvara::ui::prompts().saveFileName(nullptr, "KML Filename", "Locations", "kml");
        QCOMPARE(question, QString());
        QCOMPARE(path, existing);
    }

    void dialogSaveAddsMissingExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none typed") << "kills"
                                    << "kml"
                                    << "kills.kml";
        // The extension may be given with or without its dot; the file name gets one dot either
        // way.
        QTest::newRow("dotted extension") << "kills"
                                          << ".kml"
                                          << "kills.kml";
        // An extension the user typed is kept, even when it is not the one asked for.
        QTest::newRow("own extension kept") << "kills.txt"
                                            << "kml"
                                            << "kills.txt";
        QTest::newRow("cancelled") << ""
                                   << "kml"
                                   << "";
    }

    void dialogSaveAddsMissingExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        kelvara::test::ScratchDir scratch;
        QString caption;
        onNextDialog([&](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            QVERIFY(dialog);
            caption = dialog->windowTitle();
            // An empty typed name stands for the user cancelling.
            if (typed.isEmpty()) {
                dialog->reject();
                return;
            }
            // This replaces the proposed name in the dialog, so the result must come from what was
            // typed and not from proposed.kml.
            dialog->selectFile(scratch.file(typed));
            // accept is public in QDialog and virtual, so the call through the base class still
            // runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
        });
        const QString path = kelvara::ui::prompts().saveFileName(
            nullptr, "Save Kills As", scratch.file("proposed.kml"), extension);
        QCOMPARE(caption, QString("Save Kills As"));
        // A cancelled dialog must give an empty path; scratch.file would turn the empty name into
        // a path in the scratch folder.
        QCOMPARE(path, expected.isEmpty() ? QString() : scratch.file(expected));
    }
};

KELVARA_TEST(TestShellPrompts);
#include "promptstest.moc"
