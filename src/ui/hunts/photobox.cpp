/*
 * Shows the photo of one hunts record as a thumbnail and lets the hunter replace or remove it.
 * setRecord() fixes the record number that the other methods work on, and the file name is read
 * from the table each time instead of being kept here. choose() and remove() change the picture
 * file and the record's picfile together, redraw the thumbnail and set the buttons again; a store
 * error becomes a notice.
 */
#include "ui/hunts/photobox.h"

#include "data/appvars.h"
#include "data/database.h"
#include "journal/deletedrecords.h"
#include "journal/huntphoto.h"
#include "journal/keptposition.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

constexpr int thumbnailSide = 72;

} // namespace

QString askForPhotoFile(QWidget* parent) {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return prompts().openFileName(parent, "Choose a Photo (JPEG or PNG)", pictures, "jpg jpeg png");
}

PhotoBox::PhotoBox(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), imgphoto(new QLabel(this)),
      cmdphoto(new QPushButton("P&hoto...", this)),
      cmdremovephoto(new QPushButton("Re&move Photo", this)) {
    imgphoto->setObjectName("imgphoto");
    imgphoto->setAccessibleName("Photo");
    imgphoto->setAlignment(Qt::AlignCenter);
    imgphoto->setFixedSize(thumbnailSide, thumbnailSide);
    imgphoto->setFrameShape(QFrame::StyledPanel);
    cmdphoto->setObjectName("cmdphoto");
    cmdremovephoto->setObjectName("cmdremovephoto");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(imgphoto, 0, Qt::AlignHCenter);
    for (QPushButton* button : {cmdphoto, cmdremovephoto}) {
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    connect(cmdphoto, &QPushButton::clicked, this, &PhotoBox::choose);
    connect(cmdremovephoto, &QPushButton::clicked, this, &PhotoBox::remove);
    // Until the owner names a record, the box says "No photo" and both buttons are disabled.
    setRecord(0);
}

void PhotoBox::setRecord(int recno) {
    // The number must be set first, since picfile() and enableit() both read it.
    recno_ = recno;
    show(recno ? picfile() : QString());
    enableit(true);
}

// Passing true only permits the buttons: Photo also needs a record, and Remove Photo also needs a
// picfile in it.
void PhotoBox::enableit(bool on) {
    cmdphoto->setEnabled(on && recno_ != 0);
    cmdremovephoto->setEnabled(on && recno_ != 0 && !picfile().isEmpty());
}

QString PhotoBox::picfile() const {
    store::Table& hunts = context_.db.table("hunts");
    // No record, or a number beyond the end of the table, counts as having no photo.
    if (recno_ == 0 || recno_ > hunts.recordCount())
        return {};
    return journal::storedValue(hunts, recno_, "picfile").toString();
}

void PhotoBox::show(const QString& name) {
    const QString path = QDir(journal::picturesDir(context_.db.home())).filePath(name);
    QImageReader reader(path);
    // The reader scales while decoding, so a large photo is never held at full size just for the
    // thumbnail. The picture fits into 72 - 4 = 68 pixels a side: one of 4000 by 3000 becomes 68
    // by 51.
    reader.setScaledSize(
        reader.size().scaled(thumbnailSide - 4, thumbnailSide - 4, Qt::KeepAspectRatio));
    const QImage thumbnail = name.isEmpty() ? QImage() : reader.read();
    imgphoto->setPixmap(QPixmap::fromImage(thumbnail));
    // The text follows the pixmap because setting a pixmap clears the label's text. "Photo
    // missing" covers both a file that is gone and one that cannot be decoded.
    imgphoto->setText(thumbnail.isNull() ? (name.isEmpty() ? "No photo" : "Photo missing")
                                         : QString());
    imgphoto->setToolTip(name);
}

void PhotoBox::choose() {
    const QString source = askForPhotoFile(window());
    if (source.isEmpty())
        return;
    try {
        store::Table& hunts = context_.db.table("hunts");
        // The old name must be read before replace() overwrites it.
        const QString old = picfile();
        const QString key = journal::storedValue(hunts, recno_, "huntkey").toString();
        const QString name = journal::storePhoto(context_.db.home(), key, source);
        const journal::KeptPosition kept(hunts);
        if (!hunts.goTo(recno_))
            throw store::StoreError("The record of the photo is no longer in the journal.");
        hunts.replace("picfile", name);
        // The old file goes only after the record names the new one. When the new photo was stored
        // under the same name, removing the old name would take away the new photo.
        if (!old.isEmpty() && old != name)
            journal::removePhoto(context_.db.home(), old);
        show(name);
    } catch (const store::StoreError& error) {
        fail(error.message());
    }
    // This runs after a failure too, so Remove Photo follows what the record holds now.
    enableit(true);
}

void PhotoBox::remove() {
    try {
        store::Table& hunts = context_.db.table("hunts");
        const QString old = picfile();
        const journal::KeptPosition kept(hunts);
        if (!hunts.goTo(recno_))
            throw store::StoreError("The record of the photo is no longer in the journal.");
        // The file is dealt with before the name is cleared, so if this throws, the record still
        // names its photo.
        journal::removePhoto(context_.db.home(), old);
        hunts.replace("picfile", QString());
        show({});
    } catch (const store::StoreError& error) {
        fail(error.message());
    }
    enableit(true);
}

void PhotoBox::fail(const QString& message) {
    prompts().notice(window(), context_.vars.winmsgname, message);
}

} // namespace kelvara::ui
