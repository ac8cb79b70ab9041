/*
 * Reads map tiles out of an SQLite file over a named Qt SQL connection. The constructor checks the
 * file's first bytes, opens it read-only and runs a probe query; a failure at any of these steps
 * throws the StoreError built by fault(). The object keeps the connection's name, not a handle:
 * tile() looks the connection up by it, and the destructor closes and unregisters it.
 */
#include "gps/mbtilesfile.h"

#include "store/storeerror.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace kelvara::gps {

namespace {

// Gives each object its own connection name, since addDatabase() replaces a connection whose name
// is already taken.
QAtomicInteger<int> connections;

store::StoreError fault(const QString& path, const QString& why) {
    return store::StoreError(QStringLiteral("The tile file %1 %2").arg(path, why));
}

// An SQLite database starts with these 16 bytes; anything else is not opened at all.
void checkSignature(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fault(path, QStringLiteral("cannot be read: %1.").arg(file.errorString()));
    // The explicit size makes the zero byte count as the 16th; a shorter file yields fewer bytes
    // and fails the comparison too.
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        throw fault(path, QStringLiteral("is no MBTiles file."));
}

} // namespace

MbtilesFile::MbtilesFile(const QString& path)
    : path_(path), connection_(QStringLiteral("kelvara-mbtiles-%1").arg(++connections)) {
    checkSignature(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const QString why = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throw fault(path, QStringLiteral("cannot be opened: %1.").arg(why));
    }
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral(
            "SELECT zoom_level, tile_column, tile_row, tile_data FROM tiles LIMIT 1"))) {
        const QString why = probe.lastError().text();
        // Qt wants no query or handle left on a connection being removed, so both are reset first,
        // after the error text is copied.
        probe = QSqlQuery();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throw fault(path, QStringLiteral("is damaged or no MBTiles file (%1).").arg(why));
    }
}

MbtilesFile::~MbtilesFile() {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

std::optional<QByteArray> MbtilesFile::tile(int zoom, int x, int y) const {
    // Zoom is tested first because the shifts depend on it; 1 << 30 still fits an int.
    if (zoom < 0 || zoom > 30 || x < 0 || y < 0 || x >= (1 << zoom) || y >= (1 << zoom))
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT tile_data FROM tiles WHERE zoom_level = ? AND "
                                 "tile_column = ? AND tile_row = ?"));
    query.addBindValue(zoom);
    query.addBindValue(x);
    // Turns the north-based y into the file's south-based row: zoom 3 has 8 rows, so y = 1 is row
    // 6.
    query.addBindValue((1 << zoom) - 1 - y);
    if (!query.exec())
        throw fault(path_, QStringLiteral("cannot be read: %1.").arg(query.lastError().text()));
    if (!query.next())
        return std::nullopt;
    return query.value(0).toByteArray();
}

} // namespace kelvara::gps
