/*
 * Empties the scratch table for its next use and turns its records into a fixed-width text file.
 */
#include "data/textfile.h"

#include "data/database.h"
#include "data/schema.h"
#include "store/filewriter.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>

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
    QByteArray bytes;
    // leftJustified pads but does not cut: with a 254-wide column, abc gets 251 blanks. Padding is
    // counted before the UTF-8 encoding, so lines with accented letters take more bytes.
    for (textfile.goTop(); !textfile.eof(); textfile.skip())
        bytes += textfile.text("col1").leftJustified(width).toUtf8() + "\r\n";
    store::FileWriter::write(path, bytes);
}

} // namespace kelvara::data
