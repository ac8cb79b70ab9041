#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QThread>

namespace kelvara::ui {

// Map tiles from an MBTiles file, read and decoded on a thread of their own so the window never
// waits for the disk. A tile that is not yet read is asked for and shows when it arrives; one the
// file lacks or that is no image stays missing.
class TileSource : public QObject {
    Q_OBJECT
public:
    // Throws StoreError naming the file when it cannot be opened as a tile file.
    explicit TileSource(const QString& path, QObject* parent = nullptr);
    ~TileSource() override;

    QString path() const { return path_; }
    // The tile when it has been read; asks for it once otherwise.
    const QPixmap* tile(int zoom, int x, int y);

signals:
    void tileArrived();
    // The file could not be read any more (it was removed or damaged while open).
    void failed(const QString& message);
    void wanted(int zoom, int x, int y);

private:
    void arrive(quint64 key, const QImage& image);

    QString path_;
    QThread thread_;
    QCache<quint64, QPixmap> tiles_;
    QSet<quint64> asked_;
    QSet<quint64> missing_;
};

} // namespace kelvara::ui
