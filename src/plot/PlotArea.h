#pragma once

#include "theme/Theme.h"

#include <QColor>

namespace parts {
struct PlotAreaPart;
}

namespace plot {

// The plot area's colours as drawn, named by what they show; a theme other
// than the program's own shows each as its own.
inline const QColor kNavy = theme::Classic().colours.plotBackground;
inline const QColor kBlue = theme::Classic().colours.second;
inline const QColor kGrey = theme::Classic().colours.gridFifth;
inline const QColor kWhite = theme::Classic().colours.axis;
inline const QColor kCyan = theme::Classic().colours.curve;
inline const QColor kRed = theme::Classic().colours.guide;
inline const QColor kYellow = theme::Classic().colours.ray;

// Visible range of the plot area at zoom 1, in plot units.
constexpr double kHalfWidth = 180.0;
constexpr double kHalfHeight = 120.0;

} // namespace plot

#include <QPointF>

// Marks a centre or focus: circles of radius 1 and 2 plot units.
void DrawFocusMarker(parts::PlotAreaPart& area, QPointF at, const QColor& colour);

// Clears the plot area and draws the grid, the axes and the axis-end labels
// for a zoom factor.
void DrawGrid(parts::PlotAreaPart& area, double zoom);
