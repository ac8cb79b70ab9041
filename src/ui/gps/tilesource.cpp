/*
 * Stands between the map, which asks for tiles by position, and a worker on a second thread that
 * reads or fetches them. A tile not in memory is recorded as asked and requested by a queued
 * signal; the worker's answer comes back the same way and ends in the pixmap cache or the missing
 * set. Those sets and the cache are touched on the source's own thread only, so they need no lock.
 */
#include "ui/gps/tilesource.h"

#include "data/maptiles.h"
#include "gps/mbtilesfile.h"
#include "gps/tiletemplate.h"
#include "store/storeerror.h"
#include "ui/gps/tilefetcher.h"
#include "ui/gps/tilereader.h"

#include <QCryptographicHash>
#include <QDir>

namespace kelvara::ui {

namespace {

// Entries are inserted at the default cost of 1, so this limit counts tiles, not bytes.
constexpr int cachedTiles = 256; // 64 MB at most: a few screens full

// Each address has a folder of its own, named for it by a hash so no text of it is in the path.
QString cacheFolderOf(const QString& pattern) {
    const QByteArray hash =
        QCryptographicHash::hash(pattern.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(hash.left(16));
}

} // namespace

// The file is opened once here and closed again, so that a bad one throws to the caller before the
// thread starts; the worker later opens it for itself.
TileSource::TileSource(const QString& path, QObject* parent)
    : QObject(parent), path_(path), tiles_(cachedTiles) {
    { const gps::MbtilesFile check(path); }
    start(new TileReader(path));
}

TileSource::TileSource(const UrlTileOptions& options, const QString& attribution, QObject* parent)
    : QObject(parent), path_(options.pattern), attribution_(attribution), tiles_(cachedTiles) {
    start(new TileFetcher(options));
}

TileSource::~TileSource() {
    // The thread must have ended before its QThread member is destroyed, which is fatal while it
    // runs.
    thread_.quit();
    thread_.wait();
}

std::unique_ptr<TileSource> TileSource::open(const data::MapTiles& tiles, const QString& home) {
    switch (tiles.kind) {
    case data::MapTiles::Kind::None:
        return nullptr;
    case data::MapTiles::Kind::File:
        return std::make_unique<TileSource>(tiles.file);
    case data::MapTiles::Kind::Url:
        if (const auto fault = gps::tileTemplateFault(tiles.url))
            throw store::StoreError(*fault);
        UrlTileOptions options;
        options.pattern = tiles.url.trimmed();
        options.cacheRoot = QDir(home).filePath(QStringLiteral("tiles"));
        options.cacheFolder = cacheFolderOf(options.pattern);
        return std::make_unique<TileSource>(options, tiles.attribution.trimmed());
    }
    return nullptr;
}

void TileSource::start(TileWorker* worker) {
    // The worker has no parent, as moveToThread requires, and is deleted when the thread finishes.
    // Connections made after the move are queued in both directions.
    worker->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &TileSource::wanted, worker, &TileWorker::read);
    connect(worker, &TileWorker::done, this, &TileSource::arrive);
    connect(worker, &TileWorker::dropped, this, [this](quint64 key) { asked_.remove(key); });
    connect(worker, &TileWorker::failed, this, &TileSource::failed);
    connect(worker, &TileWorker::trouble, this, &TileSource::trouble);
    thread_.setObjectName(QStringLiteral("tiles"));
    thread_.start();
}

// The pixmap stays owned by the cache and may be deleted by a later insert, so use it at once and
// don't store the pointer.
const QPixmap* TileSource::tile(int zoom, int x, int y) {
    const quint64 key = tileKey(zoom, x, y);
    if (const QPixmap* found = tiles_.object(key))
        return found;
    // Repeated calls, as at each repaint, send one request. A tile evicted from the cache is in
    // neither set and is asked for again; a missing one is not.
    if (!missing_.contains(key) && !asked_.contains(key)) {
        asked_.insert(key);
        emit wanted(zoom, x, y);
    }
    return nullptr;
}

bool TileSource::missing(int zoom, int x, int y) const {
    return missing_.contains(tileKey(zoom, x, y));
}

// The worker sends a QImage because a QPixmap belongs to the GUI thread, where it is made here.
void TileSource::arrive(quint64 key, const QImage& image) {
    asked_.remove(key);
    if (image.isNull())
        missing_.insert(key);
    else
        tiles_.insert(key, new QPixmap(QPixmap::fromImage(image)));
    emit tileArrived();
}

} // namespace kelvara::ui
