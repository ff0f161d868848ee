#pragma once

class FunctionWindow;

// View menu: halve or double the visible range of the plot area (within the
// zoom factors 0.25 to 4), then redraw the grid and the topic on show.
void ZoomIn(FunctionWindow& w);
void ZoomOut(FunctionWindow& w);

// Whether a step would change the factor; at a limit it only redraws.
bool CanZoomIn(const FunctionWindow& w);
bool CanZoomOut(const FunctionWindow& w);
