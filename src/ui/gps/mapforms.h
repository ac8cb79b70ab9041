#pragma once

#include "gps/mappin.h"

class QWidget;

namespace kelvara::ui {

struct AppContext;

// The windows a map pin opens, which live in the layers above the map: a location's record
// editor, and the hunt entry form for a kill or sighting. The application supplies them. The call
// opens the window modally over parent and returns when it has closed; a pin whose record is gone
// opens nothing. A form that is not supplied does not open.
class MapForms {
public:
    virtual ~MapForms() = default;
    virtual void openPinRecord(AppContext&, const gps::MapPin&, QWidget* /*parent*/) {}
};

} // namespace kelvara::ui
