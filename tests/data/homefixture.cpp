/*
 * Gives tests a scratch home: paths below it, a written and taken-over installation, and hunts
 * appended straight to dbf/hunts.dbf, which has to exist by then.
 */
#include "homefixture.h"

#include "data/conversion.h"
#include "data/initialtables.h"
#include "data/recordkey.h"
#include "store/table.h"

#include <QDir>

namespace kelvara::test {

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
    data::takeOverInstallation(folder());
}

void HomeFixture::addHunts(int count, int deleted, int qty) const {
    auto hunts = store::Table::open(dbf("hunts.dbf"), store::OpenMode::Exclusive);
    for (int i = 0; i < count; ++i) {
        hunts->append();
        hunts->replace("huntkey", data::newRecordKey());
        // Statuses run through 1 to 5 in turn: i = 0 gives 1, i = 4 gives 5, and i = 5 gives 1
        // again.
        hunts->replace("status", 1 + i % 5);
        hunts->replace("qty", qty);
        hunts->replace("details", QStringLiteral("Hunt number %1").arg(i));
        // Marked after it is filled, so addHunts(4, 1) appends four records and marks "Hunt number
        // 0".
        if (i < deleted)
            hunts->deleteRecord();
    }
}

QStringList HomeFixture::files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace kelvara::test
