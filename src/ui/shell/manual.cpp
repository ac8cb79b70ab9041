#include "ui/shell/manual.h"

#include "ui/shell/installedmanual.h"
#include "ui/shell/shellopen.h"

namespace kelvara::ui {

bool openManual(const QString& programDir) {
    const QString path = installedManual(programDir);
    if (path.isEmpty())
        return false;
    GoUrl(path);
    return true;
}

} // namespace kelvara::ui
