/*
 * Disables the main window on construction and enables it at most once, since release clears the
 * pointer before the destructor calls it again.
 */
#include "ui/base/mainwindowlock.h"

#include "ui/base/appcontext.h"

namespace kelvara::ui {

MainWindowLock::MainWindowLock(AppContext& context) : frmmain_(context.frmmain) {
    if (frmmain_)
        frmmain_->enableit(false);
}

MainWindowLock::~MainWindowLock() {
    release();
}

void MainWindowLock::release() {
    if (frmmain_)
        frmmain_->enableit(true);
    frmmain_.clear();
}

} // namespace kelvara::ui
