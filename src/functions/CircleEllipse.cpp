#include "app/FunctionWindow.h"
#include "functions/Catalogue.h"
#include "functions/Conics.h"
#include "functions/PlotProcedure.h"
#include "plot/PlotArea.h"

#include <cmath>

namespace {

// "x²" for a centre on the y axis, otherwise "(x - x1)²" with the sign
// turned for a negative x1; the same for y.
QString CentredSquare(const char* variable, double centre)
{
    if (centre == 0.0)
        return QLatin1String(variable) + kSquared;
    const QString sign = centre < 0.0 ? QStringLiteral(" + ") : QStringLiteral(" - ");
    return QStringLiteral("(") + QLatin1String(variable) + sign + Text(std::abs(centre)) + QStringLiteral(")") +
           kSquared;
}

QString CircleResult(const Coefficients& k)
{
    const double r = k[0];
    return CentredSquare("x", k[1]) + QStringLiteral(" + ") + CentredSquare("y", k[2]) + QStringLiteral(" = ") +
           Text(r * r);
}

QString EllipseResult(const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    return CentredSquare("x", k[2]) + QStringLiteral("/") + Text(a * a) + QStringLiteral(" + ") +
           CentredSquare("y", k[3]) + QStringLiteral("/") + Text(b * b) + QStringLiteral(" = 1");
}

QStringList CircleDerived(const Coefficients& k)
{
    return {QStringLiteral("Center = (") + Formatted(k[1], "0.0") + QStringLiteral(", ") + Formatted(k[2], "0.0") +
            QStringLiteral(")")};
}

void DrawCircleWithCentre(FunctionWindow& w, const Coefficients& k)
{
    const double r = k[0];
    const double x1 = k[1];
    const double y1 = k[2];
    const QPointF centre(10.0 * x1, -10.0 * y1);
    // The equation shows R², which is the same for R and -R; the outline
    // follows the equation rather than vanishing for a negative R.
    w.plotArea.picPlot->DrawCircle(centre, 10.0 * std::abs(r), plot::kCyan);
    DrawFocusMarker(w.plotArea, centre, plot::kCyan);
    PrintConicReadout(w, CircleDescriptor(), k);
}

// Half the height of the ellipse above its centre line at x, in plot units
// (negative upwards). Outside the ellipse, and for a = 0, the root fails and
// the point lies on the centre line; an overflow stays infinite, so that
// the range test leaves it undrawn.
double EllipseHalf(double a, double b, double x1, double x)
{
    const double v = -10.0 * b * std::sqrt(1.0 - (x - x1) * (x - x1) / (a * a));
    return std::isnan(v) ? 0.0 : v;
}

void SweepEllipse(FunctionWindow& w, double a, double b, double x1, double y1)
{
    const double z = w.zoomFactor;
    const double limit = 120.0 * z;
    const double start = -10.1 * std::abs(a) + 10.0 * x1;
    const double end = 10.1 * std::abs(a) + 10.0 * x1;
    const double beforeRightVertex = 10.0 * std::abs(a) + 10.0 * x1 - 1.0;
    if (!std::isfinite(start) || !std::isfinite(end))
        return;
    // The sweep runs from vertex to vertex, 20.2·|a| steps of one plot unit.
    // Only the steps whose strokes can reach the visible range (plus some
    // slack) are taken; they sit at exactly the abscissae the whole sweep
    // visits, so the picture is the same while a huge |a| costs no more than
    // a small one.
    const double windowLeft = -182.0 * z - 4.0;
    const double windowRight = 182.0 * z + 4.0;
    double first = start;
    if (start < windowLeft) {
        // Beyond 2^52 every double is a whole number, and so is every
        // abscissa of the sweep; below it, start + k is exact.
        first = std::abs(start) >= 4503599627370496.0 ? std::ceil(windowLeft)
                                                      : start + std::floor(windowLeft - start);
    }
    const int maxSteps = static_cast<int>(windowRight - windowLeft) + 4;
    for (int m = 0; m < maxSteps; ++m) {
        const double i = first + m;
        if (i > end || i > windowRight)
            break;
        const double x = 0.1 * i;
        const double yL = EllipseHalf(a, b, x1, x);
        double yR = EllipseHalf(a, b, x1, x + 0.1);
        // Closes the outline on the centre line at the right vertex.
        if (i == beforeRightVertex)
            yR = 0.0;
        if (-limit < yL && yL < limit) {
            const double shift = 10.0 * y1;
            w.plotArea.picPlot->DrawLine(QPointF(i, yL - shift), QPointF(i + 1, yR - shift), plot::kCyan);
            w.plotArea.picPlot->DrawLine(QPointF(i, -yL - shift), QPointF(i + 1, -yR - shift), plot::kCyan);
        }
    }
}

// The eccentricity and the foci, from the magnitudes of a and b as the
// outline is.
QStringList EllipseDerived(const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    const double x1 = k[2];
    const double y1 = k[3];
    const double ma = std::abs(a);
    const double mb = std::abs(b);
    const double c = RootOfDifferenceOfSquares(a, b);
    const double divisor = ma >= mb ? ma : mb;
    const QString eccentricity = divisor == 0.0
                                     ? QStringLiteral("Eccentricity =")
                                     : QStringLiteral("Eccentricity = ") + Formatted(c / divisor, "0.00");
    double fx1 = x1, fy1 = y1, fx2 = x1, fy2 = y1;
    if (ma > mb) {
        fx1 = x1 - c;
        fx2 = x1 + c;
    } else if (ma < mb) {
        fy1 = y1 + c;
        fy2 = y1 - c;
    }
    auto point = [](double px, double py) {
        return QStringLiteral("(") + Formatted(px, "0.0") + QStringLiteral(", ") + Formatted(py, "0.0") +
               QStringLiteral(")");
    };
    return {eccentricity, QStringLiteral("Foci = ") + point(fx1, fy1) + QStringLiteral(", ") + point(fx2, fy2)};
}

void DrawEllipseWithFoci(FunctionWindow& w, const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    const double x1 = k[2];
    const double y1 = k[3];
    SweepEllipse(w, a, b, x1, y1);

    // The outline depends on |a| and |b| only, so the foci are taken from
    // the magnitudes as well: a typed -7 gives the same ellipse, and the
    // same foci, as 7.
    const double c = RootOfDifferenceOfSquares(a, b);
    const bool wide = std::abs(a) >= std::abs(b);
    const QPointF f1 = wide ? QPointF(10.0 * x1 - 10.0 * c, -10.0 * y1) : QPointF(10.0 * x1, -10.0 * c - 10.0 * y1);
    const QPointF f2 = wide ? QPointF(10.0 * x1 + 10.0 * c, -10.0 * y1) : QPointF(10.0 * x1, 10.0 * c - 10.0 * y1);
    for (double radius : {1.0, 2.0}) {
        w.plotArea.picPlot->DrawCircle(f1, radius, plot::kCyan);
        w.plotArea.picPlot->DrawCircle(f2, radius, plot::kCyan);
    }
    PrintConicReadout(w, EllipseDescriptor(), k);
}

} // namespace

const FunctionDescriptor& CircleDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor circle =
            ConicDescriptor("Circle",
                  QStringLiteral("(x - x1)") + kSquared + QStringLiteral(" + (y - y1)") + kSquared +
                      QStringLiteral(" = R") + kSquared,
                  {QStringLiteral("R ="), QStringLiteral("x1 ="), QStringLiteral("y1 =")}, {50, 10, 0});
        circle.resultText = CircleResult;
        circle.derivedText = CircleDerived;
        circle.draw = DrawCircleWithCentre;
        return circle;
    }();
    return d;
}

void PlotCircle(FunctionWindow& w) { PlotFunction(w, CircleDescriptor()); }

const FunctionDescriptor& EllipseDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor ellipse = ConicDescriptor(
            "Ellipse",
            QStringLiteral("(x - x1)") + kSquared + QStringLiteral("/a") + kSquared + QStringLiteral(" + (y - y1)") +
                kSquared + QStringLiteral("/b") + kSquared + QStringLiteral(" = 1"),
            {QStringLiteral("a ="), QStringLiteral("b ="), QStringLiteral("x1 ="), QStringLiteral("y1 =")},
            {70, 50, 0, 0});
        ellipse.resultText = EllipseResult;
        ellipse.derivedText = EllipseDerived;
        ellipse.draw = DrawEllipseWithFoci;
        return ellipse;
    }();
    return d;
}

void PlotEllipse(FunctionWindow& w) { PlotFunction(w, EllipseDescriptor()); }
