// Fuzz target for the table engine. An input holds a table's files: a 4-byte prefix with the
// lengths of the .dbf part and the memo part (16-bit little-endian each), the .dbf bytes, the memo
// bytes (written as both .fpt and .dbt) and, in what remains, the tag list file. The target opens
// the table, reads every value in every order, seeks, changes, packs and checks it. Any failure
// must be a StoreError.

#include "scratchfolder.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablecheck.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

using namespace kelvara::store;

namespace {

// The table's files in the scratch folder, with their names made once.
struct TableFiles {
    QString dbf;
    QByteArray folder, dbfName, fptName, dbtName, cdxName;
};

const TableFiles& files() {
    static const TableFiles made = [] {
        const QString folder = kelvara::fuzz::scratchFolder("fuzz-table");
        const QString base = folder + "/t.";
        return TableFiles{base + "dbf",
                          QFile::encodeName(folder),
                          QFile::encodeName(base + "dbf"),
                          QFile::encodeName(base + "fpt"),
                          QFile::encodeName(base + "dbt"),
                          QFile::encodeName(base + "cdx")};
    }();
    return made;
}

void readAll(Table& table) {
    for (table.goTop(); !table.eof(); table.skip())
        for (int i = 0; i < table.fields().size(); ++i) {
            try {
                table.value(i);
            } catch (const StoreError&) {
            }
        }
}

void walkOrders(Table& table) {
    for (int order = 1; order <= table.tags().size(); ++order) {
        try {
            table.setOrder(order);
            readAll(table);
            table.goBottom();
            table.skip(-2);
            table.seek(QStringLiteral("a"));
            table.seek(1.5);
        } catch (const StoreError&) {
        }
    }
}

void change(Table& table) {
    try {
        table.goTop();
        if (!table.eof() && !table.fields().isEmpty()) {
            table.replace(0, QStringLiteral("x"));
            table.deleteRecord();
        }
        table.append();
        table.pack();
        readAll(table);
    } catch (const StoreError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::size_t dbfLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 4);
    const std::size_t memoLength =
        std::min<std::size_t>(data[2] | data[3] << 8, size - 4 - dbfLength);
    const char* bytes = reinterpret_cast<const char*>(data) + 4;
    const TableFiles& names = files();
    // What the last run left (a replacement marker, staged copies) must not steer this one.
    kelvara::fuzz::emptyFolder(names.folder);
    using kelvara::fuzz::writeFile;
    writeFile(names.dbfName, bytes, dbfLength);
    writeFile(names.fptName, bytes + dbfLength, memoLength);
    writeFile(names.dbtName, bytes + dbfLength, memoLength);
    writeFile(names.cdxName, bytes + dbfLength + memoLength, size - 4 - dbfLength - memoLength);
    const QString& path = names.dbf;
    try {
        auto table = Table::open(path, OpenMode::Exclusive);
        readAll(*table);
        walkOrders(*table);
        change(*table);
    } catch (const StoreError&) {
    }
    checkTable(path);
    try {
        inspectTable(path);
    } catch (const StoreError&) {
    }
    return 0;
}
