// Fuzz target for the conversion of an old table into a new version's layout. An input holds the
// old hunts table in the layout of fuzz_table (a 4-byte prefix with the lengths of the .dbf and
// memo parts, then their bytes); the new hunts table waits in convert/. The target runs the
// conversion and reads what it carried. Any failure must be a StoreError.

#include "data/conversion.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "data/schema.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

using namespace kelvara;

namespace {

const QString& home() {
    static const QString path = [] {
        const QString base = QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath();
        const QString dir = QStringLiteral("%1/kelvara-fuzz-conversion-%2").arg(base).arg(getpid());
        QDir().mkpath(dir + "/convert");
        QDir().mkpath(dir + "/dbf");
        QDir().mkpath(dir + "/layout");
        store::Table::create(dir + "/layout/hunts.dbf", data::schemaOf("hunts").fields);
        return dir;
    }();
    return path;
}

void writeFile(const QString& path, const char* data, std::size_t size) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data, qint64(size));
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
    const QString dbf = home() + "/dbf/";
    store::removeTableFiles(dbf + "hunts.dbf");
    writeFile(dbf + "hunts.dbf", bytes, dbfLength);
    writeFile(dbf + "hunts.fpt", bytes + dbfLength, memoLength);
    store::removeTableFiles(home() + "/convert/hunts.dbf");
    store::copyTableFiles(home() + "/layout/hunts.dbf", home() + "/convert/hunts.dbf");
    try {
        data::Database db{data::HomeFolder(home())};
        data::ConversionListener silent;
        data::Conversion(db).run(silent);
        db.closeAll();
        auto carried = store::Table::open(dbf + "hunts.dbf");
        readAll(*carried);
    } catch (const store::StoreError&) {
    }
    return 0;
}
