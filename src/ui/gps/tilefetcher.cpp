/*
 * Turns asked tiles into images, from the cache folder or over HTTP. A tile is queued, and the
 * newest is taken while a request slot is free; a cache hit is answered at once and uses no slot.
 * When a reply finishes, its outcome is sorted, good bytes are stored, done is emitted and the
 * queue is pumped again, which keeps it moving without a timer. A tile leaves the queue either
 * with done, carrying a null image when it cannot be had, or with dropped.
 */
#include "ui/gps/tilefetcher.h"

#include "gps/tiletemplate.h"
#include "store/storeerror.h"

#include <QBuffer>
#include <QImageReader>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace kelvara::ui {

namespace {

constexpr int largestTileSide = 1024; // larger pictures are no map tiles and would fill memory
// Tiles asked for while panning quickly that have scrolled away are not fetched: only this many
// of the latest wait.
constexpr std::size_t waitingTiles = 128;

} // namespace

QString tileUserAgent() {
    return QStringLiteral("Kelvara/%1 (desktop hunting journal)")
        .arg(QStringLiteral(KELVARA_VERSION));
}

// The network manager is a child of the fetcher so that it moves along when the fetcher is moved
// to another thread.
TileFetcher::TileFetcher(const UrlTileOptions& options)
    : options_(options), network_(new QNetworkAccessManager(this)),
      cache_(options.cacheRoot, options.cacheFolder, options.cacheBytes) {}

void TileFetcher::read(int zoom, int x, int y) {
    waiting_.push_back({zoom, x, y});
    if (waiting_.size() > waitingTiles) {
        const Asked oldest = waiting_.front();
        // New tiles join at the back, so the front is the oldest: the 129th waiting tile pushes
        // out the first. The dropped signal lets the asker forget the tile and ask again.
        waiting_.erase(waiting_.begin());
        emit dropped(tileKey(oldest.zoom, oldest.x, oldest.y));
    }
    pump();
}

void TileFetcher::pump() {
    while (!waiting_.empty() && underway_ < options_.concurrent) {
        const Asked tile = waiting_.back();
        waiting_.pop_back();
        if (!fromCache(tile))
            request(tile);
    }
}

bool TileFetcher::fromCache(const Asked& tile) {
    const std::optional<QByteArray> bytes = cache_.read(tile.zoom, tile.x, tile.y);
    if (!bytes)
        return false;
    const QImage image = picture(*bytes);
    // Kept bytes that no longer decode count as a miss, so the tile is fetched again and a good
    // reply overwrites them.
    if (image.isNull())
        return false;
    emit done(tileKey(tile.zoom, tile.x, tile.y), image);
    return true;
}

void TileFetcher::request(const Asked& tile) {
    QNetworkRequest request(gps::tileUrl(options_.pattern, tile.zoom, tile.x, tile.y));
    request.setHeader(QNetworkRequest::UserAgentHeader, tileUserAgent());
    request.setTransferTimeout(options_.timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    ++underway_;
    // Shared by both handlers, because an aborted reply ends as cancelled just as a timed-out one
    // does. It is set before abort(), which can run the finished handler before it returns.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [this, reply, tooLarge](qint64 received, qint64 total) {
                // The total is the announced length, or -1 when unknown, so a large reply is
                // stopped either by its announcement or once the received bytes pass the limit.
                if (received > options_.tileBytes || total > options_.tileBytes) {
                    *tooLarge = true;
                    reply->abort();
                }
            });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, tile, tooLarge] { arrive(reply, tile, *tooLarge); });
}

void TileFetcher::arrive(QNetworkReply* reply, const Asked& tile, bool tooLarge) {
    // Deletion is deferred because this runs inside the reply's own signal.
    reply->deleteLater();
    --underway_;
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order matters: too large is tested before cancelled, which it would also match. Status 0
    // means no HTTP answer came. A 404 fits no branch and leaves a null image without a message,
    // as a server may simply lack that tile.
    if (tooLarge) {
        tell(Trouble::TooLarge,
             QStringLiteral("Some map tiles were larger than %1 and were left out.")
                 .arg(QLocale().formattedDataSize(options_.tileBytes, 0,
                                                  QLocale::DataSizeTraditionalFormat)));
    } else if (reply->error() == QNetworkReply::OperationCanceledError ||
               reply->error() == QNetworkReply::TimeoutError) {
        tell(Trouble::Timeout,
             QStringLiteral("Some map tiles did not arrive within %L1 seconds; they stay blank.")
                 .arg(options_.timeoutMs / 1000.0));
    } else if (status >= 400 && status != 404) {
        tell(Trouble::Refused,
             QStringLiteral("The tile server refused some tiles (HTTP %1).").arg(status));
    } else if (reply->error() != QNetworkReply::NoError && status == 0) {
        tell(Trouble::Unreachable,
             QStringLiteral("The tile server could not be reached: %1").arg(reply->errorString()));
    } else if (reply->error() == QNetworkReply::NoError) {
        const QByteArray bytes = reply->readAll();
        image = picture(bytes);
        if (image.isNull())
            tell(Trouble::NoPicture,
                 QStringLiteral("Some tiles from the tile server were no pictures; they stay "
                                "blank."));
        else
            keep(tile, bytes);
    }
    emit done(tileKey(tile.zoom, tile.x, tile.y), image);
    pump();
}

QImage TileFetcher::picture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the picture's header, so an oversized one is turned away before memory
    // is taken for its pixels.
    const QSize size = reader.size();
    if (size.width() > largestTileSide || size.height() > largestTileSide)
        return {};
    return reader.read();
}

void TileFetcher::keep(const Asked& tile, const QByteArray& bytes) {
    // After one failed write no other is tried, while tiles kept earlier are still read.
    if (cacheBroken_)
        return;
    try {
        cache_.write(tile.zoom, tile.x, tile.y, bytes);
    } catch (const store::StoreError& error) {
        cacheBroken_ = true;
        tell(Trouble::Cache, QStringLiteral("%1 Map tiles are kept in memory only until the map "
                                            "closes.")
                                 .arg(error.message()));
    }
}

void TileFetcher::tell(Trouble kind, const QString& message) {
    if (told_.contains(int(kind)))
        return;
    told_.insert(int(kind));
    emit trouble(message);
}

} // namespace kelvara::ui
