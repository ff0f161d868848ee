#pragma once

#include <QPointF>
#include <QString>

class FunctionWindow;

// The text of the coordinate readout for a pointer position in plot units.
QString CoordinateReadout(const FunctionWindow& w, QPointF position);

// Mouse movement over the plot area: shows the pointer position in the
// units of the function on show.
void OnPlotMouseMove(FunctionWindow& w, QPointF position);

// True while the plot area shows a trigonometric function, whose x axis is
// an angle (one grid division is 20 degrees).
bool TrigonometricFunctionOnShow(const FunctionWindow& w);
