#pragma once

class QWidget;

namespace kelvara::store {
class Table;
}

namespace kelvara::ui {

struct AppContext;

// createkml: asks for the file name ("KML Filename", proposing the folder name of the action),
// writes the cursor's rows as placemarks to the file exactly at the chosen path and tells the
// user where it went. The cursor keeps its order and current record. The caller disables its
// window meanwhile.
void createkml(AppContext& context, QWidget* parent, store::Table& cursor, int action);

} // namespace kelvara::ui
