// Fuzz target for the conversion of an old table into a new version's layout. An input holds the
// old hunts table in the layout of fuzz_table (a 4-byte prefix with the lengths of the .dbf and
// memo parts, then their bytes); the new hunts table waits in convert/. The target runs the
// conversion and reads what it carried. Any failure must be a StoreError.

#include "data/conversion.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "data/schema.h"
#include "scratchfolder.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

using namespace kelvara;

namespace {

// The home's folders and the new version's empty hunts table, made once.
struct ConversionHome {
    QString path;
    QByteArray dbf, convert, backup;
    QByteArray layoutDbf, layoutFpt;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const ConversionHome& home() {
    static const ConversionHome made = [] {
        const QString dir = fuzz::scratchFolder("fuzz-conversion", {"convert", "dbf", "layout"});
        store::Table::create(dir + "/layout/hunts.dbf", data::schemaOf("hunts").fields);
        return ConversionHome{dir,
                              QFile::encodeName(dir + "/dbf"),
                              QFile::encodeName(dir + "/convert"),
                              QFile::encodeName(dir + "/backup"),
                              contents(dir + "/layout/hunts.dbf"),
                              contents(dir + "/layout/hunts.fpt")};
    }();
    return made;
}

void readAll(store::Table& table) {
    for (table.goTop(); !table.eof(); table.skip())
        for (int i = 0; i < table.fields().size(); ++i)
            table.value(i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::size_t dbfLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 4);
    const std::size_t memoLength =
        std::min<std::size_t>(data[2] | data[3] << 8, size - 4 - dbfLength);
    const char* bytes = reinterpret_cast<const char*>(data) + 4;
    const ConversionHome& at = home();
    // Every run starts from the same home: what the last one made, backed up or left half done
    // goes (a backup folder of thousands of copies would also slow every run).
    for (const QByteArray& folder : {at.dbf, at.convert, at.backup})
        fuzz::emptyFolder(folder);
    fuzz::writeFile(at.dbf + "/hunts.dbf", bytes, dbfLength);
    fuzz::writeFile(at.dbf + "/hunts.fpt", bytes + dbfLength, memoLength);
    fuzz::writeFile(at.convert + "/hunts.dbf", at.layoutDbf);
    fuzz::writeFile(at.convert + "/hunts.fpt", at.layoutFpt);
    try {
        data::Database db{data::HomeFolder(at.path)};
        data::ConversionListener silent;
        data::Conversion(db).run(silent);
        db.closeAll();
        auto carried = store::Table::open(at.path + "/dbf/hunts.dbf");
        readAll(*carried);
    } catch (const store::StoreError&) {
    }
    return 0;
}
