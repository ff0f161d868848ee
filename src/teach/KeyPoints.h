#pragma once

#include "functions/PlotProcedure.h"
#include "model/Session.h"

#include <QString>

#include <vector>

namespace teach {

// The named points of a curve a lesson talks about.
enum class KeyKind { Root, YIntercept, Maximum, Minimum, Inflection, Pole, Vertex, Centre, Focus, DirectrixCrossing };

QString KeyKindName(KeyKind kind);

// A key point in the function's own units (x as in its formula, so for the
// trigonometric functions one unit is 20 degrees). A pole is the vertical
// asymptote at x; its y means nothing. Kinds that fall on one point are
// kept together, in the order of KeyKind.
struct KeyPoint {
    double x = 0.0;
    double y = 0.0;
    bool pole = false;
    std::vector<KeyKind> kinds;
    // "Maximum", "Root, Y-intercept, Inflection", ...
    QString Name() const;
};

// The visible range in the function's units.
struct Range {
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
};

// The key points of a catalogue function's curve inside the range, ordered
// by x (upper first at one x). A topic without key points, or a curve that
// is a whole axis, gives only what is a single point.
// The session on show tells what the coefficients do not (a typed function).
std::vector<KeyPoint> KeyPointsOf(const QString& topic, const Coefficients& c, const Range& range,
                                  const model::Session& shown = {});

// The key points of each catalogue function, as its topic's entry names them.
std::vector<KeyPoint> SineKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> CosineKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> TangentKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> CosecantKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> SecantKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> CotangentKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> PolynomialKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> ExponentialKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> LogarithmicKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> LinePointSlopeKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> LineSlopeInterceptKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> LineTwoPointKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> LineSegmentKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> CircleKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> EllipseKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> ParabolaKeyPoints(const Coefficients& c, const Range& range);
std::vector<KeyPoint> HyperbolaKeyPoints(const Coefficients& c, const Range& range);

// Every real root of the polynomial sum of p[k] x^k in [lo, hi], in order,
// each once whatever its multiplicity. Roots of the derivative bracket the
// intervals where the polynomial is monotone; each sign change in one is
// bisected, and a root of the derivative where the polynomial vanishes is a
// multiple root. The zero polynomial gives none.
std::vector<double> PolynomialRoots(std::vector<double> p, double lo, double hi);

} // namespace teach
