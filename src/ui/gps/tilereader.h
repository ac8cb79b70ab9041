#pragma once

#include "gps/mbtilesfile.h"
#include "ui/gps/tileworker.h"

#include <memory>

namespace kelvara::ui {

// The worker of an MBTiles tile source: opens the file on its own thread and turns each asked
// tile into an image (a null image for a tile the file lacks or that is no image).
class TileReader : public TileWorker {
    Q_OBJECT
public:
    explicit TileReader(const QString& path);
    ~TileReader() override;

    void read(int zoom, int x, int y) override;

private:
    QString path_;
    std::unique_ptr<gps::MbtilesFile> file_;
    bool broken_ = false;
};

} // namespace kelvara::ui
