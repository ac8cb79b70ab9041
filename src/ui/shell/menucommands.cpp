/*
 * Carries out menu commands, mostly by running a modal window on the stack, so that it is closed
 * before the command goes on. Opening the preferences or the tables can throw a StoreError, which
 * is shown as a notice and does not leave the command. After a rebuild the main window, if there
 * is one, is enabled again.
 */
#include "ui/shell/menucommands.h"

#include "data/appvars.h"
#include "data/database.h"
#include "store/storeerror.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/prompts.h"
#include "ui/shell/aboutwindow.h"
#include "ui/shell/manual.h"
#include "ui/shell/preferenceswindow.h"
#include "ui/shell/rebuildindexwindow.h"

#include <QCoreApplication>
#include <QDir>

namespace kelvara::ui {

void closeProgram(AppContext& context) {
    // Set before quit(), so code that runs while the event loop is ending can already see it.
    context.vars.mquit = true;
    QCoreApplication::quit();
}

void openPreferences(AppContext& context, QWidget* parent) {
    try {
        // The constructor reads the hunters table, so it stands inside the try together with
        // exec().
        PreferencesWindow window(context, parent);
        window.exec();
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
}

// The window reopens the tables as it closes; they are opened once more here, and the main window
// rebuilds its page over the reopened tables. A fault the window has shown is not shown again.
void rebuildIndexFiles(AppContext& context, QWidget* parent) {
    QString shown;
    {
        RebuildIndexWindow window(context, parent);
        window.exec();
        // Copied out while the window still exists; the inner block destroys it before the tables
        // are opened.
        shown = window.reopenFailure();
    }
    try {
        context.db.open();
    } catch (const store::StoreError& error) {
        // If the window showed a message and open() fails with the same one, nothing more is
        // shown; a different message is new to the user.
        if (error.message() != shown)
            prompts().notice(parent, context.vars.winmsgname, error.message());
    }
    if (context.frmmain)
        context.frmmain->enableit(true);
}

void openUsersManual(AppContext& context, QWidget* parent) {
    const QString program = QCoreApplication::applicationDirPath();
    // This may be called after openUsersManual() has returned, so context and parent have to
    // outlive the wait.
    const auto notOpened = [&context, parent](const QString& manual) {
        prompts().notice(parent, context.vars.winmsgname,
                         QStringLiteral("Cannot open the Users Manual %1: no program for PDF "
                                        "files is set up on this computer. Install a PDF viewer, "
                                        "or open the file with one.")
                             .arg(QDir::toNativeSeparators(manual)));
    };
    // True means that the manual was found and handed on, not that a program has opened it; a
    // failure of that kind comes through notOpened.
    if (openManual(program, parent, notOpened))
        return;
    prompts().notice(parent, context.vars.winmsgname,
                     QStringLiteral("Cannot find the Users Manual \"kelvara.pdf\" beside the "
                                    "program in %1 or in the installation's data folder.")
                         .arg(QDir::toNativeSeparators(program)));
}

void openAbout(AppContext& context, QWidget* parent) {
    AboutWindow window(context, parent);
    window.exec();
}

} // namespace kelvara::ui
