/*
 * Works out start folders and proposed paths for file dialogs from one remembered folder, which
 * rememberDialogChoice sets and the other functions read. That folder is checked for existence at
 * each use, so one deleted meanwhile is passed over.
 */
#include "ui/base/filedialogfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelvara::ui {

namespace {

// Empty until the first choice, and kept only while the program runs.
QString& lastFolder() {
    static QString folder;
    return folder;
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString safeFileName(QString name) {
    for (const QChar c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        name.replace(c, u'-');
    return name.trimmed();
}

} // namespace

QString fileDialogFolder() {
    if (isFolder(lastFolder()))
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return isFolder(documents) ? documents : QDir::homePath();
}

QString proposedSavePath(const QString& proposal, const QString& extension) {
    const QFileInfo given(proposal);
    QString folder = fileDialogFolder();
    QString name = safeFileName(proposal);
    if (given.isAbsolute()) {
        // The cleaned name is dropped here because cleaning also replaced the separators:
        // "/tmp/a.pdf" had become "-tmp-a.pdf".
        name = given.fileName();
        if (isFolder(given.absolutePath()))
            folder = given.absolutePath();
    }
    // The extension may come with or without its dot. With "pdf", "list.v2" becomes "list.v2.pdf",
    // while "LIST.PDF" stays.
    const QString suffix = extension.startsWith(u'.') ? extension.mid(1) : extension;
    if (!suffix.isEmpty() && QFileInfo(name).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        name += u'.' + suffix;
    return QDir(folder).filePath(name);
}

QString openDialogFolder(const QString& proposal) {
    if (isFolder(lastFolder()) || !isFolder(proposal))
        return fileDialogFolder();
    return proposal;
}

void rememberDialogChoice(const QString& path) {
    if (!path.isEmpty())
        lastFolder() = QFileInfo(path).absolutePath();
}

} // namespace kelvara::ui
