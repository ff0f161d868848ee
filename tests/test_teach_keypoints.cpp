// The key points of every catalogue family against hand-computed tables,
// degenerate coefficients included, and the real roots of polynomials.
#include "core/Numbers.h"
#include "teach/ExactPolynomial.h"
#include "teach/KeyPoints.h"

#include <QTest>

#include <cmath>

using teach::KeyPoint;

namespace {

QString Number(double v)
{
    // Rounding residue such as -3e-17 at a root would otherwise print as itself and fail the text
    // comparison; anything under 1e-9 becomes a plain 0.
    if (std::abs(v) < 1e-9)
        v = 0.0;
    // Six significant digits are what the tables are written to: sqrt(24) appears as 4.89898 and
    // -20/3 as -6.66667.
    return QString::number(v, 'g', 6);
}

// "Maximum (4.5, 5); Pole (9)" in the function's own units.
QString Describe(const std::vector<KeyPoint>& points)
{
    // The points are joined in the order given, so comparing the text checks order and merged
    // names as well as coordinates. A pole has no y, so only its x is written.
    QStringList out;
    for (const KeyPoint& p : points)
        out << (p.pole ? p.Name() + QStringLiteral(" (") + Number(p.x) + QStringLiteral(")")
                       : p.Name() + QStringLiteral(" (") + Number(p.x) + QStringLiteral(", ") + Number(p.y) +
                             QStringLiteral(")"));
    return out.join(QStringLiteral("; "));
}

// Coefficients not listed stay zero because of the empty braces, so C({5, 1}) also clears what an
// earlier topic would call its third value. The list must not be longer than Coefficients.
Coefficients C(std::initializer_list<double> values)
{
    Coefficients c{};
    int i = 0;
    for (double v : values)
        c[i++] = v;
    return c;
}

// ---- An independent check: the typed decimals as exact fractions ----------

__extension__ using Int128 = __int128;

// A polynomial with coefficients c[k] / 10^places, and values at points
// u / 10^6, all in 128-bit integers (the cases below stay far inside).
struct ExactPolynomial {
    // Lowest power first, all scaled by the same 10^places. The texts "0.09", "-0.6", "1" give
    // places = 2 and c = {9, -60, 100}.
    std::vector<Int128> c;
    int places = 0;

    // Takes plain decimals only, an optional minus sign and digits with at most one point;
    // toLongLong gives 0 for a text it cannot read, such as one with an exponent.
    explicit ExactPolynomial(const QStringList& texts)
    {
        // The longest fraction must be known before the second loop, since each number is padded
        // up to that common scale.
        for (const QString& t : texts)
            places = std::max<int>(places, t.contains('.') ? int(t.size() - t.indexOf('.') - 1) : 0);
        for (const QString& t : texts) {
            QString digits = t;
            const int decimals = t.contains('.') ? int(t.size() - t.indexOf('.') - 1) : 0;
            digits.remove('.');
            Int128 v = digits.toLongLong();
            // Pads the shorter fractions: "-0.6" has become -6 with one decimal, and with places =
            // 2 one more factor of ten makes it -60.
            for (int i = decimals; i < places; ++i)
                v *= 10;
            c.push_back(v);
        }
    }
    // Dropping the constant moves each coefficient down one place, so the new c[k] is the old c[k
    // + 1] and needs the factor k + 1: {9, -60, 100} becomes {-60, 200}. The scale stays the same
    // and, being positive, does not affect signs. There must be at least one coefficient.
    ExactPolynomial Derivative() const
    {
        ExactPolynomial d = *this;
        d.c.erase(d.c.begin());
        for (std::size_t k = 0; k < d.c.size(); ++k)
            d.c[k] *= Int128(k + 1);
        return d;
    }
    // The sign of the value at u / 10^6.
    int SignAt(long long u) const
    {
        // The unit of u: points are passed in millionths.
        constexpr Int128 v = 1000000;
        Int128 sum = 0;
        Int128 power = 1;
        // Horner's rule from the highest power down, with each lower coefficient multiplied by a
        // further power of v instead of dividing. The sum is the true value times a positive
        // factor, so its sign is exact. For {9, -60, 100} at u = 300000 it is 9e12 - 18e12 + 9e12
        // = 0, the double root at 0.3.
        for (std::size_t k = c.size(); k-- > 0;) {
            sum = sum * u + c[k] * power;
            power *= v;
        }
        return sum > 0 ? 1 : (sum < 0 ? -1 : 0);
    }
};

// What the fractions say happens at x (in millionths): a zero or a change
// of sign of the polynomial, of its slope and of its curvature within a
// ten-thousandth.
QString KindsAt(const ExactPolynomial& p, long long x)
{
    // In millionths, so 0.0001 to either side. That is far wider than the rounding of a stop's x
    // to a millionth, and still narrow enough to keep the stops of these cases apart.
    constexpr long long delta = 100;
    const ExactPolynomial d1 = p.Derivative();
    const ExactPolynomial d2 = d1.Derivative();
    // Strictly opposite signs are needed, so a function that only touches zero does not count: the
    // curvature 12x^2 of x^4 is zero at 0 but gives no inflection.
    auto changes = [&](const ExactPolynomial& q) { return q.SignAt(x - delta) * q.SignAt(x + delta) < 0; };
    QStringList kinds;
    // The exact zero catches double roots, where the sign is the same on both sides; the change of
    // sign catches irrational roots such as -1.73205, which no whole millionth hits exactly. A
    // double root therefore has to lie on a whole millionth.
    if (p.SignAt(x) == 0 || changes(p))
        kinds << "Root";
    if (x == 0)
        kinds << "Y-intercept";
    // A slope that is positive just before the change means the curve was rising, hence a maximum.
    // The order of these tests is also the order of the names, which must match that of
    // KeyPoint::Name().
    if (changes(d1))
        kinds << (d1.SignAt(x - delta) > 0 ? "Maximum" : "Minimum");
    if (changes(d2))
        kinds << "Inflection";
    return kinds.join(", ");
}

// The places between -18 and 18 where the fractions' polynomial, slope or
// curvature changes sign, on a grid of 1/64, as the grid steps after which
// they do ("p 3" for the polynomial between 3/64 and 4/64), and the grid
// points where the polynomial is zero.
QStringList SignChanges(const ExactPolynomial& p)
{
    const ExactPolynomial d1 = p.Derivative();
    const ExactPolynomial d2 = d1.Derivative();
    QStringList out;
    constexpr long long step = 15625; // 1/64 in millionths
    // The last step starts at 18 - 1/64 and looks ahead to 18, so both ends of the range are
    // sampled.
    for (long long i = -18 * 64; i < 18 * 64; ++i) {
        const struct {
            const ExactPolynomial* q;
            const char* name;
        } all[] = {{&p, "p"}, {&d1, "p'"}, {&d2, "p''"}};
        // The names must contain no space: the caller splits each entry at the space to get the
        // step number back.
        for (const auto& [q, name] : all) {
            const int a = q->SignAt(i * step);
            const int b = q->SignAt((i + 1) * step);
            // A double root between two grid points leaves p's sign alone but shows up as a change
            // of p'. For x^2 (x - 0.3)^2 the root at 0.3 is 19.2 steps, giving "p' 19". The second
            // condition adds zeros of p that fall on a grid point, such as x^2 at step 0.
            if (a * b < 0 || (a == 0 && q == &p))
                out << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i);
        }
    }
    return out;
}

} // namespace

// QTest can only store Coefficients in a data column once the type is known to the meta-object
// system. The macro has to stand at global scope and before the first addColumn or QFETCH of the
// type.
Q_DECLARE_METATYPE(Coefficients)

class KeyPointsTest : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs slots by name: keyPoints_data fills the table that keyPoints is run against, row
    // by row. Renaming one of a pair without the other separates the test from its table.
    void keyPoints_data();
    void keyPoints();
    void polynomialRoots_data();
    void polynomialRoots();
    void manyPeriodsStayBounded();
    void polynomialFromTypedDecimals_data();
    void polynomialFromTypedDecimals();
    void exactWorkIsBounded();
};

// The expected texts list points from left to right and, at the same x, from top to bottom. Points
// that coincide are one entry with their names joined, as in "Root, Y-intercept, Inflection (0,
// 0)".
void KeyPointsTest::keyPoints_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<Coefficients>("c");
    // The visible range of x. Points outside it are not expected: the sine's next minimum at x =
    // 13.5 is beyond the right end of 10 in the first row.
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<QString>("expected");

    // Trigonometric: x is in units of 20 degrees; the angle is 20.b.x + c.
    QTest::newRow("sine 5, 1, 0") << "Sine" << C({5, 1, 0}) << -5.0 << 10.0
                                  << "Minimum (-4.5, -5); Root, Y-intercept, Inflection (0, 0); Maximum (4.5, 5); "
                                     "Root, Inflection (9, 0)";
    // Angle 40x + 30: roots at 0 and 180 degrees, a < 0 turns the peaks over.
    QTest::newRow("sine -2, 2, 30") << "Sine" << C({-2, 2, 30}) << -5.0 << 5.0
                                    << "Maximum (-3, 2); Root, Inflection (-0.75, 0); Y-intercept (0, -1); "
                                       "Minimum (1.5, -2); Root, Inflection (3.75, 0)";
    // The curve is the x axis itself, so no single point stands out as a root; only the crossing
    // with the y axis is listed.
    QTest::newRow("sine a = 0") << "Sine" << C({0, 1, 0}) << -18.0 << 18.0 << "Y-intercept (0, 0)";
    // The angle is 90 degrees everywhere, so the curve is the line y = 3.sin(90) = 3, without
    // peaks or inflections.
    QTest::newRow("sine b = 0") << "Sine" << C({3, 0, 90}) << -18.0 << 18.0 << "Y-intercept (0, 3)";
    QTest::newRow("cosine") << "Cosine" << C({1, 1, 0}) << -5.0 << 5.0
                            << "Root, Inflection (-4.5, 0); Y-intercept, Maximum (0, 1); Root, Inflection (4.5, 0)";
    QTest::newRow("tangent") << "Tangent" << C({1, 1, 0}) << -5.0 << 5.0
                             << "Pole (-4.5); Root, Y-intercept, Inflection (0, 0); Pole (4.5)";
    // The angle stays at 90 degrees, where the tangent has no value at any x, so not even a
    // y-intercept is expected.
    QTest::newRow("tangent b = 0 at a pole") << "Tangent" << C({1, 0, 90}) << -18.0 << 18.0 << "";
    // Poles lie where 20x is a multiple of 180 degrees. Between them the branch above the axis has
    // its lowest point at 2/sin(90) = 2, a minimum, and the branch below has a maximum at -2.
    QTest::newRow("cosecant") << "Cosecant" << C({2, 1, 0}) << -10.0 << 10.0
                              << "Pole (-9); Maximum (-4.5, -2); Pole (0); Minimum (4.5, 2); Pole (9)";
    QTest::newRow("secant") << "Secant" << C({1, 1, 0}) << -10.0 << 10.0
                            << "Maximum (-9, -1); Pole (-4.5); Y-intercept, Minimum (0, 1); Pole (4.5); "
                               "Maximum (9, -1)";
    QTest::newRow("cotangent") << "Cotangent" << C({1, 1, 0}) << -5.0 << 5.0
                               << "Root, Inflection (-4.5, 0); Pole (0); Root, Inflection (4.5, 0)";

    // (x - 1)^2 (x + 2) = x^3 - 3x + 2: a double root at 1.
    QTest::newRow("polynomial double root") << "Polynomial" << C({2, -3, 0, 1, 0}) << -18.0 << 18.0
                                            << "Root (-2, 0); Maximum (-1, 4); Y-intercept, Inflection (0, 2); "
                                               "Root, Minimum (1, 0)";
    // (x^2 - 1)^2: two double roots, inflections at +-1/sqrt(3).
    QTest::newRow("polynomial two double roots")
        << "Polynomial" << C({1, 0, -2, 0, 1}) << -18.0 << 18.0
        << "Root, Minimum (-1, 0); Inflection (-0.57735, 0.444444); Y-intercept, Maximum (0, 1); "
           "Inflection (0.57735, 0.444444); Root, Minimum (1, 0)";
    // Slope and curvature are both zero at 0, but only the slope changes sign, so there is a
    // minimum and no inflection.
    QTest::newRow("polynomial x^4") << "Polynomial" << C({0, 0, 0, 0, 1}) << -18.0 << 18.0
                                    << "Root, Y-intercept, Minimum (0, 0)";
    QTest::newRow("polynomial x^3") << "Polynomial" << C({0, 0, 0, 1, 0}) << -18.0 << 18.0
                                    << "Root, Y-intercept, Inflection (0, 0)";
    // (x - 2)^3: a triple root, stationary and an inflection.
    QTest::newRow("polynomial triple root")
        << "Polynomial" << C({-8, 12, -6, 1, 0}) << -18.0 << 18.0 << "Y-intercept (0, -8); Root, Inflection (2, 0)";
    // (x - 0.5)^2 from steps of the scroll bars.
    QTest::newRow("polynomial coinciding roots")
        << "Polynomial" << C({0.25, -1, 1, 0, 0}) << -18.0 << 18.0 << "Y-intercept (0, 0.25); Root, Minimum (0.5, 0)";
    // Zero leading coefficients must not count towards the degree: what is left is 4 + 2x, with
    // its root at -2.
    QTest::newRow("polynomial a4 = a3 = a2 = 0")
        << "Polynomial" << C({4, 2, 0, 0, 0}) << -18.0 << 18.0 << "Root (-2, 0); Y-intercept (0, 4)";
    QTest::newRow("polynomial constant") << "Polynomial" << C({2, 0, 0, 0, 0}) << -18.0 << 18.0 << "Y-intercept (0, 2)";
    // Every x is a root here, so none is listed.
    QTest::newRow("polynomial zero") << "Polynomial" << C({0, 0, 0, 0, 0}) << -18.0 << 18.0 << "Y-intercept (0, 0)";
    QTest::newRow("polynomial no real root")
        << "Polynomial" << C({1, 0, 1, 0, 0}) << -18.0 << 18.0 << "Y-intercept, Minimum (0, 1)";

    QTest::newRow("exponential") << "Exponential" << C({2, 1}) << -18.0 << 18.0 << "Y-intercept (0, 2)";
    QTest::newRow("exponential a = 0") << "Exponential" << C({0, 1}) << -18.0 << 18.0 << "Y-intercept (0, 0)";
    // The root is where b.x = 1, so b = 0.5 puts it at 2, whatever the base. With b = 0 the
    // logarithm has no value anywhere, and with a = 0 the curve lies on the axis; neither gives a
    // point.
    QTest::newRow("logarithm") << "Logarithmic" << C({1, 0.5}) << -18.0 << 18.0 << "Root (2, 0)";
    QTest::newRow("logarithm b = 0") << "Logarithmic" << C({1, 0}) << -18.0 << 18.0 << "";
    QTest::newRow("logarithm a = 0") << "Logarithmic" << C({0, 1}) << -18.0 << 18.0 << "";

    QTest::newRow("slope intercept") << "LineSYI" << C({2, -4}) << -18.0 << 18.0 << "Y-intercept (0, -4); Root (2, 0)";
    QTest::newRow("horizontal line") << "LineSYI" << C({0, 3}) << -18.0 << 18.0 << "Y-intercept (0, 3)";
    QTest::newRow("point slope through origin")
        << "LinePS" << C({1, 1, 1}) << -18.0 << 18.0 << "Root, Y-intercept (0, 0)";
    QTest::newRow("point slope") << "LinePS" << C({-0.5, 2, 3}) << -18.0 << 18.0 << "Y-intercept (0, 4); Root (8, 0)";
    QTest::newRow("two point") << "LineTP" << C({1, 1, -1, -1}) << -18.0 << 18.0 << "Root, Y-intercept (0, 0)";
    // Both points have x = 3, so there is no slope to divide by; the crossing with the x axis must
    // be found without one.
    QTest::newRow("two point vertical") << "LineTP" << C({3, 1, 3, -2}) << -18.0 << 18.0 << "Root (3, 0)";
    QTest::newRow("segment") << "LineSegment" << C({-5, -5, 5, 5}) << -18.0 << 18.0 << "Root, Y-intercept (0, 0)";
    // The full line through (1, 1) and (3, 2) would cross the axes at (-1, 0) and (0, 0.5), but
    // both lie outside the segment.
    QTest::newRow("segment off the axes") << "LineSegment" << C({1, 1, 3, 2}) << -18.0 << 18.0 << "";

    // R = 5 about (1, 0): roots at 1 +- 5, the y axis at +-sqrt(24).
    QTest::newRow("circle") << "Circle" << C({5, 1, 0}) << -18.0 << 18.0
                            << "Root (-4, 0); Y-intercept (0, 4.89898); Y-intercept (0, -4.89898); Centre (1, 0); "
                               "Root (6, 0)";
    QTest::newRow("circle touching the x axis")
        << "Circle" << C({3, 0, 3}) << -18.0 << 18.0 << "Y-intercept (0, 6); Centre (0, 3); Root, Y-intercept (0, 0)";
    // With radius 0 the circle is its centre alone. When that lies on the x axis, as in the next
    // row, it is also a single root rather than two.
    QTest::newRow("circle of radius 0") << "Circle" << C({0, 2, 3}) << -18.0 << 18.0 << "Centre (2, 3)";
    QTest::newRow("circle of radius 0 on the axis")
        << "Circle" << C({0, 2, 0}) << -18.0 << 18.0 << "Root, Centre (2, 0)";
    // The foci are sqrt(49 - 25) = 4.89898 from the centre. Only the ends of the longer axis are
    // vertices, so (0, 5) and (0, -5) are plain y-intercepts.
    QTest::newRow("ellipse") << "Ellipse" << C({7, 5, 0, 0}) << -18.0 << 18.0
                             << "Root, Vertex (-7, 0); Focus (-4.89898, 0); Y-intercept (0, 5); Centre (0, 0); "
                                "Y-intercept (0, -5); Focus (4.89898, 0); Root, Vertex (7, 0)";
    // With b > a the long axis is vertical: the foci are sqrt(25 - 9) = 4 above and below (1, 1),
    // the vertices 5. The roots are 1 -+ 3.sqrt(1 - 1/25).
    QTest::newRow("tall ellipse off centre")
        << "Ellipse" << C({3, 5, 1, 1}) << -18.0 << 18.0
        << "Root (-1.93939, 0); Y-intercept (0, 5.71405); Y-intercept (0, -3.71405); Vertex (1, 6); Focus (1, 5); "
           "Centre (1, 1); Focus (1, -3); Vertex (1, -4); Root (3.93939, 0)";
    // Flattened to the segment from -4 to 4: the focal distance equals a, so each focus falls on
    // an end.
    QTest::newRow("ellipse b = 0") << "Ellipse" << C({4, 0, 0, 0}) << -18.0 << 18.0
                                   << "Root, Focus (-4, 0); Y-intercept, Centre (0, 0); Root, Focus (4, 0)";
    QTest::newRow("parabola") << "Parabola" << C({1, 0, 0}) << -18.0 << 18.0
                              << "Focus (0, 0.25); Root, Y-intercept, Vertex (0, 0); Directrix crossing (0, -0.25)";
    // The vertex is at x = 2/2 = 1, y = -4. Focus and directrix are 1/(4a) = 0.25 above and below
    // it.
    QTest::newRow("parabola 1, -2, -3") << "Parabola" << C({1, -2, -3}) << -18.0 << 18.0
                                        << "Root (-1, 0); Y-intercept (0, -3); Focus (1, -3.75); Vertex (1, -4); "
                                           "Directrix crossing (1, -4.25); Root (3, 0)";
    QTest::newRow("parabola a = 0") << "Parabola" << C({0, 2, -4}) << -18.0 << 18.0
                                    << "Y-intercept (0, -4); Root (2, 0)";
    QTest::newRow("parabola a = b = 0") << "Parabola" << C({0, 0, 3}) << -18.0 << 18.0 << "Y-intercept (0, 3)";
    // The foci are at -+sqrt(25 + 25). The curve never meets the y axis, so no y-intercept is
    // expected.
    QTest::newRow("hyperbola") << "Hyperbola" << C({5, 5}) << -18.0 << 18.0
                               << "Focus (-7.07107, 0); Root, Vertex (-5, 0); Centre (0, 0); Root, Vertex (5, 0); "
                                  "Focus (7.07107, 0)";
    QTest::newRow("hyperbola a = 0") << "Hyperbola" << C({0, 3}) << -18.0 << 18.0
                                     << "Focus (-3, 0); Centre (0, 0); Focus (3, 0)";
    // An unknown topic gives an empty list, not an error.
    QTest::newRow("not a catalogue function") << "Globe" << C({1, 1}) << -18.0 << 18.0 << "";
}

void KeyPointsTest::keyPoints()
{
    QFETCH(QString, topic);
    QFETCH(Coefficients, c);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(QString, expected);
    QCOMPARE(Describe(teach::KeyPointsOf(topic, c, {left, right, -12.0, 12.0})), expected);
}

// Coefficients are listed lowest power first; each root is expected once, whatever its
// multiplicity, in ascending order.
void KeyPointsTest::polynomialRoots_data()
{
    QTest::addColumn<std::vector<double>>("p");
    QTest::addColumn<std::vector<double>>("roots");
    QTest::newRow("double and simple") << std::vector<double>{2, -3, 0, 1} << std::vector<double>{-2, 1};
    QTest::newRow("none") << std::vector<double>{1, 0, 1} << std::vector<double>{};
    // (x - 1)(x - 1.0001): the roots must not be merged, though they are only 0.0001 apart. The
    // tolerance of 1e-7 in the check is far smaller than that gap.
    QTest::newRow("close but distinct") << std::vector<double>{1.0001, -2.0001, 1} << std::vector<double>{1, 1.0001};
    QTest::newRow("quadruple") << std::vector<double>{0, 0, 0, 0, 1} << std::vector<double>{0};
    QTest::newRow("four simple") << std::vector<double>{24, -50, 35, -10, 1} << std::vector<double>{1, 2, 3, 4};
    // The root at 30 lies beyond the range of -18 to 18 that is searched.
    QTest::newRow("outside the range") << std::vector<double>{-30, 1} << std::vector<double>{};
    QTest::newRow("zero polynomial") << std::vector<double>{0, 0, 0} << std::vector<double>{};
}

void KeyPointsTest::polynomialRoots()
{
    QFETCH(std::vector<double>, p);
    QFETCH(std::vector<double>, roots);
    const std::vector<double> found = teach::PolynomialRoots(p, -18.0, 18.0);
    // Must come before the loop: QCOMPARE leaves the test on a mismatch, so found[i] below cannot
    // run past the end.
    QCOMPARE(found.size(), roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i)
        QVERIFY2(std::abs(found[i] - roots[i]) < 1e-7, qPrintable(QString::number(found[i], 'g', 17)));
}

void KeyPointsTest::manyPeriodsStayBounded()
{
    // A typed b of a million packs far too many periods into view to step
    // through: they are left out rather than listed by the million.
    const auto points = teach::KeyPointsOf(QStringLiteral("Sine"), C({5, 1e6, 0}), {-18, 18, -12, 12});
    // The angle grows by 2e7 degrees per unit of x, which makes two million periods over the 36
    // units in view. Checking the count first fails early, before a long list is turned into text.
    QVERIFY(points.size() < 10);
    QCOMPARE(Describe(points), QStringLiteral("Y-intercept (0, 0)"));
}

// The rows are texts because two readings of them are compared: doubles for KeyPointsOf and exact
// fractions for the check. Each row needs five, with zeros for unused powers.
void KeyPointsTest::polynomialFromTypedDecimals_data()
{
    QTest::addColumn<QStringList>("texts"); // a0 .. a4 as typed
    QTest::addColumn<QString>("expected");
    // x^2 (1 + 0.1 x): a double root at 0.
    QTest::newRow("x^2 + 0.1 x^3") << QStringList{"0", "0", "1", "0.1", "0"}
                                   << "Root (-10, 0); Maximum (-6.66667, 14.8148); Inflection (-3.33333, 7.40741); "
                                      "Root, Y-intercept, Minimum (0, 0)";
    // 0.01 (x - 3)^4: the curvature never changes sign.
    QTest::newRow("0.01 (x - 3)^4") << QStringList{"0.81", "-1.08", "0.54", "-0.12", "0.01"}
                                    << "Y-intercept (0, 0.81); Root, Minimum (3, 0)";
    QTest::newRow("x^3") << QStringList{"0", "0", "0", "1", "0"} << "Root, Y-intercept, Inflection (0, 0)";
    QTest::newRow("x^4") << QStringList{"0", "0", "0", "0", "1"} << "Root, Y-intercept, Minimum (0, 0)";
    QTest::newRow("(x - 1)^2 (x + 2)") << QStringList{"2", "-3", "0", "1", "0"}
                                       << "Root (-2, 0); Maximum (-1, 4); Y-intercept, Inflection (0, 2); "
                                          "Root, Minimum (1, 0)";
    QTest::newRow("x^3 - 3x") << QStringList{"0", "-3", "0", "1", "0"}
                              << "Root (-1.73205, 0); Maximum (-1, 2); Root, Y-intercept, Inflection (0, 0); "
                                 "Minimum (1, -2); Root (1.73205, 0)";
    // (x - 0.3)^2: 0.09 and 0.6 are not binary fractions.
    QTest::newRow("(x - 0.3)^2") << QStringList{"0.09", "-0.6", "1", "0", "0"}
                                 << "Y-intercept (0, 0.09); Root, Minimum (0.3, 0)";
    // 0.1 (x - 0.1)^3: a stationary inflection on the axis.
    QTest::newRow("0.1 (x - 0.1)^3") << QStringList{"-0.0001", "0.003", "-0.03", "0.1", "0"}
                                     << "Y-intercept (0, -0.0001); Root, Inflection (0.1, 0)";
    // x^2 (x - 0.3)^2: two double roots, inflections at (3 -+ sqrt 3) / 20.
    QTest::newRow("x^2 (x - 0.3)^2") << QStringList{"0", "0", "0.09", "-0.6", "1"}
                                     << "Root, Y-intercept, Minimum (0, 0); Inflection (0.0633975, 0.000225); "
                                        "Maximum (0.15, 0.00050625); Inflection (0.236603, 0.000225); "
                                        "Root, Minimum (0.3, 0)";
    // (x - 1)^3 (x + 1): a triple root where the slope does not change sign.
    QTest::newRow("(x - 1)^3 (x + 1)") << QStringList{"-1", "2", "0", "-2", "1"}
                                       << "Root (-1, 0); Minimum (-0.5, -1.6875); Y-intercept, Inflection (0, -1); "
                                          "Root, Inflection (1, 0)";
}

void KeyPointsTest::polynomialFromTypedDecimals()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, expected);
    Coefficients c{};
    for (int k = 0; k < 5; ++k)
        c[k] = ReadNumber(texts[k].toStdString());
    // At 14.8148 the maximum of x^2 + 0.1 x^3 lies inside this taller window; it would be above
    // the top of the 12 used elsewhere.
    const std::vector<KeyPoint> points = teach::KeyPointsOf(QStringLiteral("Polynomial"), c, {-18, 18, -100, 100});
    QCOMPARE(Describe(points), expected);

    // Each stop as the exact fractions see it, and every change of sign
    // they see near one of the stops.
    const ExactPolynomial exact(texts);
    // This direction finds stops that are wrong or misnamed; the loop after it finds stops that
    // are missing.
    for (const KeyPoint& p : points) {
        const long long x = std::llround(p.x * 1e6);
        QCOMPARE(p.Name(), KindsAt(exact, x));
    }
    for (const QString& change : SignChanges(exact)) {
        // Turns the step number back into x: "p' 19" becomes 19/64 = 0.296875. The change itself
        // lies at most one step to the right, so a tolerance of two steps accepts the stop at 0.3
        // with room to spare.
        const double at = change.section(' ', 1).toDouble() / 64.0;
        const bool near = std::any_of(points.begin(), points.end(),
                                      [&](const KeyPoint& p) { return std::abs(p.x - at) <= 2.0 / 64.0; });
        QVERIFY2(near, qPrintable(change));
    }
}

void KeyPointsTest::exactWorkIsBounded()
{
    // 1e-19 + x^2 + 1e20 x^4 spans 40 digits: worked exactly, its minimum
    // just above the axis is no root.
    const auto near = teach::ExactPolynomialStops({1e-19, 0, 1, 0, 1e20}, -18, 18);
    // The result may be empty, so this has to hold before anything is read through it.
    QVERIFY(near);
    QCOMPARE(near->size(), std::size_t(1));
    QCOMPARE(near->front().x, 0.0);
    // The fields are checked directly because Describe would print the height 1e-19 as 0 and hide
    // the difference from a root.
    QVERIFY(!near->front().root);
    // A turn of 1 stands for a minimum here: the slope 2x + 4e20 x^3 goes from negative to
    // positive at 0. The curvature 2 + 12e20 x^2 is positive throughout, hence no inflection.
    QCOMPARE(near->front().turn, 1);
    QVERIFY(!near->front().inflection);
    // Past that, and for numbers at the ends of the double range, the
    // floating-point method answers instead.
    const struct {
        // Lowest power first. The first row spans 46 digits and the second about 300. The third
        // expects nothing at all: its y-intercept at 1e300 is far above the window's top of 12.
        std::vector<double> p;
        const char* expected;
    } beyond[] = {{{-1, 0, 1e-45}, "Y-intercept, Minimum (0, -1)"},
                  {{0.1, 1e-300}, "Y-intercept (0, 0.1)"},
                  {{1e300, 1e-300}, ""}};
    for (const auto& [p, expected] : beyond) {
        // An empty result means the exact method declined, which is not the same as finding no
        // stops; KeyPointsOf must still give an answer for the same numbers.
        QVERIFY(!teach::ExactPolynomialStops(p, -18, 18));
        Coefficients c{};
        std::copy(p.begin(), p.end(), c.begin());
        QCOMPARE(Describe(teach::KeyPointsOf(QStringLiteral("Polynomial"), c, {-18, 18, -12, 12})),
                 QLatin1String(expected));
    }
}

// No application object is created, so these tests must stay free of widgets and of anything that
// needs an event loop.
QTEST_APPLESS_MAIN(KeyPointsTest)
#include "test_teach_keypoints.moc"
