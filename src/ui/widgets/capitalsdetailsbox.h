#pragma once

#include "ui/widgets/editordetailsbox.h"

namespace kelvara::ui {

// The details box of the hunt forms: an editor details box that turns letters into capitals as
// they are typed.
class CapitalsDetailsBox : public EditorDetailsBox {
    Q_OBJECT
public:
    using EditorDetailsBox::EditorDetailsBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kelvara::ui
