#pragma once

#include <QStringList>

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// Hunt Patterns as the hunter waits for it on a screen, each run next to one plain pass over
// the hunts: from the Report menu's call to its first chart on the screen (the tables read
// under the progress window, every chart counted), from a game chosen in it to the chart on
// the screen again, and the solunar chart's tab first shown. Needs an X display (the xcb
// platform): the window is painted and sent to the X server as for the hunter.
void benchmarkPatternsWindow(data::Database& db, int runs);

// Whether this process shows its windows on an X display.
bool onXDisplay();

// Runs this bench again with the arguments on a virtual display of its own, its output passed
// through; returns its exit code.
int rerunOnVirtualDisplay(const QStringList& arguments);

} // namespace kelvara::bench
