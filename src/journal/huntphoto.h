#pragma once

#include <QByteArray>
#include <QString>

namespace kelvara::data {
class HomeFolder;
}

namespace kelvara::journal {

// Photos of kills and sightings live in <home>/pictures/, one file per record named after its
// key, where the reports find them by the record's picfile.
constexpr qint64 maxPhotoBytes = 50LL * 1024 * 1024;
constexpr int maxPhotoSide = 2048;

QString picturesDir(const data::HomeFolder& home);

// A photo read, turned upright and scaled, encoded as it will be stored, not written yet.
struct PreparedPhoto {
    QByteArray encoded;
    QString extension; // "jpg" or "png"
};

// Reads a JPEG or PNG as storePhoto does, without writing anything. Throws StoreError, naming the
// file and the fault, when it is no JPEG or PNG, larger than maxPhotoBytes or unreadable.
PreparedPhoto preparePhoto(const QString& source);
// The picfile a photo of the record with this key is stored under.
QString photoName(const QString& key, const PreparedPhoto& photo);
// Writes a prepared photo into pictures/ under the record's key, as storePhoto does, and returns
// the name for picfile. Throws StoreError when the key cannot name a file or the write fails.
QString writePhoto(const data::HomeFolder& home, const QString& key, const PreparedPhoto& photo);
// Erases the photos stored under a key that no record names any more (a record that was never
// kept); nothing when there are none. Throws StoreError when one cannot be erased.
void erasePhotosOf(const data::HomeFolder& home, const QString& key);

// Copies a JPEG or PNG into pictures/ as <key>.jpg or <key>.png, turned upright by its EXIF
// orientation and scaled down to at most maxPhotoSide pixels on its long side; a photo of that
// name already there is kept in a backup folder first. Returns the name for picfile. Throws
// StoreError, naming the file and the fault, when it is no JPEG or PNG, larger than
// maxPhotoBytes or unreadable, or when the copy cannot be written; the copy is written under a
// temporary name, flushed to disk and renamed, so nothing is ever left half written.
QString storePhoto(const data::HomeFolder& home, const QString& key, const QString& source);

// Moves the photo named by a picfile out of pictures/ into a backup folder, so that it is not
// lost; nothing when there is no such file. Throws StoreError when it cannot be moved.
void removePhoto(const data::HomeFolder& home, const QString& picfile);

} // namespace kelvara::journal
