#pragma once

#include "ui/hunts/resultspage.h"

#include <QDialog>

class QPushButton;

namespace kelvara::journal {
class CatchTable;
}

namespace kelvara::ui {

struct AppContext;
class GpsGrid;

// The GPS window (huntgps): the fixes of one of the hunt check's result lists, typed straight
// into its work table. Its actioncode property numbers the page: 1 kills, 2 sightings. Save, Esc
// and the close box all close it and keep what was typed.
class HuntGpsWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int actioncode READ actioncode)
public:
    HuntGpsWindow(AppContext& context, journal::CatchTable& table, ResultsPage page,
                  QWidget* parent = nullptr);

    // Opens the window modally and returns when it has closed; a work table that cannot be read
    // is reported and nothing opens.
    static void run(AppContext& context, journal::CatchTable& table, ResultsPage page,
                    QWidget* parent);

    int actioncode() const { return int(slotOf(page_)) + 1; }

protected:
    void done(int result) override;

private:
    void askWest();

    AppContext& context_;
    ResultsPage page_;
    GpsGrid* Grid1;
    QPushButton* cmdsave;
};

} // namespace kelvara::ui
