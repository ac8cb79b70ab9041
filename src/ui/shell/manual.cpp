#include "ui/shell/manual.h"

#include "ui/shell/installedmanual.h"
#include "ui/shell/shellopen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace kelvara::ui {

namespace {

QString manualHtml() {
    QFile source(QStringLiteral(":/manual/manual.html"));
    source.open(QIODevice::ReadOnly);
    return QString::fromUtf8(source.readAll());
}

} // namespace

QString writeManual(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("kelvara.pdf"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Kelvara Users Manual"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(manualHtml());
        document.print(&writer);
    }
    return file.commit() ? path : QString();
}

void openManual(const QString& homeDir) {
    QString path = installedManual(QCoreApplication::applicationDirPath());
    if (path.isEmpty())
        path = writeManual(homeDir);
    if (path.isEmpty())
        path = writeManual(QDir::tempPath());
    if (!path.isEmpty())
        GoUrl(path);
}

} // namespace kelvara::ui
