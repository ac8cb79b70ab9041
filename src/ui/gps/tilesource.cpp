#include "ui/gps/tilesource.h"

#include "gps/mbtilesfile.h"
#include "ui/gps/tilereader.h"

namespace kelvara::ui {

namespace {

constexpr int cachedTiles = 256; // 64 MB at most: a few screens full

} // namespace

TileSource::TileSource(const QString& path, QObject* parent)
    : QObject(parent), path_(path), tiles_(cachedTiles) {
    { const gps::MbtilesFile check(path); }
    auto* reader = new TileReader(path);
    reader->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, reader, &QObject::deleteLater);
    connect(this, &TileSource::wanted, reader, &TileReader::read);
    connect(reader, &TileReader::done, this, &TileSource::arrive);
    connect(reader, &TileReader::failed, this, &TileSource::failed);
    thread_.setObjectName(QStringLiteral("tiles"));
    thread_.start();
}

TileSource::~TileSource() {
    thread_.quit();
    thread_.wait();
}

const QPixmap* TileSource::tile(int zoom, int x, int y) {
    const quint64 key = tileKey(zoom, x, y);
    if (const QPixmap* found = tiles_.object(key))
        return found;
    if (!missing_.contains(key) && !asked_.contains(key)) {
        asked_.insert(key);
        emit wanted(zoom, x, y);
    }
    return nullptr;
}

void TileSource::arrive(quint64 key, const QImage& image) {
    asked_.remove(key);
    if (image.isNull())
        missing_.insert(key);
    else
        tiles_.insert(key, new QPixmap(QPixmap::fromImage(image)));
    emit tileArrived();
}

} // namespace kelvara::ui
