/*
 * Drives the hunt check, GPS export and Preferences windows through their controls. A step builds
 * a WindowStep, opens a window on its context, fills controls found by name, clicks the save or
 * export button and then requires that the dialog closed as accepted. Prompts raised meanwhile
 * land in a StreamPrompts, whose recorded texts decide together with the dialog's result whether
 * the step succeeded. The values typed in come from huntCheckAt and hunterAt for the given change
 * number.
 */
#include "windowsteps.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/settings.h"
#include "journal/huntlookup.h"
#include "journalmodel.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/gps/gpxexportwindow.h"
#include "ui/hunts/huntcheckwindow.h"
#include "ui/shell/preferenceswindow.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace kelvara::killloop {

namespace {

// Answers the windows' prompts: a save dialog with the export file, a notice kept for the step to
// look at; nothing else is asked during the stream.
class StreamPrompts : public ui::Prompts {
public:
    explicit StreamPrompts(QString exportFile) : exportFile_(std::move(exportFile)) {}

    void notice(QWidget*, const QString&, const QString& text) override { notices.append(text); }
    // Answers no and records the question, so where no notices are expected a question fails the
    // step even if the window closes as accepted.
    bool ask(QWidget*, const QString&, const QString& text, bool) override {
        notices.append(text);
        return false;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return exportFile_;
    }
    // An empty name is what Qt's own file dialogs give on cancel.
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    void preview(QWidget*, const print::Report&) override {}

    QStringList notices;

private:
    QString exportFile_;
};

// What a window is handed, and the prompts it answers through, for one step.
class WindowStep {
public:
    explicit WindowStep(data::Database& db)
        : settings_(db.home().path()), context_{db, vars_, settings_, nullptr} {
        auto prompts = std::make_unique<StreamPrompts>(gpxExportFile(db.home().path()));
        // The pointer is taken before the move, which leaves the unique_ptr null. Ownership goes
        // to installPrompts, so prompts_ must not be deleted here.
        prompts_ = prompts.get();
        ui::installPrompts(std::move(prompts));
    }
    // Installs null whatever was there before, so two steps must not be alive at once.
    ~WindowStep() { ui::installPrompts(nullptr); }
    // A copy's destructor would take the prompts away while the first step still needed them.
    WindowStep(const WindowStep&) = delete;
    WindowStep& operator=(const WindowStep&) = delete;

    ui::AppContext& context() { return context_; }
    const QStringList& notices() const { return prompts_->notices; }

    // Throws what the window said when it is still open after its save, or said something else
    // than the expected.
    void requireSaved(const QDialog& window, const QString& step, qsizetype notices = 0) const {
        // A QDialog that is still open has a result of 0, which is Rejected. The number of notices
        // must match exactly: with 1 expected, both 0 and 2 throw.
        if (window.result() == QDialog::Accepted && prompts_->notices.size() == notices)
            return;
        throw store::StoreError(
            QStringLiteral("The %1 did not save: %2").arg(step, prompts_->notices.join(" / ")));
    }

private:
    // Declared before context_, which is built from vars_ and settings_, because members are
    // initialised in this order.
    data::AppVars vars_;
    data::Settings settings_;
    ui::AppContext context_;
    StreamPrompts* prompts_ = nullptr;
};

// The search covers nested children too, so a name used on several pages must be looked up from
// its own page.
template <typename T> T* control(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(name);
    if (!found)
        throw store::StoreError(QStringLiteral("No control %1 in the window").arg(name));
    return found;
}

// Adds line n (from 1) of a page: n of the page's n-th animal.
void addLines(QWidget* page, int lines) {
    auto* games = control<QListWidget>(page, "lstAvailable");
    auto* add = control<QPushButton>(page, "cmdAdd");
    for (int line = 1; line <= lines; ++line) {
        games->setCurrentRow(line - 1);
        // Three lines take 1 + 2 + 3 = 6 clicks; zero lines take none.
        for (int n = 0; n < line; ++n)
            add->click();
    }
}

} // namespace

QString gpxExportFile(const QString& home) {
    return QDir(home).filePath("export.gpx");
}

void checkHunt(data::Database& db, int seq) {
    const HuntCheck check = huntCheckAt(seq);
    // A hunt that is not found ends the step quietly, before a window or prompts exist.
    if (!journal::seekKey(db.table("hunts"), check.huntkey))
        return;
    // Declared before the window so that it is destroyed after it, and the window keeps its
    // context and prompts to the end.
    WindowStep step(db);
    ui::HuntCheckWindow window(step.context(), nullptr);
    window.show();
    auto* pages = control<QTabWidget>(&window, "pageframe1");
    control<QPlainTextEdit>(pages->widget(0), "edtdetails")->setPlainText(check.huntDetails);
    // The Kills and Sightings pages follow the Hunt page.
    QWidget* kills = control<QWidget>(pages, "page2");
    QWidget* sightings = control<QWidget>(pages, "page3");
    addLines(kills, check.kills);
    addLines(sightings, check.sightings);
    control<QPlainTextEdit>(kills, "edtdetails")->setPlainText(check.killDetails);
    control<QPlainTextEdit>(sightings, "edtdetails")->setPlainText(check.sightingDetails);
    // click() does nothing on a disabled button; the dialog then stays open and requireSaved
    // throws.
    control<QPushButton>(&window, check.huntIsOver ? "cmdsave" : "Command1")->click();
    step.requireSaved(window, "hunt check");
}

void exportGpx(data::Database& db) {
    WindowStep step(db);
    ui::GpxExportWindow window(step.context(), nullptr);
    window.show();
    control<QPushButton>(&window, "cmdexport")->click();
    // A successful export gives exactly one notice, and a notice without an accepted dialog still
    // throws.
    step.requireSaved(window, "GPS file export", 1);
}

void setPreferences(data::Database& db, int seq) {
    const Hunter hunter = hunterAt(seq);
    WindowStep step(db);
    ui::PreferencesWindow window(step.context());
    window.show();
    control<QLineEdit>(&window, "txtname")->setText(hunter.name);
    control<QCheckBox>(&window, "chkconfirmdelete")->setChecked(hunter.confirmDelete);
    control<QPushButton>(&window, "cmdsave")->click();
    step.requireSaved(window, "Preferences");
}

} // namespace kelvara::killloop
