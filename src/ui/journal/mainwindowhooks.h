#pragma once

namespace kelvara::ui {

struct AppContext;

// The windows the main window opens, supplied by the code that builds them. Each call opens the
// window modally and returns when it has closed. Without a hook set, nothing opens.

// The hunt entry form and the hunt check. When they are opened, the current record of the hunts
// table (order 1) is the hunt to edit or check (none for a new hunt), medit says whether the
// entry form edits or adds, mactivepage holds the page the form was opened from and mmodal is
// true. A form that is not supplied does not open.
class HuntForms {
public:
    virtual ~HuntForms() = default;
    virtual void openHuntEntry(AppContext&) {}
    virtual void openHuntCheck(AppContext&) {}
};

// The report window of a page (1 planned, 2 active, 3 kill, 4 sighting, 5 completed hunts
// report), opened for all hunts with no reference key, name, group or list label. The report
// window disables and enables the main window itself.
class ReportWindows {
public:
    virtual ~ReportWindows() = default;
    virtual void openPageReport(AppContext& context, int page) = 0;
};

// The season dates window; it disables and enables the main window itself.
class SeasonDatesOpener {
public:
    virtual ~SeasonDatesOpener() = default;
    virtual void openSeasonDates(AppContext& context) = 0;
};

} // namespace kelvara::ui
