#pragma once

#include <QPointF>

class FunctionWindow;

// The window's side of the plot area: View's zoom steps and the pointer
// readout, which need the topic on show.

// View menu: halve or double the visible range of the plot area (within the
// zoom factors 0.25 to 4), then redraw the grid and the topic on show.
void ZoomIn(FunctionWindow& w);
void ZoomOut(FunctionWindow& w);

// Whether a step would change the factor; at a limit it only redraws.
bool CanZoomIn(const FunctionWindow& w);
bool CanZoomOut(const FunctionWindow& w);

// True while the plot area shows a trigonometric function, whose x axis is
// an angle (one grid division is 20 degrees).
bool TrigonometricFunctionOnShow(const FunctionWindow& w);

// Mouse movement over the plot area: shows the pointer position in the
// units of the function on show.
void OnPlotMouseMove(FunctionWindow& w, QPointF position);
