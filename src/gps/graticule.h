#pragma once

namespace kelvara::gps {

// The step in degrees between graticule lines that puts them at least minSpacing view pixels
// apart: the smallest of 1, 2 or 5 times a power of ten (capped at 30 degrees) that does.
double graticuleStep(double pixelsPerDegree, double minSpacing);

} // namespace kelvara::gps
