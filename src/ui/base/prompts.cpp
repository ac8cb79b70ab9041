/*
 * Provides the Qt dialogs behind Prompts and the switch between them and an installed replacement.
 * prompts() looks at the replacement on each call, so a change takes effect at the next call. Both
 * file dialogs start from and update the folder shared through filedialogfolder.
 */
#include "ui/base/prompts.h"

#include "ui/base/filedialogfolder.h"
#include "ui/base/reportpreview.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace kelvara::ui {

namespace {

// The real dialogs.
class DialogPrompts : public Prompts {
public:
    void notice(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        box.exec();
    }

    bool ask(QWidget* parent, const QString& title, const QString& text, bool defaultYes) override {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
        // Escape or closing the box counts as No, whichever button is the default.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    QString saveFileName(QWidget* parent, const QString& prompt, const QString& proposedName,
                         const QString& extension) override {
        const QString suffix = bareExtension(extension);
        const QString filter = suffix.isEmpty() ? QString() : QStringLiteral("*.") + suffix;
        const QString path = withExtension(
            QFileDialog::getSaveFileName(parent, prompt, proposedSavePath(proposedName, suffix),
                                         filter, nullptr, QFileDialog::DontConfirmOverwrite),
            suffix);
        // A cancelled dialog gives an empty path, which withExtension leaves empty and this call
        // ignores, so the remembered folder survives.
        rememberDialogChoice(path);
        return path;
    }

    QString openFileName(QWidget* parent, const QString& prompt, const QString& folder,
                         const QString& extension) override {
        QStringList patterns;
        // "xls .csv" becomes the single filter "*.xls *.csv"; an empty extension gives no filter.
        for (const QString& each : extension.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            patterns.append("*." + bareExtension(each));
        const QString path = QFileDialog::getOpenFileName(parent, prompt, openDialogFolder(folder),
                                                          patterns.join(' '));
        rememberDialogChoice(path);
        return path;
    }

    void preview(QWidget* parent, const print::Report& report) override {
        ReportPreview window(report, parent);
        // exec blocks until the preview closes, so the report need only live as long as this call.
        window.exec();
    }

private:
    static QString bareExtension(const QString& extension) {
        return extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    }

    // The user may type a name without its extension; the caller always gets one.
    static QString withExtension(const QString& path, const QString& suffix) {
        // Any suffix counts as one: with "pdf", "list" becomes "list.pdf" but "list.txt" stays as
        // typed.
        if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
            return path;
        return path + QLatin1Char('.') + suffix;
    }
};

// Owns the replacement; being a local static, it exists before its first use from any other file.
std::unique_ptr<Prompts>& installed() {
    static std::unique_ptr<Prompts> current;
    return current;
}

} // namespace

Prompts& prompts() {
    static DialogPrompts dialogs;
    auto& current = installed();
    return current ? *current : dialogs;
}

void installPrompts(std::unique_ptr<Prompts> replacement) {
    // Destroys the previous replacement, so a reference obtained earlier from prompts() must not
    // be used afterwards.
    installed() = std::move(replacement);
}

} // namespace kelvara::ui
