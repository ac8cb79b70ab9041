#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace kelvara::print {
class Report;
}

namespace kelvara::ui {

// Every message box, file dialog and report preview of the program goes through this interface, so
// that tests can answer them from a script instead of blocking on a real dialog.
class Prompts {
public:
    virtual ~Prompts() = default;

    // An OK box with the information icon.
    virtual void notice(QWidget* parent, const QString& title, const QString& text) = 0;
    // A Yes/No box with the question icon; true for Yes. defaultYes chooses the default button.
    virtual bool ask(QWidget* parent, const QString& title, const QString& text,
                     bool defaultYes = true) = 0;
    // A save-file dialog with the proposed name in the folder last used or the Documents folder
    // (proposedSavePath); returns the chosen path or an empty text when cancelled. It asks
    // nothing more about a file that exists: the caller replaces it.
    virtual QString saveFileName(QWidget* parent, const QString& prompt,
                                 const QString& proposedName, const QString& extension) = 0;
    // An open-file dialog for files with the extension (several separated by blanks), starting in
    // the folder last used or the given one (openDialogFolder); returns the chosen path or an
    // empty text when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& prompt, const QString& folder,
                                 const QString& extension) = 0;
    // Shows a report in the print preview, from which it is printed (through the printer
    // selection dialog) or saved as PDF; returns when the preview has closed.
    virtual void preview(QWidget* parent, const print::Report& report) = 0;
};

// The prompts in use: real dialogs unless another set was installed.
Prompts& prompts();
// Installs another set of prompts (tests install a scripted one); nullptr restores real dialogs.
void installPrompts(std::unique_ptr<Prompts> replacement);

} // namespace kelvara::ui
