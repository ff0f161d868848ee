/*
 * Lists the curves the program can plot, each as a pair: a procedure that plots into a given
 * window and a function that returns the curve's descriptor. For the circle and the ellipse, the
 * procedure just hands its own descriptor to PlotFunction.
 */
#pragma once

// A declaration is enough, as the window is only passed by reference here.
class FunctionWindow;

// The plot procedures of the function catalogue, one per menu entry.
void PlotSine(FunctionWindow& w);
void PlotCosine(FunctionWindow& w);
void PlotTangent(FunctionWindow& w);
void PlotCosecant(FunctionWindow& w);
void PlotSecant(FunctionWindow& w);
void PlotCotangent(FunctionWindow& w);
void PlotExponential(FunctionWindow& w);
void PlotLogarithmic(FunctionWindow& w);
void PlotPolynomial(FunctionWindow& w);
void PlotLinePointSlope(FunctionWindow& w);
void PlotLineSlopeIntercept(FunctionWindow& w);
void PlotLineTwoPoint(FunctionWindow& w);
void PlotLineSegment(FunctionWindow& w);

// The conics of the Conic submenu.
void PlotCircle(FunctionWindow& w);
void PlotEllipse(FunctionWindow& w);
void PlotParabola(FunctionWindow& w);
void PlotHyperbola(FunctionWindow& w);

// Their descriptors.
struct FunctionDescriptor;
const FunctionDescriptor& SineDescriptor();
const FunctionDescriptor& CosineDescriptor();
const FunctionDescriptor& TangentDescriptor();
const FunctionDescriptor& CosecantDescriptor();
const FunctionDescriptor& SecantDescriptor();
const FunctionDescriptor& CotangentDescriptor();
const FunctionDescriptor& ExponentialDescriptor();
const FunctionDescriptor& LogarithmicDescriptor();
const FunctionDescriptor& PolynomialDescriptor();
const FunctionDescriptor& LinePointSlopeDescriptor();
const FunctionDescriptor& LineSlopeInterceptDescriptor();
const FunctionDescriptor& LineTwoPointDescriptor();
const FunctionDescriptor& LineSegmentDescriptor();
// The circle and ellipse descriptors are function-local statics, built on the first call and
// shared by later ones, so a reference to them can be held. Their drawing code calls the same
// function again for the readout.
const FunctionDescriptor& CircleDescriptor();
const FunctionDescriptor& EllipseDescriptor();
const FunctionDescriptor& ParabolaDescriptor();
const FunctionDescriptor& HyperbolaDescriptor();
