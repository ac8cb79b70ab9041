#pragma once

#include "reports/fieldnotes.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace kelvara::ui {

struct AppContext;

// The Field Notes window (manualform): how many kill and sighting entry blocks to print and
// whether the sheet leaves room for changes of style, weapon, ammo or call, then the preview of
// the sheet headed with the hunt. Opened by the hunt entry form's "Print Field Notes", which
// disables itself meanwhile. The window stays open for more sheets.
class FieldNotesWindow : public QDialog {
    Q_OBJECT
public:
    FieldNotesWindow(AppContext& context, reports::FieldNotesHunt hunt, QWidget* parent = nullptr);
    ~FieldNotesWindow() override;

    void enableit(bool on);
    void print();

private:
    AppContext& context_;
    reports::FieldNotesHunt hunt_;
    QLineEdit* txtformcount;
    QButtonGroup* opgRchoice;
    QPushButton* cmdprint;
};

} // namespace kelvara::ui
