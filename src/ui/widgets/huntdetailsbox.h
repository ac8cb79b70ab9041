#pragma once

#include "ui/widgets/editordetailsbox.h"

namespace kelvara::ui {

// The details box of the hunt forms: a record editor's details box whose letters are turned into
// capitals as they are typed. A letter whose capital the table files cannot hold stays as typed.
class HuntDetailsBox : public EditorDetailsBox {
    Q_OBJECT
public:
    using EditorDetailsBox::EditorDetailsBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kelvara::ui
