#pragma once

#include "common/scratchdir.h"
#include "data/appvars.h"
#include "data/database.h"

#include <QString>
#include <QStringList>

namespace kelvara::test {

// A scratch home folder for the data layer's tests.
class HomeFixture {
public:
    HomeFixture();

    QString home() const { return dir_.path(); }
    QString dbf(const QString& file = {}) const;
    QString convert(const QString& file = {}) const;
    data::HomeFolder folder() const { return data::HomeFolder(home()); }

    // The initial tables in convert/, as a fresh installation leaves them.
    void writeInstallation() const;
    // Takes the installation over into dbf/ and builds every index, as a first start does.
    void takeOver() const;
    // Appends count hunts with the given qty to dbf/hunts.dbf; marks the first `deleted` of them.
    void addHunts(int count, int deleted = 0, int qty = 1) const;
    // Files of a folder, sorted.
    static QStringList files(const QString& folder);

private:
    ScratchDir dir_;
};

} // namespace kelvara::test
