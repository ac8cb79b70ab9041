#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

namespace kelvara::test {

// A PNG tile of one colour with its address written on it, painted with QPainter.
QByteArray paintedTile(const QColor& colour, const QString& label);

// Writes an MBTiles file (SQLite with metadata and tiles tables); rows count from the south, as
// the format has them. add() takes the slippy-map address (y from the north).
class MbtilesMaker {
public:
    explicit MbtilesMaker(const QString& path);
    ~MbtilesMaker();
    void add(int zoom, int x, int y, const QByteArray& data);

private:
    QString connection_;
};

} // namespace kelvara::test
