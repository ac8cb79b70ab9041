/*
 * Keeps one file per tile, plus a queue of paths and sizes with a running total. The queue is
 * filled from the disk on the first write or size call, so reading tiles alone walks no folders. A
 * write takes out the tile's old entry, saves the file, queues it as the newest and then deletes
 * from the old end until the total fits the cap.
 */
#include "ui/gps/tilecache.h"

#include "store/filewriter.h"
#include "store/storeerror.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace kelvara::ui {

TileCache::TileCache(const QString& root, const QString& folder, qint64 capBytes)
    : root_(root), folder_(QDir(root).filePath(folder)), cap_(capBytes) {}

QString TileCache::pathOf(int zoom, int x, int y) const {
    return QStringLiteral("%1/%2/%3/%4.tile").arg(folder_).arg(zoom).arg(x).arg(y);
}

std::optional<QByteArray> TileCache::read(int zoom, int x, int y) const {
    QFile file(pathOf(zoom, x, y));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void TileCache::write(int zoom, int x, int y, const QByteArray& bytes) {
    // Must come before the file is written: a first scan afterwards would find the new tile and
    // count it a second time.
    scan();
    const QString path = pathOf(zoom, x, y);
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        throw store::StoreError(QStringLiteral("The tile cache folder %1 cannot be made.")
                                    .arg(QDir::toNativeSeparators(folder)));
    // A tile written again gives up its old entry first: 10 KB replaced by 12 KB takes the total
    // down by 10 and up by 12, and the tile moves to the new end.
    forget(path);
    store::FileWriter::write(path, bytes, QStringLiteral("The cached tile %1").arg(path));
    kept_.push_back({path, bytes.size()});
    total_ += bytes.size();
    trim();
}

qint64 TileCache::size() {
    scan();
    return total_;
}

// The tiles former sessions kept, from every source, oldest first.
void TileCache::scan() {
    if (scanned_)
        return;
    scanned_ = true;
    std::vector<std::pair<QDateTime, Kept>> found;
    QDirIterator files(root_, {QStringLiteral("*.tile")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo info(files.next());
        found.push_back({info.lastModified(), {info.filePath(), info.size()}});
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [time, kept] : found) {
        kept_.push_back(kept);
        total_ += kept.bytes;
    }
}

void TileCache::forget(const QString& path) {
    const auto old = std::find_if(kept_.begin(), kept_.end(),
                                  [&path](const Kept& kept) { return kept.path == path; });
    if (old == kept_.end())
        return;
    total_ -= old->bytes;
    kept_.erase(old);
}

void TileCache::trim() {
    // A tile bigger than the whole cap empties the queue and goes too, its own entry being the
    // last.
    while (total_ > cap_ && !kept_.empty()) {
        QFile::remove(kept_.front().path);
        total_ -= kept_.front().bytes;
        kept_.pop_front();
    }
}

} // namespace kelvara::ui
