#pragma once

#include "ui/base/mainwindowbase.h"

#include <QPointer>

namespace kelvara::data {
struct AppVars;
class Database;
class Settings;
} // namespace kelvara::data

namespace kelvara::ui {

// What every window is handed: the tables, the application-wide values, the settings and, once it
// is shown, the main window (frmmain), which stays empty before that.
struct AppContext {
    data::Database& db;
    data::AppVars& vars;
    const data::Settings& settings;
    QPointer<MainWindowBase> frmmain;
};

} // namespace kelvara::ui
