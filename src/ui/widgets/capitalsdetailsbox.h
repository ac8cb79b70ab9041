#pragma once

#include "ui/widgets/editordetailsbox.h"

namespace kelvara::ui {

// The details box of the hunt forms: an editor details box that turns letters into capitals as
// they are typed. A letter whose capital the table cannot hold stays as typed.
class CapitalsDetailsBox : public EditorDetailsBox {
    Q_OBJECT
public:
    using EditorDetailsBox::EditorDetailsBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString capitalsOf(const QString& typed) const;
};

} // namespace kelvara::ui
