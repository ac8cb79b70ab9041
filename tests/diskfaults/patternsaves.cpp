/*
 * Drives the Hunt Patterns window's save methods without a user. savePatterns opens the home,
 * swaps in prompts that answer with a fixed path, arms the disk hook and calls the chosen method.
 * Notices collect in a list that outlives the prompts and the window, and are thrown as one
 * StoreError once both are gone.
 */
#include "patternsaves.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "data/settings.h"
#include "reports/patternsource.h"
#include "store/storeerror.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/reports/huntpatternswindow.h"

#include <stdexcept>

namespace kelvara::test {

namespace {

// Answers the save dialog with one path and keeps the notices; asks for nothing else.
class SavePrompts : public ui::Prompts {
public:
    // The list is held by reference, so it must outlive the installed prompts.
    SavePrompts(QString path, QStringList& notices) : path_(std::move(path)), notices_(notices) {}

    void notice(QWidget*, const QString&, const QString& text) override { notices_.append(text); }
    bool ask(QWidget*, const QString&, const QString& text, bool) override {
        // A logic_error rather than a StoreError, so that the sweep can't mistake an unexpected
        // question for a reported disk failure.
        throw std::logic_error("a save of the patterns asked: " + text.toStdString());
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return path_;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        throw std::logic_error("a save of the patterns asked for a file to open");
    }
    void preview(QWidget*, const print::Report&) override {
        throw std::logic_error("a save of the patterns opened a preview");
    }

private:
    QString path_;
    QStringList& notices_;
};

// Puts the real dialogs back however the save ends.
struct InstalledPrompts {
    InstalledPrompts(const QString& path, QStringList& notices) {
        ui::installPrompts(std::make_unique<SavePrompts>(path, notices));
    }
    ~InstalledPrompts() { ui::installPrompts(nullptr); }
    // A copy's destructor would take the prompts away while the save still needs them.
    InstalledPrompts(const InstalledPrompts&) = delete;
    InstalledPrompts& operator=(const InstalledPrompts&) = delete;
};

void savePatterns(const QString& home, const Arm& arm, const QString& file,
                  void (ui::HuntPatternsWindow::*save)()) {
    data::Database db{data::HomeFolder(home)};
    db.open();
    data::AppVars vars;
    const data::Settings settings(home);
    ui::AppContext context{db, vars, settings, nullptr};
    QStringList notices;
    {
        const InstalledPrompts prompts(home + '/' + file, notices);
        ui::HuntPatternsWindow window(context, reports::readPatternSource(db, nullptr));
        // Armed only now, when the database is open and the window has its data, so the counted
        // calls begin with the save.
        arm();
        (window.*save)();
    }
    if (!notices.isEmpty())
        throw store::StoreError(notices.join('\n'));
}

} // namespace

void savePatternsPng(const QString& home, const Arm& arm) {
    savePatterns(home, arm, QStringLiteral("patterns.png"), &ui::HuntPatternsWindow::savePng);
}

void savePatternsCsv(const QString& home, const Arm& arm) {
    savePatterns(home, arm, QStringLiteral("patterns.csv"), &ui::HuntPatternsWindow::saveCsv);
}

} // namespace kelvara::test
