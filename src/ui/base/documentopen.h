#pragma once

#include <QString>
#include <functional>

class QObject;

namespace kelvara::ui {

// Opens a local file with the desktop's program for its type. failed runs when no program took
// the file: at once when the desktop refuses it, or later on the event loop where xdg-open
// starts the program and answers only once it has tried (it exits with an error when no
// program is set up for the type). owner keeps that wait; a test's opener (setUrlOpener)
// answers at once.
void openDocument(const QString& path, QObject* owner, std::function<void()> failed);

} // namespace kelvara::ui
