/*
 * Builds small tile databases through Qt's SQLite driver, and PNG images to put in them. The
 * constructor creates both tables, add() inserts one row at a time, and the connection stays open
 * under its name until the destructor.
 */
#include "common/mbtilesmaker.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

namespace kelvara::test {

QByteArray paintedTile(const QColor& colour, const QString& label) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, label);
    // Painting has to end before the image is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

MbtilesMaker::MbtilesMaker(const QString& path) : connection_("maker-" + path) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection_);
    db.setDatabaseName(path);
    if (!db.open())
        throw std::runtime_error("cannot make the tile file");
    QSqlQuery query(db);
    query.exec("CREATE TABLE metadata (name TEXT, value TEXT)");
    query.exec("INSERT INTO metadata VALUES ('name', 'test'), ('format', 'png')");
    query.exec("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
               "tile_data BLOB)");
}

MbtilesMaker::~MbtilesMaker() {
    // The connection is closed first, and no QSqlDatabase object may still hold it when its name
    // is removed.
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

void MbtilesMaker::add(int zoom, int x, int y, const QByteArray& data) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("INSERT INTO tiles VALUES (?, ?, ?, ?)");
    query.addBindValue(zoom);
    query.addBindValue(x);
    // Turns the row round to count from the south: at zoom 2 there are 4 rows, so y = 0 is stored
    // as 3 and y = 3 as 0.
    query.addBindValue((1 << zoom) - 1 - y);
    query.addBindValue(data);
    if (!query.exec())
        throw std::runtime_error("cannot add a tile");
}

} // namespace kelvara::test
