#include "homefixture.h"

#include "data/conversion.h"
#include "data/initialtables.h"
#include "data/recordkey.h"
#include "store/table.h"

#include <QDir>

namespace kelvara::test {

namespace {
// Carries out a conversion without showing anything.
class SilentListener : public data::ConversionListener {
    void tableStarted(int) override {}
    void carried(int, int) override {}
    void tableFinished(int, int) override {}
    void huntsStarted(int) override {}
    void huntsProgress(int) override {}
    void huntsFinished() override {}
};
} // namespace

HomeFixture::HomeFixture() = default;

QString HomeFixture::dbf(const QString& file) const {
    return dir_.file("dbf/" + file);
}
QString HomeFixture::convert(const QString& file) const {
    return dir_.file("convert/" + file);
}

void HomeFixture::writeInstallation() const {
    data::writeInitialTables(folder());
}

void HomeFixture::takeOver() const {
    data::Database db(folder());
    db.open();
    SilentListener listener;
    data::Conversion(db).run(listener);
    db.closeAll();
    data::AppVars vars;
    db.ndxfilesAll(true, vars);
}

void HomeFixture::addHunts(int count, int deleted, int qty) const {
    auto hunts = store::Table::open(dbf("hunts.dbf"), store::OpenMode::Exclusive);
    for (int i = 0; i < count; ++i) {
        hunts->append();
        hunts->replace("huntkey", data::newRecordKey());
        hunts->replace("status", 1 + i % 5);
        hunts->replace("qty", qty);
        hunts->replace("details", QStringLiteral("Hunt number %1").arg(i));
        if (i < deleted)
            hunts->deleteRecord();
    }
}

QStringList HomeFixture::files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace kelvara::test
