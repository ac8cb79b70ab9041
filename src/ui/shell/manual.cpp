#include "ui/shell/manual.h"

#include "ui/shell/shellopen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelvara::ui {

namespace {

const QString manualFile = QStringLiteral("kelvara.pdf");

QStringList& chosenFolders() {
    static QStringList folders;
    return folders;
}

} // namespace

QStringList manualFolders() {
    if (!chosenFolders().isEmpty())
        return chosenFolders();
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.absolutePath(), QDir::cleanPath(program.filePath("../share/kelvara")),
            QDir::cleanPath(program.filePath("../share/doc/kelvara"))};
}

void setManualFolders(const QStringList& folders) {
    chosenFolders() = folders;
}

QString manualPath() {
    for (const QString& folder : manualFolders()) {
        const QFileInfo manual(QDir(folder).filePath(manualFile));
        if (manual.isFile())
            return manual.absoluteFilePath();
    }
    return {};
}

bool openManual() {
    const QString path = manualPath();
    if (path.isEmpty())
        return false;
    GoUrl(path);
    return true;
}

} // namespace kelvara::ui
