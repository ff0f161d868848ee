#pragma once

#include <QFont>

namespace ui {

// The faces the window was designed with, mapped to metric-compatible
// free fonts so that the fixed pixel layout holds.
enum class Face { SansSerif, Serif, Arial, CourierNew };

// Sizes are given in points at 96 dpi and applied as pixel sizes, so the
// layout does not move with the desktop's font scaling.
QFont MakeFont(Face face, double points, bool bold = false);
int PointsToPixels(double points);

} // namespace ui
