#pragma once

#include <QPointF>
#include <QString>

class FunctionWindow;

// The text of the coordinate readout for a pointer position in plot units.
QString CoordinateReadout(const FunctionWindow& w, QPointF position);

// The readout's texts of a point in plot units: the abscissa (degrees for a
// trigonometric function, otherwise units), the ordinate in units, and the
// pair as the readout shows it, "(x = 90, y = 5.0)".
QString ReadoutAbscissa(const FunctionWindow& w, double plotX);
QString ReadoutOrdinate(double plotY);
QString PointReadout(const FunctionWindow& w, double plotX, double plotY);

// Mouse movement over the plot area: shows the pointer position in the
// units of the function on show.
void OnPlotMouseMove(FunctionWindow& w, QPointF position);

// True while the plot area shows a trigonometric function, whose x axis is
// an angle (one grid division is 20 degrees).
bool TrigonometricFunctionOnShow(const FunctionWindow& w);
