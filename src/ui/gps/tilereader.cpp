#include "ui/gps/tilereader.h"

#include "store/storeerror.h"

namespace kelvara::ui {

quint64 tileKey(int zoom, int x, int y) {
    return (quint64(zoom) << 58) | (quint64(quint32(x)) << 29) | quint64(quint32(y));
}

TileReader::TileReader(const QString& path) : path_(path) {}

TileReader::~TileReader() = default;

void TileReader::read(int zoom, int x, int y) {
    if (broken_)
        return;
    try {
        if (!file_)
            file_ = std::make_unique<gps::MbtilesFile>(path_);
        const std::optional<QByteArray> bytes = file_->tile(zoom, x, y);
        emit done(tileKey(zoom, x, y), bytes ? QImage::fromData(*bytes) : QImage());
    } catch (const store::StoreError& error) {
        broken_ = true;
        file_.reset();
        emit failed(error.message());
    }
}

} // namespace kelvara::ui
