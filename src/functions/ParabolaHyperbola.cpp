#include "app/FunctionWindow.h"
#include "functions/Catalogue.h"
#include "functions/Conics.h"
#include "functions/PlotProcedure.h"
#include "plot/PlotArea.h"

#include <cmath>

namespace {

QString ParabolaResult(const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    const double c = k[2];
    if (a == 0.0 && b == 0.0 && c == 0.0)
        return QStringLiteral("y = 0");
    // A negative term always shows " - "; the first term shown never starts
    // with " + ".
    const QString sb = b < 0.0 ? QStringLiteral(" - ") : a == 0.0 ? QString() : QStringLiteral(" + ");
    const QString sc = c < 0.0 ? QStringLiteral(" - ") : (a == 0.0 && b == 0.0) ? QString() : QStringLiteral(" + ");
    QString result = QStringLiteral("y = ");
    if (a != 0.0)
        result += Text(a) + QStringLiteral("x") + kSquared;
    if (b != 0.0)
        result += sb + Text(std::abs(b)) + QStringLiteral("x");
    if (c != 0.0)
        result += sc + Text(std::abs(c));
    return result;
}

// (b^2 + one) / (4a) for one = 1 or -1, the offsets of the directrix and
// the focus from c. As written while b^2 and 4a stay in range; beyond that
// in forms that overflow only when the quotient itself does, so that a
// typed 1e308 gives its true value (or an infinity) and never 0 * inf or
// inf - inf, which would show as NaN.
double QuarterQuotient(double a, double b, double one)
{
    const double square = b * b;
    const double fourA = 4.0 * a;
    if (std::isfinite(square) && std::isfinite(fourA))
        return (square + one) / fourA;
    // (b - 1)(b + 1) / 4a: a factor is 0 only for b = 1 or -1, and then the
    // other is finite, since it is 4a that overflowed.
    if (one < 0.0)
        return (0.5 * (b - 1.0)) * ((0.5 * (b + 1.0)) / a);
    const double half = 0.5 * std::abs(b);
    return half * (half / a) + 0.25 / a;
}

// The focus and the directrix of a parabola with a != 0.
struct FocusAndDirectrix {
    double fx, fy, directrix;
};
FocusAndDirectrix ParabolaFocus(const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    const double c = k[2];
    return {-(0.5 * b) / a, c - QuarterQuotient(a, b, -1.0), c - QuarterQuotient(a, b, 1.0)};
}

QStringList ParabolaDerived(const Coefficients& k)
{
    // A straight line has neither focus nor directrix.
    if (k[0] == 0.0)
        return {QStringLiteral("Focus ="), QStringLiteral("Directrix =")};
    const FocusAndDirectrix f = ParabolaFocus(k);
    return {QStringLiteral("Focus = (") + Formatted(f.fx, "0.0") + QStringLiteral(", ") + Formatted(f.fy, "0.0") +
                QStringLiteral(")"),
            QStringLiteral("Directrix = ") + Formatted(f.directrix, "0.0")};
}

double ParabolaOrdinate(const Coefficients& k, double x) { return -10.0 * (k[0] * x * x + k[1] * x + k[2]); }

void DrawParabolaWithFocus(FunctionWindow& w, const Coefficients& k)
{
    const double a = k[0];
    const double z = w.zoomFactor;
    const double limit = 120.0 * z;
    // 361 samples at every zoom, each one zoomFactor wide.
    const double h = 0.1 * z;
    for (int step = -180; step <= 180; ++step) {
        const double i = step * z;
        const double x = 0.1 * i;
        const double yL = ParabolaOrdinate(k, x);
        const double yR = ParabolaOrdinate(k, x + h);
        if (-limit < yL && yL < limit)
            w.plotArea.picPlot->DrawLine(QPointF(i, yL), QPointF(i + z, yR), plot::kCyan);
    }

    if (a != 0.0) {
        const FocusAndDirectrix f = ParabolaFocus(k);
        DrawFocusMarker(w.plotArea, QPointF(10.0 * f.fx, -10.0 * f.fy), plot::kCyan);
        w.plotArea.picPlot->DrawLine(QPointF(-180.0 * z, -10.0 * f.directrix), QPointF(180.0 * z, -10.0 * f.directrix),
                                     plot::kRed);
    }
    PrintConicReadout(w, ParabolaDescriptor(), k);
}

QString HyperbolaResult(const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    return QStringLiteral("x") + kSquared + QStringLiteral("/") + Text(a * a) + QStringLiteral(" - y") + kSquared +
           QStringLiteral("/") + Text(b * b) + QStringLiteral(" = 1");
}

// Distance of a branch from the x axis at x, in plot units (negative
// upwards). Between the vertices the root fails and the point lies on the
// axis; an overflow stays infinite, so that the range test leaves it undrawn.
double HyperbolaHalf(double a, double b, double x)
{
    const double v = -10.0 * std::sqrt(b * b * (x * x / (a * a) - 1.0));
    return std::isnan(v) ? 0.0 : v;
}

void DrawHyperbolaWithFoci(FunctionWindow& w, const Coefficients& k)
{
    const double a = k[0];
    const double b = k[1];
    const double z = w.zoomFactor;
    const double limit = 120.0 * z;
    const int last = static_cast<int>(std::lround(180.0 * z));

    // With a = 0 the slopes do not exist, so no asymptote is drawn.
    if (a != 0.0) {
        for (double slope : {-b / a, b / a}) {
            for (int i = -last; i <= last; ++i) {
                const double x = 0.1 * i;
                const double yL = -10.0 * slope * x;
                const double yR = -10.0 * slope * (x + 0.1);
                if (-limit < yL && yL < limit)
                    w.plotArea.picPlot->DrawLine(QPointF(i, yL), QPointF(i + 1, yR), plot::kRed);
            }
        }
    }

    if (a > 0.0 && b > 0.0) {
        const double h = 0.1 * z;
        // The two branches, each with one plot unit of slack inside its
        // vertex so that it closes on the axis.
        const double leftEdge = -10.0 * std::abs(a) + 1.0;
        const double rightEdge = 10.0 * std::abs(a) - 1.0;
        for (int step = -180; step <= 180; ++step) {
            const double i = step * z;
            if (!(i <= leftEdge || i > rightEdge))
                continue;
            const double x = 0.1 * i;
            const double yL = HyperbolaHalf(a, b, x);
            const double yR = HyperbolaHalf(a, b, x + h);
            if (-limit < yL && yL < limit) {
                w.plotArea.picPlot->DrawLine(QPointF(i, yL), QPointF(i + z, yR), plot::kCyan);
                w.plotArea.picPlot->DrawLine(QPointF(i, -yL), QPointF(i + z, -yR), plot::kCyan);
            }
        }
    }

    const double c = RootOfSumOfSquares(a, b);
    DrawFocusMarker(w.plotArea, QPointF(10.0 * c, 0.0), plot::kCyan);
    DrawFocusMarker(w.plotArea, QPointF(-10.0 * c, 0.0), plot::kCyan);
    PrintConicReadout(w, HyperbolaDescriptor(), k);
}

QStringList HyperbolaDerived(const Coefficients& k)
{
    const double c = RootOfSumOfSquares(k[0], k[1]);
    const QString zero = Formatted(0.0, "0.0");
    return {QStringLiteral("Foci = (") + Formatted(-c, "0.0") + QStringLiteral(", ") + zero + QStringLiteral("), (") +
            Formatted(c, "0.0") + QStringLiteral(", ") + zero + QStringLiteral(") ")};
}

} // namespace

const FunctionDescriptor& ParabolaDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor parabola =
            ConicDescriptor("Parabola", QStringLiteral("y = a.x") + kSquared + QStringLiteral(" + b.x + c"),
                            {QStringLiteral("a ="), QStringLiteral("b ="), QStringLiteral("c =")}, {10, 0, 0});
        // The finer slot: the curvature a moves in hundredths.
        parabola.defaultTextScale = {0.01, 0.1, 0.1};
        parabola.resultText = ParabolaResult;
        parabola.derivedText = ParabolaDerived;
        // Drawn by its own sweep; the ordinate serves those who follow the curve.
        parabola.ordinate = ParabolaOrdinate;
        parabola.draw = DrawParabolaWithFocus;
        return parabola;
    }();
    return d;
}

void PlotParabola(FunctionWindow& w) { PlotFunction(w, ParabolaDescriptor()); }

const FunctionDescriptor& HyperbolaDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor hyperbola = ConicDescriptor(
            "Hyperbola",
            QStringLiteral("x") + kSquared + QStringLiteral("/a") + kSquared + QStringLiteral(" - y") + kSquared +
                QStringLiteral("/b") + kSquared + QStringLiteral(" = 1"),
            {QStringLiteral("a ="), QStringLiteral("b =")}, {50, 50});
        hyperbola.resultText = HyperbolaResult;
        hyperbola.derivedText = HyperbolaDerived;
        hyperbola.draw = DrawHyperbolaWithFoci;
        return hyperbola;
    }();
    return d;
}

void PlotHyperbola(FunctionWindow& w) { PlotFunction(w, HyperbolaDescriptor()); }
