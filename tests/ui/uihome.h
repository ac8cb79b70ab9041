#pragma once

#include "common/scratchdir.h"
#include "data/appvars.h"
#include "data/database.h"
#include "data/settings.h"
#include "ui/shell/appcontext.h"

#include <memory>

namespace kelvara::test {

// A scratch home with the initial tables taken over and indexed, its tables open, and the context
// every window is handed. For the GUI tests.
class UiHome {
public:
    UiHome();
    ~UiHome();

    QString home() const { return dir_.path(); }
    QString dbf(const QString& file) const { return dir_.file("dbf/" + file); }
    data::Database& db() { return *db_; }
    data::AppVars& vars() { return vars_; }
    ui::AppContext& context() { return *context_; }

    // Appends count hunts (status 1..5 in turn); marks the first `deleted` of them.
    void addHunts(int count, int deleted = 0);

private:
    ScratchDir dir_;
    std::unique_ptr<data::Database> db_;
    data::AppVars vars_;
    std::unique_ptr<data::Settings> settings_;
    std::unique_ptr<ui::AppContext> context_;
};

} // namespace kelvara::test
