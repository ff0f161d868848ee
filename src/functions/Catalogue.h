#pragma once

class FunctionWindow;

// The plot procedures of the function catalogue, one per menu entry.
void PlotSine(FunctionWindow& w);
void PlotCosine(FunctionWindow& w);
void PlotTangent(FunctionWindow& w);
void PlotCosecant(FunctionWindow& w);
void PlotSecant(FunctionWindow& w);
void PlotCotangent(FunctionWindow& w);
