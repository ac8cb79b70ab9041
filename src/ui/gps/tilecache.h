#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <optional>

namespace kelvara::ui {

// Fetched tiles kept on disk as <root>/<folder>/<zoom>/<x>/<y>.tile, a path made of the folder's
// name and integers only. Every folder under the root counts toward the cap; when the tiles pass
// it, the oldest written go first, whichever source they came from. Used from one thread.
class TileCache {
public:
    TileCache(const QString& root, const QString& folder, qint64 capBytes);

    // The stored bytes of a tile, or nothing when it is not kept (or cannot be read).
    std::optional<QByteArray> read(int zoom, int x, int y) const;
    // Keeps a tile through the checked writer, then trims the cache to its cap. Throws StoreError
    // when the tile cannot be written.
    void write(int zoom, int x, int y, const QByteArray& bytes);
    // What the kept tiles take on disk.
    qint64 size();

private:
    struct Kept {
        QString path;
        qint64 bytes;
    };
    QString pathOf(int zoom, int x, int y) const;
    void scan();
    void forget(const QString& path);
    void trim();

    QString root_;
    QString folder_;
    qint64 cap_;
    bool scanned_ = false;
    std::deque<Kept> kept_; // oldest first
    qint64 total_ = 0;
};

} // namespace kelvara::ui
