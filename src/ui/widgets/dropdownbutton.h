#pragma once

#include <QToolButton>

namespace kelvara::ui {

class DateBox;

// The drop-down arrow of a date box. It never takes the keyboard focus, so Tab never stops on it:
// pressing it gives the focus to its box and opens the box's calendar.
class DropDownButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString odatetextbox READ odatetextbox)

public:
    explicit DropDownButton(DateBox* box);

    // The name of the date box it serves.
    QString odatetextbox() const;
    // Stands at the box's right edge, as high as the box.
    void setpositionandsize(const DateBox* box);

private:
    void open();

    DateBox* box_;
};

} // namespace kelvara::ui
