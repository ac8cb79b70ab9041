#pragma once

#include "ui/base/mainwindowlock.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvara::ui {

struct AppContext;

// The Rebuild Index Files window: the tables to pack and re-index, ticked in check boxes bound to
// mcheck, with each table's record count (records marked as deleted included) and how many
// deleted records the build of the ticked ones removes for good; Start runs the index build on
// the ticked ones. The tables are reopened whenever it closes, and the main window
// is disabled while it is open.
class RebuildIndexWindow : public QDialog {
    Q_OBJECT
public:
    explicit RebuildIndexWindow(AppContext& context, QWidget* parent = nullptr);

    void enableit(bool on);
    // The message of the last reopen of the tables when it failed (it has been shown); empty
    // when the tables were reopened.
    QString reopenFailure() const { return reopenFailure_; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One check box with its count box, for one switch of the index build.
    struct Row {
        int number;
        QCheckBox* check;
        QLineEdit* count;
        int deleted = 0;
    };
    struct Counts {
        int records = 0;
        int deleted = 0;
    };

    void countRecords();
    Counts recordCount(int number);
    void showDeleted();
    void showCounts();
    void updateStart();
    void start();
    bool reopen();

    AppContext& context_;
    MainWindowLock mainWindowLock_;
    std::array<Row, 10> rows_;
    QPushButton* cmdstart;
    QLabel* lbldeleted;
    QString reopenFailure_;
};

} // namespace kelvara::ui
