/*
 * Stands in for the program's dialogs during GUI tests. Each override first appends the prompt to
 * shown_ and only then looks for an answer, so a prompt with nothing queued is recorded too.
 * Yes/No answers and file names wait in two separate queues, each served first in, first out; save
 * and open dialogs draw on the same one. Previews are kept in previews_ as well, as finished pages
 * and CSV.
 */
#include "scriptedprompts.h"

#include "print/report.h"
#include "print/reportcsv.h"

#include <QTest>

namespace kelvara::test {

namespace {

// QTest::qFail records the failure but does not leave the calling function, so every caller still
// has to return a value of its own.
void failUnexpected(const char* kind, const QString& title, const QString& text) {
    const QString message = QStringLiteral("Unexpected %1 with no queued answer: [%2] %3")
                                .arg(QLatin1String(kind), title, text);
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace

ScriptedPrompts& ScriptedPrompts::install() {
    auto scripted = std::make_unique<ScriptedPrompts>();
    // The reference is taken before the move, which leaves the pointer empty; the object itself
    // stays where it is.
    ScriptedPrompts& result = *scripted;
    ui::installPrompts(std::move(scripted));
    return result;
}

ScriptedPrompts::Shown ScriptedPrompts::last() const {
    if (shown_.empty()) {
        QTest::qFail("No prompt was shown", __FILE__, __LINE__);
        // qFail returns here, and back() on an empty vector is undefined, so a blank notice is
        // handed back.
        return {Kind::Notice, {}, {}};
    }
    return shown_.back();
}

void ScriptedPrompts::notice(QWidget*, const QString& title, const QString& text) {
    shown_.push_back({Kind::Notice, title, text});
}

bool ScriptedPrompts::ask(QWidget*, const QString& title, const QString& text, bool defaultYes) {
    shown_.push_back({Kind::Ask, title, text, defaultYes});
    if (answers_.empty()) {
        failUnexpected("question", title, text);
        return false;
    }
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

QString ScriptedPrompts::saveFileName(QWidget*, const QString& prompt, const QString& proposedName,
                                      const QString&) {
    shown_.push_back({Kind::SaveFileName, prompt, proposedName});
    return nextFileName("save dialog", prompt, proposedName);
}

QString ScriptedPrompts::openFileName(QWidget*, const QString& prompt, const QString& folder,
                                      const QString&) {
    shown_.push_back({Kind::OpenFileName, prompt, folder});
    return nextFileName("open dialog", prompt, folder);
}

QString ScriptedPrompts::nextFileName(const char* kind, const QString& prompt,
                                      const QString& text) {
    if (fileNames_.empty()) {
        failUnexpected(kind, prompt, text);
        return {};
    }
    QString path = fileNames_.front();
    fileNames_.pop_front();
    return path;
}

void ScriptedPrompts::preview(QWidget*, const print::Report& report) {
    shown_.push_back({Kind::Preview, report.title(), report.layout().name});
    const print::PageModel a4 = report.pages(QSizeF(595, 842));
    // The order must match the fields of Previewed: the 612 x 792 Letter pages go into pages,
    // which texts() reads, and the A4 pages into a4.
    previews_.push_back({report.title(), report.layout().name, report.values(),
                         report.pages(QSizeF(612, 792)), a4,
                         print::reportCsv(report.layout(), report.rows(), report.values())});
}

QStringList ScriptedPrompts::Previewed::texts() const {
    QStringList all;
    for (const print::Page& page : pages.pages)
        all += page.texts();
    return all;
}

} // namespace kelvara::test
