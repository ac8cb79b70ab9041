#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kelvara::ui {

struct AppContext;

// Asks for a JPEG or PNG to use as a photo, starting in the Pictures folder; empty when cancelled.
QString askForPhotoFile(QWidget* parent);

// The photo of a kill or sighting record in a hunt form: a thumbnail with "Photo...", which
// copies a chosen JPEG or PNG into the home's pictures/ and sets the record's picfile, and
// "Remove Photo", which clears picfile and moves the file into a backup folder. Both write the
// record at once. Works on the hunts record of the given number.
class PhotoBox : public QWidget {
    Q_OBJECT
public:
    explicit PhotoBox(AppContext& context, QWidget* parent = nullptr);

    // The record the photo belongs to (physical number in hunts; 0 for none yet, which leaves
    // the buttons disabled), showing its photo.
    void setRecord(int recno);
    void enableit(bool on);

private:
    void choose();
    void remove();
    void show(const QString& picfile);
    QString picfile() const;
    void fail(const QString& message);

    AppContext& context_;
    int recno_ = 0;
    QLabel* imgphoto;
    QPushButton* cmdphoto;
    QPushButton* cmdremovephoto;
};

} // namespace kelvara::ui
