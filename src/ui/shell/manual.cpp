#include "ui/shell/manual.h"

#include "ui/base/shellopen.h"
#include "ui/shell/installedmanual.h"

namespace kelvara::ui {

bool openManual(const QString& programDir) {
    const QString path = installedManual(programDir);
    if (path.isEmpty())
        return false;
    GoUrl(path);
    return true;
}

} // namespace kelvara::ui
