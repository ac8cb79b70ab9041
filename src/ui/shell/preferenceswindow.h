#pragma once

#include "journal/conditionunits.h"
#include "ui/base/mainwindowlock.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvara::ui {

struct AppContext;
class TileSourceBox;

// The Preferences window: the hunter's name, whether single deletes ask first, the units
// conditions are shown and typed in and the map's tiles. It edits the current hunters record,
// which must be open, the application-wide copies of its values, the units lines of config.fpw
// and the settings file for the tiles.
class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesWindow(AppContext& context, QWidget* parent = nullptr);

    void enableit(bool on);

protected:
    void done(int result) override;

private:
    QGroupBox* makeUnits();
    journal::ConditionUnits chosenUnits() const;
    void save();

    AppContext& context_;
    MainWindowLock mainWindowLock_;
    QLabel* lbltrapname;
    QLineEdit* txtname;
    QCheckBox* chkconfirmdelete;
    QComboBox* cbotempunit = nullptr;
    QComboBox* cbowindunit = nullptr;
    QComboBox* cbopressunit = nullptr;
    TileSourceBox* grptiles;
    QPushButton* cmdsave;
};

} // namespace kelvara::ui
