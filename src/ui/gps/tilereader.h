#pragma once

#include "gps/mbtilesfile.h"

#include <QImage>
#include <QObject>
#include <memory>

namespace kelvara::ui {

// The worker of a tile source: opens the file on its own thread and turns each asked tile into an
// image (a null image for a tile the file lacks or that is no image).
class TileReader : public QObject {
    Q_OBJECT
public:
    explicit TileReader(const QString& path);
    ~TileReader() override;

    void read(int zoom, int x, int y);

signals:
    void done(quint64 key, const QImage& image);
    void failed(const QString& message);

private:
    QString path_;
    std::unique_ptr<gps::MbtilesFile> file_;
    bool broken_ = false;
};

// The cache key of a tile.
quint64 tileKey(int zoom, int x, int y);

} // namespace kelvara::ui
