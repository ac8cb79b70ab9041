/*
 * Finds the manual and passes it to openDocument(); the callback holds copies of the path and of
 * failed, so it may run after openManual() has returned.
 */
#include "ui/shell/manual.h"

#include "ui/base/documentopen.h"
#include "ui/shell/installedmanual.h"

namespace kelvara::ui {

bool openManual(const QString& programDir, QObject* owner,
                std::function<void(const QString&)> failed) {
    const QString path = installedManual(programDir);
    if (path.isEmpty())
        return false;
    openDocument(path, owner, [path, failed] { failed(path); });
    return true;
}

} // namespace kelvara::ui
