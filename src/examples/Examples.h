#pragma once

#include "model/PictureTexts.h"

#include <array>

class FunctionWindow;

// The plot procedures of the Examples menu, one per entry; the replot
// dispatcher runs them for their topic keys ("LinA", "Hyperbola1", "Sine1",
// "Globe", "Mirror", "Combo1", and "Orbits" and "Orbits1" both for the orbits).
void PlotConvergingLines(FunctionWindow& w);
void PlotHyperbolae(FunctionWindow& w);
void PlotCylinder(FunctionWindow& w);
void PlotGlobe(FunctionWindow& w);
void PlotPlanetX(FunctionWindow& w);
void PlotMirror(FunctionWindow& w);
// Draws the elliptical orbit while the theory text stands above its line 3,
// the hyperbolic path from there on.
void PlotOrbits(FunctionWindow& w);

// The stages of a combined picture. While combinedDrawing is 1 these run the
// procedures above with the given coefficients instead of those in the text
// boxes; with it at 0 they are the plain procedures.
struct LineCoefficients {
    double m = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};
struct GlobeCoefficients {
    double a = 0.0;
    double b = 0.0;
};
void DrawConvergingLines(FunctionWindow& w, const LineCoefficients& preset);
void DrawGlobe(FunctionWindow& w, const GlobeCoefficients& preset);

// The texts each picture shows, from the values in its slots: what its plot
// procedure writes into the labels and the title strip.
using ExampleValues = std::array<double, 5>;
model::PictureTexts ConvergingLinesTexts(const ExampleValues& values);
model::PictureTexts HyperbolaeTexts(const ExampleValues& values);
model::PictureTexts CylinderTexts(const ExampleValues& values);
model::PictureTexts GlobeTexts(const ExampleValues& values);
model::PictureTexts PlanetXTexts(const ExampleValues& values);
model::PictureTexts MirrorTexts(const ExampleValues& values);
model::PictureTexts EllipticalOrbitTexts(const ExampleValues& values);
model::PictureTexts HyperbolicPathTexts(const ExampleValues& values);
