#pragma once

#include "common/scratchdir.h"
#include "data/appvars.h"
#include "data/database.h"
#include "data/settings.h"
#include "ui/base/appcontext.h"

#include <memory>

namespace kelvara::test {

// A scratch home with the initial tables taken over and indexed, its tables open, and the context
// every window is handed. For the GUI tests.
class UiHome {
public:
    UiHome();
    // A home in the given folder (a small disk, say) instead of a scratch folder.
    explicit UiHome(const QString& folder);
    ~UiHome();

    QString home() const { return home_; }
    QString dbf(const QString& file) const { return home_ + "/dbf/" + file; }
    data::Database& db() { return *db_; }
    data::AppVars& vars() { return vars_; }
    ui::AppContext& context() { return *context_; }

    // Appends count hunts (status 1..5 in turn); marks the first `deleted` of them.
    void addHunts(int count, int deleted = 0);

private:
    ScratchDir dir_;
    QString home_;
    std::unique_ptr<data::Database> db_;
    data::AppVars vars_;
    std::unique_ptr<data::Settings> settings_;
    std::unique_ptr<ui::AppContext> context_;
};

} // namespace kelvara::test
