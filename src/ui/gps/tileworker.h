#pragma once

#include <QImage>
#include <QObject>

namespace kelvara::ui {

// What turns asked tiles into images on the tile source's own thread: an MBTiles file's reader or
// a tile server's fetcher.
class TileWorker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void read(int zoom, int x, int y) = 0;

signals:
    // The tile's image, or a null image for a tile that stays missing.
    void done(quint64 key, const QImage& image);
    // The tile was not read after all (it waited too long); it may be asked for again.
    void dropped(quint64 key);
    // The source cannot give tiles any more.
    void failed(const QString& message);
    // Something the hunter should know once (tiles that time out, a cache that cannot be
    // written); tiles still come where they can.
    void trouble(const QString& message);
};

// The cache key of a tile.
quint64 tileKey(int zoom, int x, int y);

} // namespace kelvara::ui
