#pragma once

namespace kelvara::ui {

struct AppContext;

// The hunt entry form and the hunt check, as the main window and the hunt check open them; the
// application supplies them, since the entry form moves the main window's remembered keys. Each
// call opens the window modally and returns when it has closed. When they are opened, the current
// record of the hunts table (order 1) is the hunt to edit or check (none for a new hunt), medit
// says whether the entry form edits or adds, mactivepage holds the page the form was opened from
// and mmodal is true. A form that is not supplied does not open.
class HuntForms {
public:
    virtual ~HuntForms() = default;
    virtual void openHuntEntry(AppContext&) {}
    virtual void openHuntCheck(AppContext&) {}
};

} // namespace kelvara::ui
