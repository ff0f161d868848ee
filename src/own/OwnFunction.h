#pragma once

#include "expr/Curve.h"
#include "functions/PlotProcedure.h"
#include "model/PictureTexts.h"

#include <QString>

#include <array>
#include <vector>

class FunctionWindow;
namespace model {
struct Session;
} // namespace model
namespace teach {
struct KeyPoint;
struct Range;
} // namespace teach

// The function the user types into the equation strip, plotted with its
// parameters on the coefficient slots.
namespace own {

// The topic key of the typed function.
inline constexpr const char* kTopic = "OwnFunction";

// What the typed function's slots and curve are made from: the tree as
// typed, the compiled form in the units it is evaluated in, and which
// parameter each slot holds.
struct TypedFunction {
    QString text; // as typed
    expr::Tree tree;
    expr::Compiled compiled;
    bool degrees = false;
    std::vector<int> slotParams; // slot -> parameter index (a, b, c, d, k)

    bool Empty() const { return compiled.Empty(); }
    // The parameters' values with slot i's coefficient in c[i]; unused ones 0.
    expr::Params ParamsOf(const Coefficients& c) const;
    // One x unit of the grid is 20 degrees when degrees is on.
    double UnitsPerGridUnit() const { return degrees ? 20.0 : 1.0; }
};

// Reads a typed text: the function, or the message naming the fault.
struct Reading {
    TypedFunction function;
    QString error;
};
Reading Read(const QString& text, bool degrees);

// The descriptor of the typed-function topic: its title, legends and theory
// key. Its slots and its curve come from the typed text.
const FunctionDescriptor& OwnFunctionDescriptor();

// The texts of the typed function's picture: its result is the session's
// function with the slots' values put in.
model::PictureTexts OwnFunctionTexts(const Coefficients& values, const model::Session& shown);

// Plots the typed function (the Function menu's last entry, Enter in its
// box, Replot). A fault leaves the curve on show and says where it is.
void PlotOwnFunction(FunctionWindow& w);

// Shows the typed function's box in the equation strip in place of the
// general form, or the general form again.
void ShowOwnFunctionBox(FunctionWindow& w, bool show);

// Before another topic is set up: the general form back in the box's place
// and the bars' ranges as the panel has them, when the typed function was on
// show.
void LeaveOwnFunction(FunctionWindow& w);

// Draws a typed function's curve with the slots' values c, in the plot
// area's ink, over what is there.
void DrawTypedCurve(FunctionWindow& w, const TypedFunction& f, const Coefficients& c);

// Builds the box, the Degrees option and the fault line (hidden).
void BuildOwnFunctionControls(FunctionWindow& w);

// The key points of a typed function in the range, in grid units.
std::vector<teach::KeyPoint> KeyPointsOf(const TypedFunction& f, const Coefficients& c, const teach::Range& range);

// The key points of the typed function a session holds.
std::vector<teach::KeyPoint> SessionKeyPoints(const Coefficients& c, const teach::Range& range,
                                              const model::Session& shown);

// Puts a typed function and its Degrees option into the box, as a session
// holds them, and makes it the function the topic shows when it reads; the
// curve is drawn when the topic is chosen or replotted.
void ShowTypedFunction(FunctionWindow& w, const QString& text, bool degrees);

// The text a new window's box starts with.
QString DefaultText();

} // namespace own
