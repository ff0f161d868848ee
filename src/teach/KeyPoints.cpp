/*
 * Works out the notable points of a catalogue curve, such as roots, turns, poles and foci, from
 * its coefficients and the visible range. KeyPointsOf finds the topic's entry and calls the
 * function stored there; the functions at the end of the file hand a small lambda to Collect. That
 * lambda offers candidate points to a Collector, which drops those outside the range, and Merged
 * then sorts them and joins those that coincide. The Add... helpers in between hold the
 * mathematics of each family of curves and may therefore offer the same point several times under
 * different kinds. Nothing is kept between calls.
 */
#include "teach/KeyPoints.h"

#include "app/Topics.h"
#include "functions/Conics.h"
#include "teach/ExactPolynomial.h"

#include <algorithm>
#include <cmath>

namespace teach {

namespace {

// More points than this in one series (a huge typed b packs thousands of
// periods into the view) are too close together to step through.
constexpr double kMaxSeriesPoints = 2000.0;

// Filters points as they come in, so callers may offer a candidate without checking that it is
// finite or visible. Merged comes last: it sorts the stored points in place and returns a new
// list.
struct Collector {
    Range range;
    std::vector<KeyPoint> points;

    void Add(double x, double y, KeyKind kind)
    {
        // NaN has to be caught here, since each comparison of the range test below is false for it
        // and would let it through.
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        if (x < range.left || x > range.right || y < range.bottom || y > range.top)
            return;
        points.push_back({x, y, false, {kind}});
    }
    void AddPole(double x)
    {
        // A pole is tested by x alone and stored with y = 0, a placeholder that Merged ignores
        // when it compares poles.
        if (std::isfinite(x) && range.left <= x && x <= range.right)
            points.push_back({x, 0.0, true, {KeyKind::Pole}});
    }

    // Points closer than the readout could ever tell apart become one.
    std::vector<KeyPoint> Merged()
    {
        // Sorting first fixes the output order, because the merged list is filled in this order.
        // The comparison is sound because NaN never gets into the list.
        std::sort(points.begin(), points.end(), [](const KeyPoint& p, const KeyPoint& q) {
            if (p.x != q.x)
                return p.x < q.x;
            return p.y > q.y;
        });
        std::vector<KeyPoint> merged;
        for (const KeyPoint& p : points) {
            bool joined = false;
            // The whole merged list is searched, not just its last point: with x values a rounding
            // error apart, (0, 5), (1e-12, -5), (2e-12, 5) sort in that order, and the third must
            // join the first.
            for (KeyPoint& m : merged) {
                // The tolerance grows with the coordinates: at (3, 4) it is 1e-6 * 8 = 8e-6.
                const double tolerance = 1e-6 * (1.0 + std::abs(p.x) + std::abs(p.y));
                if (m.pole == p.pole && std::abs(m.x - p.x) <= tolerance &&
                    (p.pole || std::abs(m.y - p.y) <= tolerance)) {
                    // The point met first keeps its coordinates and gains just the kinds it lacks.
                    // For x^3 the intercept, the root and the inflection at 0 end up as one point
                    // with three kinds.
                    for (KeyKind kind : p.kinds)
                        if (std::find(m.kinds.begin(), m.kinds.end(), kind) == m.kinds.end())
                            m.kinds.push_back(kind);
                    std::sort(m.kinds.begin(), m.kinds.end());
                    joined = true;
                    break;
                }
            }
            if (!joined)
                merged.push_back(p);
        }
        return merged;
    }
};

// ---- Polynomials, lowest power first -----------------------------------------

double Evaluate(const std::vector<double>& p, double x)
{
    // Horner's scheme, from the highest power down: {1, 2, 3} at x = 2 goes 3, 3*2+2 = 8, 8*2+1 =
    // 17. An empty polynomial gives 0.
    double v = 0.0;
    for (auto k = p.rbegin(); k != p.rend(); ++k)
        v = v * x + *k;
    return v;
}

// The size of the terms at x: a value this much smaller than it is zero to
// the precision of the arithmetic.
double TermScale(const std::vector<double>& p, double x)
{
    double s = 0.0;
    double power = 1.0;
    for (double a : p) {
        s += std::abs(a) * power;
        power *= std::abs(x);
    }
    return s;
}

// Tells whether p is zero at x up to rounding, measured against its terms: for x^2 - 4 at 2 the
// scale is 4 + 4 = 8, so with relative = 1e-10 a value up to 8e-10 counts as zero.
bool VanishesAt(const std::vector<double>& p, double x, double relative)
{
    // Terms beyond the double range tell nothing about a zero.
    const double scale = TermScale(p, x);
    return std::isfinite(scale) && std::abs(Evaluate(p, x)) <= relative * scale;
}

// {5, 3, 2} becomes {3, 4}. A constant gives an empty vector, which is what ends the loops in
// FirstNonZeroOrder.
std::vector<double> Derivative(const std::vector<double>& p)
{
    std::vector<double> d;
    for (std::size_t k = 1; k < p.size(); ++k)
        d.push_back(static_cast<double>(k) * p[k]);
    return d;
}

// Drops zero leading coefficients, so that size() - 1 is the true degree and the last coefficient
// can be divided by. The zero polynomial becomes empty.
void Trim(std::vector<double>& p)
{
    while (!p.empty() && p.back() == 0.0)
        p.pop_back();
}

// Needs a < b and values of opposite sign at the two ends. Halving keeps the sign change between a
// and b throughout.
double Bisect(const std::vector<double>& p, double a, double b)
{
    double fa = Evaluate(p, a);
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (a + b);
        // The midpoint falls on an end once no double lies between a and b, so the precision is
        // used up and further halving would change nothing.
        if (m <= a || m >= b)
            break;
        const double fm = Evaluate(p, m);
        if (fm == 0.0)
            return m;
        if ((fm < 0.0) == (fa < 0.0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

// The order of the first derivative from `from` on that does not vanish at
// x, or 0 when none does.
int FirstNonZeroOrder(const std::vector<double>& p, double x, int from, double& value)
{
    std::vector<double> d = p;
    for (int order = 0; order < from && !d.empty(); ++order)
        d = Derivative(d);
    // Each round moves one derivative up. For x^4 at 0 with from = 2, 12x^2 and 24x vanish and the
    // constant 24 does not: the result is order 4 with value 24, which the caller reads as a
    // minimum.
    for (int order = from; !d.empty(); ++order) {
        if (!VanishesAt(d, x, 1e-9)) {
            value = Evaluate(d, x);
            return order;
        }
        d = Derivative(d);
    }
    // Here value is left as the caller set it, so the order has to be checked before value is
    // used.
    return 0;
}

// Tries the exact stops first and returns with them; the floating-point search below is reached
// when there are none to be had.
void AddPolynomial(Collector& out, const Coefficients& c)
{
    const std::vector<double> p(c.begin(), c.end());
    // Added before the test for a constant, so a horizontal line still gets its intercept.
    out.Add(0.0, c[0], KeyKind::YIntercept);
    std::vector<double> trimmed = p;
    Trim(trimmed);
    if (trimmed.size() <= 1)
        return; // a horizontal line: the whole axis or no root at all
    const double lo = out.range.left;
    const double hi = out.range.right;
    if (const auto stops = ExactPolynomialStops(p, lo, hi)) {
        for (const PolynomialStop& stop : *stops) {
            // A root gets y = 0 outright, not the small remainder Evaluate may leave at a rounded
            // x. All kinds of one stop share this y, so Merged joins them.
            const double y = stop.root ? 0.0 : Evaluate(p, stop.x);
            if (stop.root)
                out.Add(stop.x, y, KeyKind::Root);
            if (stop.turn != 0)
                out.Add(stop.x, y, stop.turn > 0 ? KeyKind::Minimum : KeyKind::Maximum);
            if (stop.inflection)
                out.Add(stop.x, y, KeyKind::Inflection);
        }
        return;
    }
    // Decimals too long for exact work: floating point, where a repeated
    // root may come out as two points close together.
    for (double r : PolynomialRoots(p, lo, hi))
        out.Add(r, 0.0, KeyKind::Root);
    const std::vector<double> d1 = Derivative(p);
    // At a zero of the slope, the first derivative from the second on that does not vanish
    // decides. An even order is a turn, with the sign of value telling which; an odd one is a flat
    // inflection, as for x^3 at 0, where 6x vanishes and 6 gives order 3.
    for (double r : PolynomialRoots(d1, lo, hi)) {
        double value = 0.0;
        const int order = FirstNonZeroOrder(p, r, 2, value);
        if (order == 0)
            continue;
        const KeyKind kind = order % 2 == 1 ? KeyKind::Inflection : (value < 0.0 ? KeyKind::Maximum : KeyKind::Minimum);
        out.Add(r, Evaluate(p, r), kind);
    }
    for (double r : PolynomialRoots(Derivative(d1), lo, hi)) {
        double value = 0.0;
        // The curvature changes sign where its first non-vanishing
        // derivative is of odd order counted from the curvature.
        const int order = FirstNonZeroOrder(p, r, 3, value);
        // The order is counted from the polynomial itself, so 3 is the slope of the curvature. For
        // x^4 at 0 it is 4 and there is no inflection; an order of 0 is even and drops out too. A
        // flat inflection already added above is joined with this one by Merged.
        if (order % 2 == 1)
            out.Add(r, Evaluate(p, r), KeyKind::Inflection);
    }
}

// ---- Trigonometric functions: the angle is 20.b.x + c degrees ---------------

enum class Trig { Sine, Cosine, Tangent, Cosecant, Secant, Cotangent };

// Exact at multiples of 90 degrees, where the key points sit.
double SinDegrees(double degrees)
{
    // fmod keeps the sign of its argument, so r lies between -360 and 360 and each quarter turn
    // has to be tested in both forms: -450 leaves -90, and -270 stands for 90.
    const double r = std::fmod(degrees, 360.0);
    if (r == 0.0 || std::abs(r) == 180.0)
        return 0.0;
    if (r == 90.0 || r == -270.0)
        return 1.0;
    if (r == -90.0 || r == 270.0)
        return -1.0;
    return std::sin(degrees * std::acos(-1.0) / 180.0);
}

// The shift passes on the exact values: the cosine of 90 is the sine of 180, exactly 0. TrigValue
// depends on this when it detects poles with == 0.0.
double CosDegrees(double degrees)
{
    return SinDegrees(degrees + 90.0);
}

// The value of a.f(angle), or NaN at a pole.
double TrigValue(Trig f, double a, double degrees)
{
    const double s = SinDegrees(degrees);
    const double co = CosDegrees(degrees);
    switch (f) {
    case Trig::Sine:
        return a * s;
    case Trig::Cosine:
        return a * co;
    case Trig::Tangent:
        return co == 0.0 ? NAN : a * s / co;
    case Trig::Cosecant:
        return s == 0.0 ? NAN : a / s;
    case Trig::Secant:
        return co == 0.0 ? NAN : a / co;
    case Trig::Cotangent:
        return s == 0.0 ? NAN : a * co / s;
    }
    return NAN;
}

// Works in angles: the visible x range is turned into degrees, the key angles of the function are
// stepped through there, and xOf takes each one back to x.
void AddTrig(Collector& out, Trig f, const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    const double c = k[2];
    // Where the y axis is itself a pole, TrigValue gives NaN and Add drops it: a cotangent with c
    // = 0 has no intercept. With a = 0 the value is taken as 0 without asking for the function.
    out.Add(0.0, a == 0.0 ? 0.0 : TrigValue(f, a, c), KeyKind::YIntercept);
    if (a == 0.0 || b == 0.0)
        return; // the x axis, or a horizontal line
    const double t1 = 20.0 * b * out.range.left + c;
    const double t2 = 20.0 * b * out.range.right + c;
    // A negative b turns the range around, so the ends are put in order before series counts
    // periods.
    const double low = std::min(t1, t2);
    const double high = std::max(t1, t2);
    auto xOf = [&](double degrees) { return (degrees - c) / (20.0 * b); };
    // Every angle base + n.period inside the visible angles.
    auto series = [&](double base, double period, auto&& add) {
        // With low = -50, high = 400, base 90 and period 180, first is ceil(-140/180) = 0 and last
        // is floor(310/180) = 1, giving the angles 90 and 270.
        const double first = std::ceil((low - base) / period);
        const double last = std::floor((high - base) / period);
        if (!std::isfinite(first) || !std::isfinite(last) || last - first > kMaxSeriesPoints)
            return;
        for (double n = first; n <= last; ++n)
            add(base + n * period);
    };
    auto roots = [&](double base) {
        series(base, 180.0, [&](double t) {
            out.Add(xOf(t), 0.0, KeyKind::Root);
            out.Add(xOf(t), 0.0, KeyKind::Inflection);
        });
    };
    auto poles = [&](double base) { series(base, 180.0, [&](double t) { out.AddPole(xOf(t)); }); };
    // Where |f| = 1: a peak of a wave, the turning point of a branch of a
    // reciprocal, whose value there is a or -a.
    auto turns = [&](double base, bool reciprocal) {
        // The two offsets cover the points with value a and those with value -a, half a turn
        // apart.
        for (double offset : {0.0, 180.0}) {
            series(base + offset, 360.0, [&](double t) {
                const double y = TrigValue(f, a, t);
                // For a = 2 at 90 degrees, a sine has y = 2 and a maximum, but a cosecant's branch
                // opens upwards from y = 2, so it is a minimum. Testing y rather than a makes a
                // negative a come out right as well.
                const bool peak = (y > 0.0) != reciprocal;
                out.Add(xOf(t), y, peak ? KeyKind::Maximum : KeyKind::Minimum);
            });
        }
    };
    switch (f) {
    case Trig::Sine:
        roots(0.0);
        turns(90.0, false);
        break;
    case Trig::Cosine:
        roots(90.0);
        turns(0.0, false);
        break;
    case Trig::Tangent:
        roots(0.0);
        poles(90.0);
        break;
    case Trig::Cotangent:
        roots(90.0);
        poles(0.0);
        break;
    case Trig::Cosecant:
        poles(0.0);
        turns(90.0, true);
        break;
    case Trig::Secant:
        poles(90.0);
        turns(0.0, true);
        break;
    }
}

// ---- Lines --------------------------------------------------------------

// y = m(x - x0) + y0.
void AddLine(Collector& out, double m, double x0, double y0)
{
    // For m = 2 through (1, 3) the intercept is 3 - 2 = 1 and the root 1 - 3/2 = -0.5. A
    // horizontal line has no single root, even when it is the x axis.
    out.Add(0.0, y0 - m * x0, KeyKind::YIntercept);
    if (m != 0.0)
        out.Add(x0 - y0 / m, 0.0, KeyKind::Root);
}

// Each crossing is found as a fraction t of the way from the first end to the second and kept for
// t from 0 to 1, ends included. From (-1, -2) to (3, 2), y = 0 at t = 0.5, so x = 1, and x = 0 at
// t = 0.25, so y = -1.
void AddSegment(Collector& out, const Coefficients& k)
{
    const double x1 = k[0];
    const double y1 = k[1];
    const double dx = k[2] - x1;
    const double dy = k[3] - y1;
    if (dy != 0.0) {
        const double t = -y1 / dy;
        if (0.0 <= t && t <= 1.0)
            out.Add(x1 + t * dx, 0.0, KeyKind::Root);
    }
    if (dx != 0.0) {
        const double t = -x1 / dx;
        if (0.0 <= t && t <= 1.0)
            out.Add(0.0, y1 + t * dy, KeyKind::YIntercept);
    }
}

// ---- Conics ---------------------------------------------------------------

// The crossings of the axes by the ellipse with half-axes ra, rb about
// (x1, y1); a circle is the case ra = rb.
void AddEllipseCrossings(Collector& out, double ra, double rb, double x1, double y1)
{
    // The general formulas below divide by both half-axes, so a zero one has to be dealt with
    // first.
    if (ra == 0.0 || rb == 0.0) {
        // Shrunk to a point or a stroke along the centre line.
        if (y1 == 0.0)
            for (double x : {x1 - ra, x1 + ra})
                out.Add(x, 0.0, KeyKind::Root);
        if (x1 == 0.0)
            for (double y : {y1 - rb, y1 + rb})
                out.Add(0.0, y, KeyKind::YIntercept);
        return;
    }
    // For a circle of radius 5 about (3, 4), u = 1 - 0.64 = 0.36 and the roots are 3 - 3 = 0 and 3
    // + 3 = 6. A negative u means the axis is out of reach; u = 0 touches it, and the two equal
    // points are merged.
    const double u = 1.0 - (y1 / rb) * (y1 / rb);
    if (u >= 0.0)
        for (double sign : {-1.0, 1.0})
            out.Add(x1 + sign * ra * std::sqrt(u), 0.0, KeyKind::Root);
    const double v = 1.0 - (x1 / ra) * (x1 / ra);
    if (v >= 0.0)
        for (double sign : {-1.0, 1.0})
            out.Add(0.0, y1 + sign * rb * std::sqrt(v), KeyKind::YIntercept);
}

void AddCircle(Collector& out, const Coefficients& k)
{
    // The sign of the typed radius is dropped, so -5 and 5 give the same circle.
    const double r = std::abs(k[0]);
    out.Add(k[1], k[2], KeyKind::Centre);
    AddEllipseCrossings(out, r, r, k[1], k[2]);
}

void AddEllipse(Collector& out, const Coefficients& k)
{
    const double ra = std::abs(k[0]);
    const double rb = std::abs(k[1]);
    const double x1 = k[2];
    const double y1 = k[3];
    out.Add(x1, y1, KeyKind::Centre);
    // The foci as the picture marks them: on the longer axis, or on the
    // vertical one when the axes are equal (both at the centre then).
    const double c = RootOfDifferenceOfSquares(k[0], k[1]);
    // One test picks the axis for foci and vertices alike, so they stay on one line. The vertices
    // are the ends of that axis alone: with ra = 5 and rb = 3 they are at x1 - 5 and x1 + 5.
    const bool wide = ra >= rb;
    for (double sign : {-1.0, 1.0}) {
        out.Add(wide ? x1 + sign * c : x1, wide ? y1 : y1 + sign * c, KeyKind::Focus);
        if (ra > 0.0 && rb > 0.0)
            out.Add(wide ? x1 + sign * ra : x1, wide ? y1 : y1 + sign * rb, KeyKind::Vertex);
    }
    AddEllipseCrossings(out, ra, rb, x1, y1);
}

void AddParabola(Collector& out, const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    const double c = k[2];
    // Without a square term the curve is the line y = bx + c, and the divisions by a below would
    // fail.
    if (a == 0.0) {
        AddLine(out, b, 0.0, c);
        return;
    }
    const double vx = -b / (2.0 * a);
    out.Add(0.0, c, KeyKind::YIntercept);
    // The focus lies 1/(4a) above the vertex and the directrix as far below, the other way round
    // for negative a. With a = 1, b = -2, c = -3 the vertex is (1, -4), the focus is at y = -3.75
    // and the directrix at y = -4.25.
    out.Add(vx, c - b * b / (4.0 * a), KeyKind::Vertex);
    out.Add(vx, c - (b * b - 1.0) / (4.0 * a), KeyKind::Focus);
    out.Add(vx, c - (b * b + 1.0) / (4.0 * a), KeyKind::DirectrixCrossing);
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant == 0.0) {
        out.Add(vx, 0.0, KeyKind::Root);
    } else if (discriminant > 0.0) {
        // The root away from cancellation first, the other from the product.
        const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
        // b and the square root enter q with the same sign, so they add up and lose no digits. For
        // x^2 - 2x - 3, q = -0.5 * (-2 - 4) = 3, which gives the roots 3/1 = 3 and -3/3 = -1.
        out.Add(q / a, 0.0, KeyKind::Root);
        out.Add(q != 0.0 ? c / q : 0.0, 0.0, KeyKind::Root);
    }
}

void AddHyperbola(Collector& out, const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    out.Add(0.0, 0.0, KeyKind::Centre);
    const double c = RootOfSumOfSquares(a, b);
    for (double sign : {-1.0, 1.0}) {
        out.Add(sign * c, 0.0, KeyKind::Focus);
        // The branches are drawn only for positive a and b.
        if (a > 0.0 && b > 0.0) {
            // The vertices lie on the x axis, so each is a root as well; Merged makes them one
            // point, named "Root, Vertex".
            out.Add(sign * a, 0.0, KeyKind::Vertex);
            out.Add(sign * a, 0.0, KeyKind::Root);
        }
    }
}

} // namespace

// A new KeyKind needs a case here: without one it falls through to the empty string and leaves a
// gap in KeyPoint::Name.
QString KeyKindName(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Root:
        return QStringLiteral("Root");
    case KeyKind::YIntercept:
        return QStringLiteral("Y-intercept");
    case KeyKind::Maximum:
        return QStringLiteral("Maximum");
    case KeyKind::Minimum:
        return QStringLiteral("Minimum");
    case KeyKind::Inflection:
        return QStringLiteral("Inflection");
    case KeyKind::Pole:
        return QStringLiteral("Pole");
    case KeyKind::Vertex:
        return QStringLiteral("Vertex");
    case KeyKind::Centre:
        return QStringLiteral("Centre");
    case KeyKind::Focus:
        return QStringLiteral("Focus");
    case KeyKind::DirectrixCrossing:
        return QStringLiteral("Directrix crossing");
    }
    return QString();
}

QString KeyPoint::Name() const
{
    QStringList names;
    for (KeyKind kind : kinds)
        names << KeyKindName(kind);
    return names.join(QStringLiteral(", "));
}

// Calls itself on the derivative, one degree lower each time, until a linear polynomial is left. p
// is taken by value because Trim shortens it.
std::vector<double> PolynomialRoots(std::vector<double> p, double lo, double hi)
{
    Trim(p);
    // Written as !(lo <= hi) so that a NaN bound is turned away along with a reversed range.
    if (p.size() <= 1 || !(lo <= hi))
        return {};
    if (p.size() == 2) {
        const double r = -p[0] / p[1];
        // The quotient can overflow when p[1] is tiny, hence the test for a finite root.
        if (std::isfinite(r) && lo <= r && r <= hi)
            return {r};
        return {};
    }
    // For x^3 - 3x in [-3, 3] the stops are -3, -1, 1, 3 with the values -18, 2, -2, 18: three
    // sign changes, so three roots to bisect.
    std::vector<double> stops{lo};
    for (double r : PolynomialRoots(Derivative(p), lo, hi))
        stops.push_back(r);
    stops.push_back(hi);
    std::vector<double> roots;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const double fa = Evaluate(p, stops[i]);
        const double fb = Evaluate(p, stops[i + 1]);
        // Both signs must be strict, as Bisect needs. A zero right at a stop is left to the loop
        // below, which also covers lo and hi and so finds a root on the edge of the range.
        if ((fa < 0.0 && fb > 0.0) || (fa > 0.0 && fb < 0.0))
            roots.push_back(Bisect(p, stops[i], stops[i + 1]));
    }
    // A turning point on the axis is a root of even multiplicity (or an odd
    // one of three and more): no sign change shows it.
    for (double s : stops)
        if (VanishesAt(p, s, 1e-10))
            roots.push_back(s);
    // The two passes above append separately, and both may report one root, so the list is sorted
    // and near-equal neighbours dropped. The gap is relative: around 1000 it is about 1e-6.
    std::sort(roots.begin(), roots.end());
    std::vector<double> distinct;
    for (double r : roots)
        if (distinct.empty() || r - distinct.back() > 1e-9 * (1.0 + std::abs(r)))
            distinct.push_back(r);
    return distinct;
}

namespace {

// Each call has its own Collector, and add has to finish before Merged runs.
template <typename Add>
std::vector<KeyPoint> Collect(const Range& range, Add add)
{
    Collector out{range, {}};
    add(out);
    return out.Merged();
}

} // namespace

std::vector<KeyPoint> KeyPointsOf(const QString& topic, const Coefficients& c, const Range& range,
                                  const model::Session& shown)
{
    // An unknown topic and an entry without a key point function both give an empty list.
    const TopicEntry* entry = FindTopic(topic);
    return entry && entry->keyPoints ? entry->keyPoints(c, range, shown) : std::vector<KeyPoint>{};
}

// The argument is used twice, as the prefix of the function's name and as the Trig enumerator, so
// it has to match both the enum and the declaration in the header.
#define QUILLMARK_TRIG_KEY_POINTS(name)                                                                            \
    std::vector<KeyPoint> name##KeyPoints(const Coefficients& c, const Range& r)                                  \
    {                                                                                                              \
        return Collect(r, [&](Collector& out) { AddTrig(out, Trig::name, c); });                                  \
    }
QUILLMARK_TRIG_KEY_POINTS(Sine)
QUILLMARK_TRIG_KEY_POINTS(Cosine)
QUILLMARK_TRIG_KEY_POINTS(Tangent)
QUILLMARK_TRIG_KEY_POINTS(Cosecant)
QUILLMARK_TRIG_KEY_POINTS(Secant)
QUILLMARK_TRIG_KEY_POINTS(Cotangent)
#undef QUILLMARK_TRIG_KEY_POINTS

std::vector<KeyPoint> PolynomialKeyPoints(const Coefficients& c, const Range& r)
{
    return Collect(r, [&](Collector& out) { AddPolynomial(out, c); });
}

std::vector<KeyPoint> ExponentialKeyPoints(const Coefficients& c, const Range& r)
{
    return Collect(r, [&](Collector& out) { out.Add(0.0, c[0], KeyKind::YIntercept); });
}

std::vector<KeyPoint> LogarithmicKeyPoints(const Coefficients& c, const Range& r)
{
    return Collect(r, [&](Collector& out) {
        // The logarithm is zero where its argument c[1] * x is 1, whatever the base: c[1] = 4
        // gives x = 0.25. With c[0] = 0 there is no single root to name.
        if (c[0] != 0.0 && c[1] > 0.0)
            out.Add(1.0 / c[1], 0.0, KeyKind::Root);
    });
}

std::vector<KeyPoint> LinePointSlopeKeyPoints(const Coefficients& c, const Range& r)
{
    return Collect(r, [&](Collector& out) { AddLine(out, c[0], c[1], c[2]); });
}

std::vector<KeyPoint> LineSlopeInterceptKeyPoints(const Coefficients& c, const Range& r)
{
    // Taking x0 = 0 makes y0 the intercept, so c[1] can be passed on as it is.
    return Collect(r, [&](Collector& out) { AddLine(out, c[0], 0.0, c[1]); });
}

std::vector<KeyPoint> LineTwoPointKeyPoints(const Coefficients& c, const Range& r)
{
    return Collect(r, [&](Collector& out) {
        // Equal x values would make the slope below a division by zero. Otherwise (1, 1) and (3,
        // 5) give slope 2, and AddLine finds the intercept -1 and the root 0.5.
        if (c[2] == c[0])
            out.Add(c[0], 0.0, KeyKind::Root); // vertical: it crosses the x axis only
        else
            AddLine(out, (c[3] - c[1]) / (c[2] - c[0]), c[0], c[1]);
    });
}

std::vector<KeyPoint> LineSegmentKeyPoints(const Coefficients& c, const Range& r)
{
    // Unlike the line through two points, crossings beyond the two ends are left out here.
    return Collect(r, [&](Collector& out) { AddSegment(out, c); });
}

std::vector<KeyPoint> CircleKeyPoints(const Coefficients& c, const Range& r)
{
    return Collect(r, [&](Collector& out) { AddCircle(out, c); });
}

std::vector<KeyPoint> EllipseKeyPoints(const Coefficients& c, const Range& r)
{
    return Collect(r, [&](Collector& out) { AddEllipse(out, c); });
}

std::vector<KeyPoint> ParabolaKeyPoints(const Coefficients& c, const Range& r)
{
    return Collect(r, [&](Collector& out) { AddParabola(out, c); });
}

std::vector<KeyPoint> HyperbolaKeyPoints(const Coefficients& c, const Range& r)
{
    return Collect(r, [&](Collector& out) { AddHyperbola(out, c); });
}

} // namespace teach
