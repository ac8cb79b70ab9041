// Fuzz target for the table engine. An input holds a table's files: a 4-byte prefix with the
// lengths of the .dbf part and the memo part (16-bit little-endian each), the .dbf bytes, the memo
// bytes (written as both .fpt and .dbt) and, in what remains, the tag list file. The target opens
// the table, reads every value in every order, seeks, changes, packs and checks it. Any failure
// must be a StoreError.

#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablecheck.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

using namespace kelvara::store;

namespace {

const QString& folder() {
    static const QString path = [] {
        const QString base = QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath();
        const QString dir = QStringLiteral("%1/kelvara-fuzz-%2").arg(base).arg(getpid());
        QDir().mkpath(dir);
        return dir;
    }();
    return path;
}

void writeFile(const QString& name, const char* data, std::size_t size) {
    QFile file(folder() + '/' + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data, qint64(size));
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
    writeFile("t.dbf", bytes, dbfLength);
    writeFile("t.fpt", bytes + dbfLength, memoLength);
    writeFile("t.dbt", bytes + dbfLength, memoLength);
    writeFile("t.cdx", bytes + dbfLength + memoLength, size - 4 - dbfLength - memoLength);
    const QString path = folder() + "/t.dbf";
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
