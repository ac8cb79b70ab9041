#pragma once

#include "ui/base/mainwindowlock.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace kelvara::ui {

struct AppContext;
class DateBox;

// The Export GPS File window: which waypoints go into a GPX file (locations, kills, sightings, a
// date range for the kills and sightings), and whether every position is rounded to about a
// kilometre for a file the hunter shares. Export asks for the file and writes it; the window
// closes when the file is written and stays open with what was chosen when it fails.
class GpxExportWindow : public QDialog {
    Q_OBJECT
public:
    explicit GpxExportWindow(AppContext& context, QWidget* parent = nullptr);

    static void run(AppContext& context, QWidget* parent);

private:
    QWidget* makeChoices();
    void refresh();
    void exportFile();

    AppContext& context_;
    MainWindowLock mainWindowLock_;
    QCheckBox* chklocations = nullptr;
    QCheckBox* chkkills = nullptr;
    QCheckBox* chksightings = nullptr;
    DateBox* dpkfrom = nullptr;
    DateBox* dpkto = nullptr;
    QCheckBox* chkprivacy = nullptr;
    QPushButton* cmdexport = nullptr;
};

} // namespace kelvara::ui
