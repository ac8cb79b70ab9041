#pragma once

#include "print/pagemodel.h"
#include "print/reportrows.h"
#include "ui/base/prompts.h"

#include <QString>
#include <deque>
#include <vector>

namespace kelvara::test {

// Prompts for GUI tests: answers come from queues the test fills beforehand, and every prompt
// shown is recorded so the test can check its title and text.
//
//     auto& prompts = kelvara::test::ScriptedPrompts::install();
//     prompts.queueAnswer(true);                  // the next ask() answers Yes
//     QTest::mouseClick(cmddelete, Qt::LeftButton);
//     QCOMPARE(prompts.shown().size(), 1u);
//     QCOMPARE(prompts.shown()[0].kind, kelvara::test::ScriptedPrompts::Kind::Ask);
//     QCOMPARE(prompts.shown()[0].title, QString("Kelvara Alert"));
//
// notice() needs no answer; preview() records the report laid out on Letter and on A4 paper, so
// tests read its pages (previews()) instead of looking at a preview window. An ask() or
// saveFileName() with nothing queued for it fails the running test (naming the prompt) and answers
// No or cancel, so a test never blocks on a dialog.
class ScriptedPrompts : public ui::Prompts {
public:
    enum class Kind { Notice, Ask, SaveFileName, OpenFileName, Preview };

    // One prompt as shown. For saveFileName, title is the prompt and text the proposed name; for
    // openFileName, the prompt and the folder.
    struct Shown {
        Kind kind;
        QString title;
        QString text;
        bool defaultYes = true; // ask() only: whether Yes was the default button
    };

    // Installs a fresh set as the program's prompts and returns it. It stays installed (and the
    // reference valid) until the next installPrompts() call.
    static ScriptedPrompts& install();

    // One report as previewed: its title, layout name, values, pages (on Letter, and on A4) and
    // what "Save as CSV" would write.
    struct Previewed {
        QString title;
        QString layout;
        print::ReportValues values;
        print::PageModel pages;
        print::PageModel a4;
        QByteArray csv;

        // Every text of every page, in order.
        QStringList texts() const;
    };

    // Queues the answer of the next ask(): true for Yes.
    void queueAnswer(bool yes) { answers_.push_back(yes); }
    // Queues the result of the next saveFileName() or openFileName(): a path, or an empty text
    // for cancel.
    void queueFileName(const QString& path) { fileNames_.push_back(path); }

    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<Previewed>& previews() const { return previews_; }
    // The most recent prompt; fails the test when none was shown.
    Shown last() const;
    // Answers queued but not yet asked for.
    int pendingAnswers() const { return int(answers_.size() + fileNames_.size()); }
    void clearShown() { shown_.clear(); }

    void notice(QWidget* parent, const QString& title, const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text,
             bool defaultYes = true) override;
    QString saveFileName(QWidget* parent, const QString& prompt, const QString& proposedName,
                         const QString& extension) override;
    QString openFileName(QWidget* parent, const QString& prompt, const QString& folder,
                         const QString& extension) override;
    void preview(QWidget* parent, const print::Report& report) override;

private:
    QString nextFileName(const char* kind, const QString& prompt, const QString& text);
    std::vector<Shown> shown_;
    std::vector<Previewed> previews_;
    std::deque<bool> answers_;
    std::deque<QString> fileNames_;
};

} // namespace kelvara::test
