#include "data/conversion.h"

#include "data/database.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFileInfo>

namespace kelvara::data {

using store::OpenMode;
using store::Table;

namespace {

QString inFolder(const QString& folder, const QString& file) {
    return QDir(folder).filePath(file);
}

// The value that takes the place of the carried qty: 1 for a qty of 0, or for a qty the old
// layout lacked; nothing when the carried qty stands.
QVariantList qtyOverride(const Table& from, int fields, int qty) {
    if (qty < 0 || (qty < from.fields().size() && from.value(qty).toDouble() != 0))
        return {};
    QVariantList overrides(fields);
    overrides[qty] = 1;
    return overrides;
}

int liveRecords(Table& table) {
    int count = 0;
    for (table.goTop(); !table.eof(); table.skip())
        ++count;
    return count;
}

} // namespace

const QList<ConversionRow>& conversionRows() {
    static const QList<ConversionRow> rows{
        {"Hunters", "hunters", false},    {"Preferences", "pref", false},
        {"Locations", "locations", true}, {"Styles", "styles", true},
        {"Weapons", "weapons", true},     {"Ammo", "ammo", true},
        {"Calls", "calls", true},         {"Game", "animals", true},
        {"Kelvara", "hunts", true},       {"General Notes", "notes", true},
        {"Gear List", "gearlist", true},
    };
    return rows;
}

bool conversionPending(const Database& db) {
    for (const char* table : {"hunts", "locations", "styles", "weapons", "ammo", "calls", "animals",
                              "notes", "gearlist"})
        if (QFileInfo::exists(inFolder(db.home().convertDir(), QString(table) + ".dbf")))
            return true;
    return false;
}

Conversion::Conversion(Database& db) : db_(db) {}

QString Conversion::liveTablePath(const QString& table) const {
    return db_.locate(table);
}

QList<int> Conversion::recordCounts() {
    QList<int> counts;
    for (const ConversionRow& row : conversionRows()) {
        if (db_.isOpen(row.table)) {
            counts.append(db_.table(row.table).recordCount());
            continue;
        }
        const QString path = liveTablePath(row.table);
        counts.append(path.isEmpty() ? 0 : Table::open(path)->recordCount());
    }
    return counts;
}

void Conversion::run(ConversionListener& listener) {
    const QList<int> counts = recordCounts();
    for (int row = 0; row < conversionRows().size(); ++row) {
        listener.tableStarted(row);
        const QString& table = conversionRows()[row].table;
        const bool waiting = QFileInfo::exists(inFolder(db_.home().convertDir(), table + ".dbf"));
        const int count = waiting ? convertTable(row, listener) : counts[row];
        if (!waiting)
            db_.close(table);
        listener.tableFinished(row, count);
    }
}

int Conversion::convertTable(int row, ConversionListener& listener) {
    const ConversionRow& info = conversionRows()[row];
    const QString dataDir = db_.home().dataDir();
    const QString convertDir = db_.home().convertDir();
    const QString work = inFolder(dataDir, "newfile1.dbf");
    QDir().mkpath(dataDir);
    store::removeTableFiles(work);
    store::createEmptyTableLike(inFolder(convertDir, info.table + ".dbf"), work);

    db_.close(info.table);
    int carried = 0;
    {
        auto target = Table::open(work, OpenMode::Exclusive);
        const QString livePath = liveTablePath(info.table);
        if (!livePath.isEmpty()) {
            auto live = Table::open(livePath, OpenMode::Exclusive);
            const int fields = target->fields().size();
            const int qty = info.table == "hunts" ? target->fieldIndex("qty") : -1;
            const bool hunts = info.table == "hunts";
            if (hunts)
                listener.huntsStarted(liveRecords(*live));
            store::BulkAppend bulk(*target);
            for (live->goTop(); !live->eof(); live->skip()) {
                bulk.appendFrom(*live, qtyOverride(*live, fields, qty));
                listener.carried(row, ++carried);
                if (hunts)
                    listener.huntsProgress(carried);
            }
            bulk.finish();
            if (hunts)
                listener.huntsFinished();
        }
        target->flush();
    }
    store::moveTableFiles(work, inFolder(dataDir, info.table + ".dbf"));
    QFile::remove(inFolder(convertDir, info.table + ".dbf"));
    QFile::remove(inFolder(convertDir, info.table + ".fpt"));
    return carried;
}

} // namespace kelvara::data
