/*
 * Opens the tile file at the first request, so on the thread that serves it, and answers with done
 * until a StoreError closes the file; failed is then emitted once and later requests are ignored.
 */
#include "ui/gps/tilereader.h"

#include "store/storeerror.h"

namespace kelvara::ui {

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
