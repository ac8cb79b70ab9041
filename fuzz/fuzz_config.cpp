// Fuzz target for the configuration merge. An input holds two config.fpw files: a 2-byte prefix
// with the length of the home's file (16-bit little-endian), that file's bytes, and in what
// remains the file waiting in convert/. The target merges them and looks tables up along the
// search path the merged file names. Any failure must be a StoreError.

#include "data/configmerge.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "scratchfolder.h"
#include "store/storeerror.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

using namespace kelvara;

namespace {

// The home and the names of its two configuration files, made once.
struct ConfigHome {
    QString path;
    QByteArray live, incoming;
};

const ConfigHome& home() {
    static const ConfigHome made = [] {
        const QString dir = fuzz::scratchFolder("fuzz-config", {"convert", "dbf"});
        return ConfigHome{dir, QFile::encodeName(data::HomeFolder(dir).configFile()),
                          QFile::encodeName(dir + "/convert/config.fpw")};
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t liveLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
    const char* bytes = reinterpret_cast<const char*>(data) + 2;
    const ConfigHome& at = home();
    fuzz::writeFile(at.live, bytes, liveLength);
    fuzz::writeFile(at.incoming, bytes + liveLength, size - 2 - liveLength);
    try {
        data::Database db{data::HomeFolder(at.path)};
        data::convfpw(db);
        db.locate(QStringLiteral("hunts"));
        db.existsOnPath(QStringLiteral("kelvara.pdf"));
    } catch (const store::StoreError&) {
    }
    return 0;
}
