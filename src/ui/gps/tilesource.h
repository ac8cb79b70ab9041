#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QThread>
#include <memory>

namespace kelvara::data {
struct MapTiles;
}

namespace kelvara::ui {

class TileWorker;
struct UrlTileOptions;

// Map tiles from an MBTiles file or a tile server, read, fetched and decoded on a thread of their
// own so the window never waits for the disk or the network. A tile that has not come yet is
// asked for and shows when it arrives; one that cannot be had stays missing.
class TileSource : public QObject {
    Q_OBJECT
public:
    // The tiles of an MBTiles file. Throws StoreError naming the file when it cannot be opened as
    // a tile file.
    explicit TileSource(const QString& path, QObject* parent = nullptr);
    // The tiles of a tile server, shown with its attribution.
    TileSource(const UrlTileOptions& options, const QString& attribution,
               QObject* parent = nullptr);
    ~TileSource() override;

    // The source the hunter set, or none. Throws StoreError when the file cannot be opened or
    // the address cannot be used.
    static std::unique_ptr<TileSource> open(const data::MapTiles& tiles, const QString& home);

    QString path() const { return path_; }
    // The credit the tiles' owner asks to be shown on the map; empty for a file.
    QString attribution() const { return attribution_; }
    // The tile when it has come; asks for it once otherwise.
    const QPixmap* tile(int zoom, int x, int y);
    // True when the tile was asked for and cannot be had.
    bool missing(int zoom, int x, int y) const;

signals:
    void tileArrived();
    // The source cannot give tiles any more (the file was removed or damaged while open).
    void failed(const QString& message);
    // Something to tell the hunter once, while tiles still come where they can.
    void trouble(const QString& message);
    void wanted(int zoom, int x, int y);

private:
    void start(TileWorker* worker);
    void arrive(quint64 key, const QImage& image);

    QString path_;
    QString attribution_;
    QThread thread_;
    QCache<quint64, QPixmap> tiles_;
    QSet<quint64> asked_;
    QSet<quint64> missing_;
};

} // namespace kelvara::ui
