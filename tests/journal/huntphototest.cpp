/*
 * Runs photos through being copied into a home folder, replaced and removed, using real image
 * files made in a scratch folder. The stored copy is judged by its name, size and colours, and the
 * home by the full list of files beneath it, which also reveals leftovers. Refused files must
 * raise a StoreError and leave the home empty. Photos that are replaced or removed must turn up
 * under backup.
 */
#include "journal/huntphoto.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/homefolder.h"
#include "store/storeerror.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

using namespace kelvara;
using test::ScratchDir;

namespace {

// A picture that tells its top from its bottom: red on top, blue below.
QImage sample(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width, height / 2, Qt::red);
    // The lower half takes height minus height / 2, so an odd height leaves no unpainted row.
    painter.fillRect(0, height / 2, width, height - height / 2, Qt::blue);
    return image;
}

// For a JPEG the orientation is stored as a tag beside unturned pixels, so a reader has to apply
// it to show the picture upright.
void save(const QImage& image, const QString& path, const QByteArray& format,
          QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone) {
    QImageWriter writer(path, format);
    writer.setTransformation(orientation);
    QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
}

// Paths are relative and sorted, so lists compare directly and backup/ comes before pictures/. A
// folder that does not exist gives an empty list.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

// Copying a photo into the home for a kill or sighting, and taking it away again.
class HuntPhotoTest : public QObject {
    Q_OBJECT
private slots:
    // The longer side is limited to 2048 and the proportions are kept: 4096 x 1024 halves to 2048
    // x 512. The limit applies to the upright picture, so 3000 x 1000 turns into 1000 x 3000, and
    // 1000 * 2048 / 3000 = 682.67 is stored as 682.
    void photoIsStoredUprightAndNoLargerThanAllowed_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("small png as it is")
            << QByteArray("png") << QSize(300, 200) << 0 << "_KEY000001.png" << QSize(300, 200);
        QTest::newRow("wide jpeg scaled")
            << QByteArray("jpeg") << QSize(4096, 1024) << 0 << "_KEY000001.jpg" << QSize(2048, 512);
        QTest::newRow("turned jpeg upright and scaled")
            << QByteArray("jpeg") << QSize(3000, 1000)
            << int(QImageIOHandler::TransformationRotate90) << "_KEY000001.jpg" << QSize(682, 2048);
    }
    void photoIsStoredUprightAndNoLargerThanAllowed() {
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(int, orientation);
        QFETCH(QString, name);
        QFETCH(QSize, stored);
        ScratchDir dir;
        // This suffix names no picture format, so the .png or .jpg of the stored name has to come
        // from the content.
        const QString source = dir.path() + "/IMG_0001.picture";
        save(sample(size.width(), size.height()), source, format,
             QImageIOHandler::Transformations(orientation));
        const data::HomeFolder home(dir.path() + "/home");

        QCOMPARE(journal::storePhoto(home, "_KEY000001", source), name);
        const QImage copy(journal::picturesDir(home) + "/" + name);
        // A point a quarter of the way in lies well away from the colour edge, and the loose
        // limits below allow for JPEG loss.
        QCOMPARE(copy.size(), stored);
        // Upright: a turned photo has the red half on the right; otherwise red stays on top.
        const QColor topLeft = copy.pixelColor(copy.width() / 4, copy.height() / 4);
        if (orientation)
            QVERIFY(topLeft.blue() > 200 && topLeft.red() < 60);
        else
            QVERIFY(topLeft.red() > 200 && topLeft.blue() < 60);
        // The stored picture is the one file in the home, so no working copy may be left beside
        // it.
        QCOMPARE(filesUnder(dir.path() + "/home"), QStringList{"pictures/" + name});
    }

    // Each fault is compared as the start of the text after the path, which lets the cut-off row
    // leave the rest of its message open.
    void badFilesAreRefusedAndNothingIsWritten_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::newRow("text") << "text"
                              << "is no JPEG or PNG picture.";
        QTest::newRow("other picture kind") << "bmp"
                                            << "is no JPEG or PNG picture.";
        QTest::newRow("too large") << "large"
                                   << "is larger than 50 MB: choose a smaller file.";
        QTest::newRow("missing") << "missing"
                                 << "cannot be read: there is no such file.";
        QTest::newRow("cut off") << "cut"
                                 << "cannot be read";
    }
    void badFilesAreRefusedAndNothingIsWritten() {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        ScratchDir dir;
        const QString source = dir.path() + "/photo.jpg";
        QFile file(source);
        // The missing kind matches no branch, so its file is not created.
        if (kind == "text") {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all\n");
        } else if (kind == "bmp") {
            // BMP content under a .jpg name: a check that went by the suffix would accept it.
            save(sample(20, 20), source, "bmp");
        } else if (kind == "large") {
            save(sample(20, 20), source, "jpeg");
            // Growing a real JPEG keeps its header intact, so its size, one byte over the limit,
            // is what gets it refused.
            QVERIFY(file.resize(journal::maxPhotoBytes + 1));
        } else if (kind == "cut") {
            save(sample(400, 400), source, "png");
            // Sixty bytes keep the PNG signature, so the file is still recognised as a PNG and
            // fails when the picture itself is read.
            QVERIFY(file.resize(60));
        }
        file.close();
        const data::HomeFolder home(dir.path() + "/home");
        try {
            journal::storePhoto(home, "_KEY000001", source);
            QFAIL("the file was taken");
        } catch (const store::StoreError& error) {
            QVERIFY2(error.message().startsWith("The photo " + QDir::toNativeSeparators(source) +
                                                " " + fault),
                     qPrintable(error.message()));
        }
        QCOMPARE(filesUnder(dir.path() + "/home"), QStringList());
    }

    // The key becomes part of the file name, and one with path steps would point outside the
    // pictures folder.
    void aKeyThatCannotNameAFileIsRefused() {
        ScratchDir dir;
        const QString source = dir.path() + "/photo.png";
        save(sample(20, 20), source, "png");
        const data::HomeFolder home(dir.path() + "/home");
        QVERIFY_THROWS_EXCEPTION(store::StoreError, journal::storePhoto(home, "../../etc", source));
    }

    void replacedAndRemovedPhotosAreKeptInBackup() {
        ScratchDir dir;
        const QString source = dir.path() + "/photo.png";
        save(sample(20, 20), source, "png");
        const data::HomeFolder home(dir.path() + "/home");
        journal::storePhoto(home, "_KEY000001", source);
        // Storing again under the same key moves the earlier picture to backup before the new one
        // takes its name, so one file is expected in each place.
        journal::storePhoto(home, "_KEY000001", source);
        QStringList files = filesUnder(dir.path() + "/home");
        QCOMPARE(files.size(), 2);
        QVERIFY(files[0].startsWith("backup/") && files[0].endsWith("/_KEY000001.png"));

        // The first removal moves the picture to backup, so the total stays at 2. The name with a
        // path step and the empty name must change nothing, and the source outside the home must
        // survive.
        journal::removePhoto(home, "_KEY000001.png");
        journal::removePhoto(home, "../photo.png");
        journal::removePhoto(home, "");
        files = filesUnder(dir.path() + "/home");
        QCOMPARE(files.size(), 2);
        QVERIFY(files[0].startsWith("backup/") && files[1].startsWith("backup/"));
        QVERIFY(QFile::exists(source));
    }
};

KELVARA_TEST(HuntPhotoTest);
#include "huntphototest.moc"
