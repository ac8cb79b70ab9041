/*
 * Builds a ready home for GUI tests by running the data steps of a start without any window. The
 * order counts: files are taken over before the database is made, and preferences and hunter are
 * read before the tables open.
 */
#include "uihome.h"

#include "data/conversion.h"
#include "data/initialtables.h"
#include "data/recordkey.h"
#include "data/startuprecords.h"
#include "store/table.h"

namespace kelvara::test {

UiHome::UiHome() : UiHome(QString()) {}

// An empty folder name selects the scratch folder, which dir_ has already created because it is
// declared before home_.
UiHome::UiHome(const QString& folder) : home_(folder.isEmpty() ? dir_.path() : folder) {
    const data::HomeFolder home(home_);
    data::takeOverInstallation(home);
    db_ = std::make_unique<data::Database>(home);
    settings_ = std::make_unique<data::Settings>(home_);
    data::preparePref(*db_, vars_);
    data::ensureHuntersRecord(*db_, *settings_);
    data::readHunters(*db_, vars_);
    db_->open();
    context_ = std::make_unique<ui::AppContext>(ui::AppContext{*db_, vars_, *settings_, nullptr});
}

UiHome::~UiHome() = default;

void UiHome::addHunts(int count, int deleted) {
    auto& hunts = db_->table("hunts");
    for (int i = 0; i < count; ++i) {
        hunts.append();
        hunts.replace("huntkey", data::newRecordKey());
        hunts.replace("status", 1 + i % 5);
        hunts.replace("qty", 1);
        if (i < deleted)
            hunts.deleteRecord();
    }
}

} // namespace kelvara::test
