#pragma once

#include "expr/Expression.h"
#include "expr/Program.h"

#include <vector>

namespace expr {

// What can break a curve, read from the tree: a value that crosses zero
// where that is trouble (a denominator, the cosine under a tangent, a log's
// argument), or a step function's value (floor, ceil, sign) that changes.
enum class GuardKind { Crossing, Step };

// A typed function ready to be drawn and studied: its tree in the units it
// is evaluated in, the first two derivatives, and the compiled programs.
class Compiled {
public:
    Compiled() = default;
    // degrees: x and the trigonometric functions in degrees.
    static Compiled Of(const Tree& typed, bool degrees);

    bool Empty() const { return value_.Empty(); }
    double Value(const Params& p, double x) const { return value_(p, x); }
    double Slope(const Params& p, double x) const { return slope_(p, x); }
    double Bend(const Params& p, double x) const { return bend_(p, x); }
    const Program& ValueProgram() const { return value_; }
    const Program& SlopeProgram() const { return slope_; }
    const Program& BendProgram() const { return bend_; }
    const std::vector<GuardKind>& Guards() const { return guards_; }
    // The slope of each crossing guard (empty for a step's): where it turns
    // with the guard's value at zero, the guard touches zero without
    // changing sign, as (x - 1)^2 written x^2 - 2x + 1 does.
    const Program& GuardSlope(std::size_t k) const { return guardSlopes_[k]; }
    // The value (out[0]) and each guard's (out[1 + i]).
    void ValueAndGuards(const Params& p, double x, double* out) const { value_.Outputs(p, x, out); }
    // The same at n x values, those of xs[k] from out[k * stride] on.
    void ValueAndGuards(const Params& p, const double* xs, std::size_t n, double* out, std::size_t stride) const
    {
        value_.Outputs(p, xs, n, out, stride);
    }

private:
    Tree f_;
    Program value_;
    Program slope_;
    Program bend_;
    std::vector<GuardKind> guards_;
    std::vector<Program> guardSlopes_;
};

// The part of the plane on show, in the function's units, and the device
// pixels it covers.
struct View {
    double left = -10.0;
    double right = 10.0;
    double bottom = -10.0;
    double top = 10.0;
    int columns = 800; // device pixels across
    int rows = 600;    // device pixels down
};

struct Point {
    double x = 0.0;
    double y = 0.0;
};

enum class BreakKind {
    Pole, // the value runs off to infinity (1/x, tan x)
    Jump, // it leaps (floor x, x/|x|)
    Edge  // the domain ends (sqrt x, ln x); the last defined point is given
};

struct Break {
    double x = 0.0;
    double y = 0.0; // Edge: the value at the domain's end
    BreakKind kind = BreakKind::Pole;
};

struct Samples {
    // Runs of points to be joined, in order of x; never joined across a break.
    std::vector<std::vector<Point>> pieces;
    std::vector<Break> breaks;
};

// Samples the curve across the view: at least once per device pixel column
// and more where it bends, with a bounded number of evaluations whatever the
// function. Ordinates are kept within a few view heights of the view, so a
// branch that runs off to a pole leaves the view steeply.
Samples Sample(const Compiled& f, const Params& p, const View& view);

// The named points of a curve.
enum class Kind : unsigned {
    Root = 1u << 0,
    YIntercept = 1u << 1,
    Maximum = 1u << 2,
    Minimum = 1u << 3,
    Inflection = 1u << 4,
    Pole = 1u << 5
};

struct KeyPoint {
    double x = 0.0;
    double y = 0.0; // a pole's y means nothing
    unsigned kinds = 0;
    bool Has(Kind k) const { return (kinds & static_cast<unsigned>(k)) != 0; }
};

// Every key point in the view, by x, each once with every kind that holds
// there: roots (repeated ones too, found where the curve touches the axis),
// the y-intercept, maxima and minima (also at corners), inflections, poles.
// Found from the function's own derivatives by bracketing on a grid as fine
// as the device pixels.
std::vector<KeyPoint> KeyPoints(const Compiled& f, const Params& p, const View& view);

} // namespace expr
