/*
 * Brings a picture into the pictures folder in two stages: preparePhoto decodes, turns, shrinks
 * and encodes it in memory, and writePhoto puts the bytes on disk under the record's key.
 * storePhoto runs both in one go. Photos leave in two ways: erasePhotosOf deletes for good by key,
 * while removePhoto moves the file named by a picfile into a backup folder.
 */
#include "journal/huntphoto.h"

#include "data/backupfolder.h"
#include "data/homefolder.h"
#include "store/filewriter.h"
#include "store/storeerror.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>

namespace kelvara::journal {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

store::StoreError photoError(const QString& path, const QString& fault) {
    return store::StoreError(QStringLiteral("The photo %1 %2").arg(shown(path), fault));
}

// The picture, upright and no larger than allowed, with the extension it is stored under.
std::pair<QImage, QString> readPhoto(const QString& source) {
    const QFileInfo info(source);
    if (!info.isFile())
        throw photoError(source, QStringLiteral("cannot be read: there is no such file."));
    // Tested on the file's size before any decoding, so an oversized file is refused without being
    // loaded.
    if (info.size() > maxPhotoBytes)
        throw photoError(source, QStringLiteral("is larger than 50 MB: choose a smaller file."));
    QImageReader reader(source);
    // The content decides the format, not the file name: a PNG named x.jpg is stored as png.
    reader.setDecideFormatFromContent(true);
    // Must be set before read(), which then applies the orientation, so that the size tested below
    // is that of the upright picture.
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png")
        throw photoError(source, QStringLiteral("is no JPEG or PNG picture."));
    QImage image = reader.read();
    if (image.isNull())
        throw photoError(source, QStringLiteral("cannot be read: ") + reader.errorString() + '.');
    // Only shrinks: 4096 x 3072 becomes 2048 x 1536, while 800 x 600 stays as it is.
    if (image.width() > maxPhotoSide || image.height() > maxPhotoSide)
        image =
            image.scaled(maxPhotoSide, maxPhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {image, format == "png" ? QStringLiteral("png") : QStringLiteral("jpg")};
}

// The key names the file: only the letters, digits and underscore every key is made of.
void checkKey(const QString& key) {
    static const QRegularExpression plainKey(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainKey.match(key).hasMatch())
        throw store::StoreError(
            QStringLiteral("The record's key \"%1\" cannot name a photo file.").arg(key));
}

// Must hold each extension readPhoto can return, or erasePhotosOf would leave files of the new
// kind behind.
const QString extensions[] = {QStringLiteral("jpg"), QStringLiteral("png")};

} // namespace

QString picturesDir(const data::HomeFolder& home) {
    return home.file(QStringLiteral("pictures"));
}

PreparedPhoto preparePhoto(const QString& source) {
    const auto [image, extension] = readPhoto(source);
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, extension == QLatin1String("png") ? "png" : "jpeg");
    writer.setQuality(90);
    if (!writer.write(image))
        throw photoError(source, QStringLiteral("cannot be copied: ") + writer.errorString() + '.');
    return {encoded.data(), extension};
}

QString photoName(const QString& key, const PreparedPhoto& photo) {
    return key + '.' + photo.extension;
}

QString writePhoto(const data::HomeFolder& home, const QString& key, const PreparedPhoto& photo) {
    checkKey(key);
    const QString folder = picturesDir(home);
    if (!QDir().mkpath(folder))
        throw photoError(folder, QStringLiteral("folder cannot be made."));
    const QString name = photoName(key, photo);
    const QString target = QDir(folder).filePath(name);
    if (QFileInfo::exists(target))
        data::BackupFolder(home).keep(target);
    store::FileWriter::write(target, photo.encoded);
    return name;
}

QString storePhoto(const data::HomeFolder& home, const QString& key, const QString& source) {
    // writePhoto checks the key again, but testing it here refuses a bad key before the picture is
    // decoded.
    checkKey(key);
    return writePhoto(home, key, preparePhoto(source));
}

void erasePhotosOf(const data::HomeFolder& home, const QString& key) {
    // A separator or leading dot could lead out of the folder or to a hidden file; such a key
    // erases nothing and raises no error.
    if (key.isEmpty() || key.contains('/') || key.contains('\\') || key.startsWith('.'))
        return;
    for (const QString& extension : extensions) {
        QFile photo(QDir(picturesDir(home)).filePath(key + '.' + extension));
        if (photo.exists() && !photo.remove())
            throw photoError(photo.fileName(),
                             QStringLiteral("cannot be erased: ") + photo.errorString() + '.');
    }
}

void removePhoto(const data::HomeFolder& home, const QString& picfile) {
    if (picfile.isEmpty() || picfile.contains('/') || picfile.contains('\\') || picfile == "..")
        return;
    const QString path = QDir(picturesDir(home)).filePath(picfile);
    // isFile also passes over a folder, so a picfile of "." does not move the pictures folder
    // itself.
    if (QFileInfo(path).isFile())
        data::BackupFolder(home).moveIn(path);
}

} // namespace kelvara::journal
