#pragma once

#include "journal/seasonmode.h"
#include "ui/base/mainwindowlock.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace kelvara::store {
class RecordEdit;
class Table;
} // namespace kelvara::store

namespace kelvara::ui {

struct AppContext;
class DateBox;

// The Hunting Season Dates window: which Kill, Sighting and Completed records the main window
// lists, by their dates. Save stores the chosen criterion and that criterion's own values in
// pref and copies all five values into mseadate ... mseaend; Esc and the close box store
// nothing. The main window is disabled while it is open.
class SeasonDatesWindow : public QDialog {
    Q_OBJECT
public:
    explicit SeasonDatesWindow(AppContext& context, QWidget* parent = nullptr);
    ~SeasonDatesWindow() override;

    // Opens the window modally and returns when it has closed. The parent must not be the main
    // window, which the window disables; give it the application window.
    static void run(AppContext& context, QWidget* parent);

    void enableit(bool on);
    // The criterion chosen.
    journal::SeasonMode chosen() const;

protected:
    void done(int result) override;

private:
    QWidget* makeOptions();
    void load();
    void refresh();
    void save();
    void writeChoice(store::RecordEdit& edit) const;
    void readVariables(const store::Table& pref);

    AppContext& context_;
    MainWindowLock mainWindowLock_;
    QButtonGroup* options_;
    QLineEdit* txtseadays = nullptr;
    DateBox* dpkfrom = nullptr;
    DateBox* dpkmbdate = nullptr;
    DateBox* dpkmedate = nullptr;
    QPushButton* cmdok = nullptr;
};

} // namespace kelvara::ui
