/*
 * Turns a function's coefficients into points that can be followed: Of or Typed sets up a Curve,
 * then Ordinates answers for one plot x at a time. Of settles the scale and whether the line is
 * vertical, and Ordinates depends on both. The shapes worked out here are evaluated in the
 * function's own units, then negated and scaled.
 */
#include "teach/Curve.h"

#include "app/Topics.h"

#include <algorithm>
#include <cmath>

namespace teach {

namespace {

bool Is(const QString& topic, const char* key)
{
    return topic == QLatin1String(key);
}

// Upper and lower value of y0 +- h, or one value when h is 0; plot units.
int Pair(double centre, double half, double scale, double out[2])
{
    if (!std::isfinite(half) || half < 0.0)
        return 0;
    // The larger value comes out smaller once negated, so it goes first. A circle of radius 5
    // about (1, 2) at plotX 40 and scale 10 has dx 3 and half 4, giving -60 and 20.
    out[0] = -scale * (centre + half);
    out[1] = -scale * (centre - half);
    return half == 0.0 ? 1 : 2;
}

} // namespace

std::optional<Curve> Curve::Of(const QString& topic, const Coefficients& c, double zoom)
{
    const FunctionDescriptor* d = CatalogueDescriptor(topic);
    if (!d)
        return std::nullopt;
    Curve curve;
    curve.topic_ = topic;
    curve.c_ = c;
    curve.descriptor_ = d;
    if (Is(topic, "LineSegment"))
        curve.unitScale_ = 10.0 * zoom;
    const double s = curve.unitScale_;
    const double limit = 120.0 * zoom;
    if (Is(topic, "LineTP") && c[2] == c[0]) {
        curve.vertical_ = true;
        curve.verticalX_ = s * c[0];
        curve.verticalTop_ = -limit;
        curve.verticalBottom_ = limit;
    } else if (Is(topic, "LineSegment") && c[2] == c[0]) {
        curve.vertical_ = true;
        curve.verticalX_ = s * c[0];
        curve.verticalTop_ = -s * std::max(c[1], c[3]);
        curve.verticalBottom_ = -s * std::min(c[1], c[3]);
    }
    return curve;
}

int Curve::Branches() const
{
    return Is(topic_, "Circle") || Is(topic_, "Ellipse") || Is(topic_, "Hyperbola") ? 2 : 1;
}

Curve Curve::Typed(const expr::Compiled& f, const expr::Params& p, double unitsPerGridUnit)
{
    Curve curve;
    curve.typed_ = &f;
    curve.params_ = p;
    curve.unitsPerGridUnit_ = unitsPerGridUnit;
    return curve;
}

int Curve::Ordinates(double plotX, double out[2]) const
{
    if (vertical_)
        return 0;
    const double s = unitScale_;
    const double x = plotX / s;
    // Must come before the catalogue cases: a typed curve has no descriptor to fall through to.
    if (typed_) {
        out[0] = -s * typed_->Value(params_, x * unitsPerGridUnit_);
        return std::isfinite(out[0]) ? 1 : 0;
    }
    const Coefficients& c = c_;
    if (Is(topic_, "Circle")) {
        const double r = std::abs(c[0]);
        const double dx = x - c[1];
        if (std::abs(dx) > r)
            return 0;
        return Pair(c[2], std::sqrt(r * r - dx * dx), s, out);
    }
    if (Is(topic_, "Ellipse")) {
        const double ra = std::abs(c[0]);
        const double dx = x - c[2];
        // A zero half-axis would make dx / ra 0 / 0 at the centre.
        if (ra == 0.0 || std::abs(dx) > ra)
            return 0;
        return Pair(c[3], std::abs(c[1]) * std::sqrt(1.0 - (dx / ra) * (dx / ra)), s, out);
    }
    if (Is(topic_, "Hyperbola")) {
        const double a = c[0];
        const double b = c[1];
        // Between the two branches, where |x| < a, there is no point.
        if (!(a > 0.0 && b > 0.0) || std::abs(x) < a)
            return 0;
        return Pair(0.0, b * std::sqrt((x / a) * (x / a) - 1.0), s, out);
    }
    if (Is(topic_, "LineSegment")) {
        const double left = std::min(c[0], c[2]);
        const double right = std::max(c[0], c[2]);
        if (x < left || x > right)
            return 0;
        // The divisor is not zero here: Of marks a segment with equal ends in x as vertical, which
        // returned above.
        out[0] = -s * (c[1] + (x - c[0]) * (c[3] - c[1]) / (c[2] - c[0]));
        return std::isfinite(out[0]) ? 1 : 0;
    }
    // The sampled functions (and the parabola): the ordinate the plot uses.
    const FunctionDescriptor& d = *descriptor_;
    if (!d.ordinate || (d.computes && !d.computes(c)) || (d.samplesFromOne && x <= 0.0))
        return 0;
    // Passed on without the scale or the sign change, so the descriptor's ordinate has to be in
    // plot units already.
    out[0] = d.ordinate(c, x);
    return std::isfinite(out[0]) ? 1 : 0;
}

} // namespace teach
