#pragma once

#include "gps/gpxreader.h"
#include "ui/base/mainwindowlock.h"

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kelvara::ui {

struct AppContext;

// The Import GPS File window, opened on a GPX file that has been read: the number of points, the
// group of locations they go into (an existing one or a new one typed), and whether route and
// track points come too. Import adds a location per point; points whose name already names a
// location of the group move that location's fix after a question.
class GpxImportWindow : public QDialog {
    Q_OBJECT
public:
    GpxImportWindow(AppContext& context, const QString& path, const QByteArray& data,
                    QWidget* parent = nullptr);

    // Asks for a GPX file, reads it, and opens the window on it; a file that cannot be read or
    // imported gets a message naming what is wrong, and nothing opens.
    static void run(AppContext& context, QWidget* parent);

private:
    void reread();
    void importPoints();
    QList<gps::GpxPoint> pointsToStore();

    AppContext& context_;
    MainWindowLock mainWindowLock_;
    QByteArray data_;
    QList<gps::GpxPoint> points_;
    QLabel* lblcount = nullptr;
    QComboBox* cbogroup = nullptr;
    QCheckBox* chkroutes = nullptr;
    QPushButton* cmdimport = nullptr;
};

} // namespace kelvara::ui
