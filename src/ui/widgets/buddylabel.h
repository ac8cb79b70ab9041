#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kelvara::ui {

// The caption of a control: the label's & key moves the focus to the buddy, and the buddy takes
// the text, without the &, as its accessible name.
QLabel* label(const QString& text, QWidget* buddy, QWidget* parent);

// The same caption, kept whole in a layout short of room: on some displays a caption with an
// access key is drawn a few pixels wider than the width it asks for.
QLabel* wholeLabel(const QString& text, QWidget* buddy, QWidget* parent);

} // namespace kelvara::ui
