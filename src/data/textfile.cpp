#include "data/textfile.h"

#include "data/database.h"
#include "data/schema.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QSaveFile>

namespace kelvara::data {

store::Table& openTextfile(Database& db) {
    if (db.locate("textfile").isEmpty()) {
        QDir().mkpath(db.home().dataDir());
        store::Table::create(QDir(db.home().dataDir()).filePath("textfile.dbf"),
                             schemaOf("textfile").fields);
    }
    auto& table = db.openByName("textfile", store::OpenMode::Exclusive);
    table.zap();
    return table;
}

void writeLines(store::Table& textfile, const QString& path) {
    const int width = textfile.fields().at(0).length;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw store::StoreError(QStringLiteral("Cannot write %1: %2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    for (textfile.goTop(); !textfile.eof(); textfile.skip())
        file.write(textfile.text("col1").leftJustified(width).toUtf8() + "\r\n");
    if (!file.commit())
        throw store::StoreError(QStringLiteral("Cannot write %1: %2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace kelvara::data
