#pragma once

#include "ui/gps/tilecache.h"
#include "ui/gps/tileworker.h"

#include <QSet>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace kelvara::ui {

// How tiles are fetched from a tile server.
struct UrlTileOptions {
    QString pattern;     // the address with {z}, {x} and {y}
    QString cacheRoot;   // where fetched tiles are kept, capped as a whole
    QString cacheFolder; // the folder of this address's tiles, under the root
    qint64 cacheBytes = 200LL * 1024 * 1024;
    int timeoutMs = 15000;                // a tile that takes longer stays missing
    int concurrent = 6;                   // requests under way at once
    qint64 tileBytes = 2LL * 1024 * 1024; // a larger reply is dropped
};

// The worker of a tile server's source: answers from the cache folder when it can, else asks the
// server, a few tiles at a time and the latest asked first (they are the ones in view); the oldest
// of many waiting are dropped, to be asked again if they come back into view. A reply
// that fails, times out, is too large or is no picture leaves the tile missing; each kind of
// trouble is told once. A cache that cannot be written leaves the tiles in memory only.
class TileFetcher : public TileWorker {
    Q_OBJECT
public:
    explicit TileFetcher(const UrlTileOptions& options);

    void read(int zoom, int x, int y) override;

private:
    enum class Trouble { Timeout, TooLarge, NoPicture, Refused, Unreachable, Cache };
    struct Asked {
        int zoom, x, y;
    };
    void pump();
    bool fromCache(const Asked& tile);
    void request(const Asked& tile);
    void arrive(QNetworkReply* reply, const Asked& tile, bool tooLarge);
    QImage picture(const QByteArray& bytes);
    void keep(const Asked& tile, const QByteArray& bytes);
    void tell(Trouble kind, const QString& message);

    UrlTileOptions options_;
    QNetworkAccessManager* network_;
    TileCache cache_;
    std::vector<Asked> waiting_;
    int underway_ = 0;
    bool cacheBroken_ = false;
    QSet<int> told_;
};

// What the program calls itself to tile servers: its name and version, with no contact.
QString tileUserAgent();

} // namespace kelvara::ui
