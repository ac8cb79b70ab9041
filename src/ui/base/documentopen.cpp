/*
 * Hands a local file to the installed URL opener if there is one, else to xdg-open or, on other
 * platforms, to QDesktopServices. Only the xdg-open path outlives the call: openDocument returns
 * while the process runs, and its signals call failed later, so whatever failed captures must
 * still be valid then.
 */
#include "ui/base/documentopen.h"

#include "ui/base/shellopen.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kelvara::ui {

namespace {

// xdg-open reports success or failure in its exit code; it is left running while the program it
// started runs in the foreground.
void openWithXdgOpen(const QString& launcher, const QString& path, QObject* owner,
                     std::function<void()> failed) {
    auto* process = new QProcess(owner);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         // A process that never started emits no finished signal, so it is
                         // reported and deleted here. Other errors, such as a crash, are followed
                         // by finished, and returning keeps failed from running twice.
                         if (error != QProcess::FailedToStart)
                             return;
                         failed();
                         process->deleteLater();
                     });
    process->start(launcher, {path});
}

} // namespace

void openDocument(const QString& path, QObject* owner, std::function<void()> failed) {
    const QUrl url = QUrl::fromLocalFile(path);
    if (hasUrlOpener()) {
        // An opener's result of 1 counts as success, any other value as failure.
        if (GoUrl(url.toString()) != 1)
            failed();
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        failed();
        return;
    }
    openWithXdgOpen(launcher, path, owner, std::move(failed));
#else
    Q_UNUSED(owner);
    if (!QDesktopServices::openUrl(url))
        failed();
#endif
}

} // namespace kelvara::ui
