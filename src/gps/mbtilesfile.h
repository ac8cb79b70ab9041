#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kelvara::gps {

// A tile set in an MBTiles file (an SQLite database with a tiles table), opened for reading
// only. Tiles are addressed as the slippy-map scheme does (y counted from the north); the file's
// rows count from the south. One object serves one thread.
class MbtilesFile {
public:
    // Throws StoreError naming the file when it is missing, unreadable, damaged or no MBTiles
    // file.
    explicit MbtilesFile(const QString& path);
    ~MbtilesFile();
    MbtilesFile(const MbtilesFile&) = delete;
    MbtilesFile& operator=(const MbtilesFile&) = delete;

    // The stored bytes of a tile, or nothing when the file has none there. Throws StoreError when
    // the file cannot be read.
    std::optional<QByteArray> tile(int zoom, int x, int y) const;

private:
    QString path_;
    QString connection_;
};

} // namespace kelvara::gps
