#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace kelvara::ui {

// A button's object name and caption, named where the button is made so that the two strings
// cannot change places unseen: button({.name = "cmdsave", .caption = "&Save"}, parent).
struct ButtonText {
    QString name;
    QString caption;
};

// A push button that Enter presses only while it has the focus (not auto-default).
QPushButton* button(const ButtonText& text, QWidget* parent);

} // namespace kelvara::ui
