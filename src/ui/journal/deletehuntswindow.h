#pragma once

#include "journal/huntstatus.h"
#include "ui/base/mainwindowlock.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QPushButton;

namespace kelvara::ui {

struct AppContext;
class DateBox;

// The Delete Hunts window: marks deleted, in one go, every hunt of the checked statuses whose
// entrydate lies in the chosen range, after a question whose default answer is No. The deleted
// records leave the file at the next index build. The main window is disabled while it is open.
class DeleteHuntsWindow : public QDialog {
    Q_OBJECT
public:
    explicit DeleteHuntsWindow(AppContext& context, QWidget* parent = nullptr);
    ~DeleteHuntsWindow() override;

    // Opens the window modally and returns when it has closed. The parent must not be the main
    // window, which the window disables; give it the application window.
    static void run(AppContext& context, QWidget* parent);

    void enableit(bool on);
    // The checked statuses in their order, Planned first.
    QList<journal::HuntStatus> chosenStatuses() const;

protected:
    void done(int result) override;

private:
    QWidget* makeStatusBoxes();
    QWidget* makeRange();
    void refresh();
    void deleteChosen();
    bool deleteWithProgress(const QList<journal::HuntStatus>& statuses);

    AppContext& context_;
    MainWindowLock mainWindowLock_;
    std::array<QCheckBox*, journal::huntStatusCount> statusBoxes_{};
    DateBox* dpkmbdate = nullptr;
    DateBox* dpkmedate = nullptr;
    QPushButton* cmddelete = nullptr;
};

} // namespace kelvara::ui
