#pragma once

#include <QPointF>
#include <QString>

namespace parts {
struct PlotAreaPart;
}

// The readout's texts of a point in plot units: the abscissa (degrees on an
// angle axis, otherwise units), the ordinate in units, and the pair as the
// readout shows it, "(x = 90, y = 5.0)".
QString ReadoutAbscissa(bool angleAxis, double plotX);
QString ReadoutOrdinate(double plotY);
QString PointReadout(bool angleAxis, double plotX, double plotY);

// The text of the coordinate readout for a pointer position in plot units.
QString CoordinateReadout(bool angleAxis, QPointF position);

// Shows the pointer position in the plot area's readout; contentScale is
// the display size's factor over the design pixels.
void ShowPointerReadout(parts::PlotAreaPart& area, double contentScale, bool angleAxis, QPointF position);
