// Fuzz target for the configuration merge. An input holds two config.fpw files: a 2-byte prefix
// with the length of the home's file (16-bit little-endian), that file's bytes, and in what
// remains the file waiting in convert/. The target merges them and looks tables up along the
// search path the merged file names. Any failure must be a StoreError.

#include "data/configmerge.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "store/storeerror.h"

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
        const QString dir = QStringLiteral("%1/kelvara-fuzz-config-%2").arg(base).arg(getpid());
        QDir().mkpath(dir + "/convert");
        QDir().mkpath(dir + "/dbf");
        return dir;
    }();
    return path;
}

void writeFile(const QString& path, const char* data, std::size_t size) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data, qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t liveLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
    const char* bytes = reinterpret_cast<const char*>(data) + 2;
    const data::HomeFolder folder(home());
    writeFile(folder.configFile(), bytes, liveLength);
    writeFile(home() + "/convert/config.fpw", bytes + liveLength, size - 2 - liveLength);
    try {
        data::Database db(folder);
        data::convfpw(db);
        db.locate(QStringLiteral("hunts"));
        db.existsOnPath(QStringLiteral("kelvara.pdf"));
    } catch (const store::StoreError&) {
    }
    return 0;
}
