#pragma once

#include <QColor>

namespace parts {
struct PlotAreaPart;
}

namespace plot {

inline const QColor kNavy(0, 0, 128);
inline const QColor kBlue(0, 0, 255);
inline const QColor kGrey(127, 127, 127);
inline const QColor kWhite(255, 255, 255);
inline const QColor kCyan(0, 255, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kYellow(255, 255, 0);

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
