#pragma once

#include "savepaths.h"

namespace kelvara::test {

// The Hunt Patterns window's saves of the chart shown, as its buttons run them, to
// patterns.png and patterns.csv in the home. What the window shows as its notice is thrown as
// a StoreError, so that a failure it reports counts as reported and one it passes over as a
// success.
void savePatternsPng(const QString& home, const Arm& arm);
void savePatternsCsv(const QString& home, const Arm& arm);

} // namespace kelvara::test
