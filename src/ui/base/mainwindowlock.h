#pragma once

#include <QPointer>

namespace kelvara::ui {

struct AppContext;
class MainWindowBase;

// Keeps the main window disabled while another window is open over it: disabled when the lock is
// made, enabled again by release() or, at the latest, when the lock goes away, so the main window
// never stays disabled behind a window that was closed or destroyed. Does nothing while there is
// no main window yet (at the first start).
class MainWindowLock {
public:
    explicit MainWindowLock(AppContext& context);
    ~MainWindowLock();
    MainWindowLock(const MainWindowLock&) = delete;
    MainWindowLock& operator=(const MainWindowLock&) = delete;

    void release();

private:
    QPointer<MainWindowBase> frmmain_;
};

} // namespace kelvara::ui
