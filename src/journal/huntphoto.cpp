#include "journal/huntphoto.h"

#include "data/backupfolder.h"
#include "data/homefolder.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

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
    if (info.size() > maxPhotoBytes)
        throw photoError(source, QStringLiteral("is larger than 50 MB: choose a smaller file."));
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png")
        throw photoError(source, QStringLiteral("is no JPEG or PNG picture."));
    QImage image = reader.read();
    if (image.isNull())
        throw photoError(source, QStringLiteral("cannot be read: ") + reader.errorString() + '.');
    if (image.width() > maxPhotoSide || image.height() > maxPhotoSide)
        image =
            image.scaled(maxPhotoSide, maxPhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {image, format == "png" ? QStringLiteral("png") : QStringLiteral("jpg")};
}

void writePhoto(const QImage& image, const QString& extension, const QString& target) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw photoError(target, QStringLiteral("cannot be written: ") + file.errorString() + '.');
    QImageWriter writer(&file, extension == QLatin1String("png") ? "png" : "jpeg");
    writer.setQuality(90);
    if (!writer.write(image)) {
        file.cancelWriting();
        throw photoError(target,
                         QStringLiteral("cannot be written: ") + writer.errorString() + '.');
    }
    if (!file.commit())
        throw photoError(target, QStringLiteral("cannot be written: ") + file.errorString() + '.');
}

} // namespace

QString picturesDir(const data::HomeFolder& home) {
    return home.file(QStringLiteral("pictures"));
}

QString storePhoto(const data::HomeFolder& home, const QString& key, const QString& source) {
    // The key names the file: only the letters, digits and underscore every key is made of.
    static const QRegularExpression plainKey(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainKey.match(key).hasMatch())
        throw store::StoreError(
            QStringLiteral("The record's key \"%1\" cannot name a photo file.").arg(key));
    const auto [image, extension] = readPhoto(source);
    const QString folder = picturesDir(home);
    if (!QDir().mkpath(folder))
        throw photoError(folder, QStringLiteral("folder cannot be made."));
    const QString name = key + '.' + extension;
    const QString target = QDir(folder).filePath(name);
    if (QFileInfo::exists(target))
        data::BackupFolder(home).keep(target);
    writePhoto(image, extension, target);
    return name;
}

void removePhoto(const data::HomeFolder& home, const QString& picfile) {
    if (picfile.isEmpty() || picfile.contains('/') || picfile.contains('\\') || picfile == "..")
        return;
    const QString path = QDir(picturesDir(home)).filePath(picfile);
    if (QFileInfo(path).isFile())
        data::BackupFolder(home).moveIn(path);
}

} // namespace kelvara::journal
