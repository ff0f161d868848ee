/*
 * Plots the six trigonometric functions through the common procedure PlotFunction. Each ordinate
 * gets its angle from Theta and scales the result by -10 times a, while TrigResult writes the
 * label for all six. Trig assembles the descriptors, and its alwaysReset argument also decides how
 * the curve is swept: sine and cosine pass false, the four functions with poles pass true. Each
 * descriptor is built once, on first use.
 */
#include "functions/Catalogue.h"
#include "functions/PlotProcedure.h"

#include <cmath>

namespace {

// The angle in radians: one grid division is 20 degrees, c is in degrees.
double Theta(const Coefficients& c, double x) { return (c[1] * x + 0.05 * c[2]) * 4.0 * std::atan(1.0) / 9.0; }

// With a = 5, b = 1 and c = 0, x = 4.5 is 90 degrees, so the ordinate is -50, five divisions above
// the axis.
double SineOrdinate(const Coefficients& c, double x) { return -10.0 * c[0] * std::sin(Theta(c, x)); }
double CosineOrdinate(const Coefficients& c, double x) { return -10.0 * c[0] * std::cos(Theta(c, x)); }
double TangentOrdinate(const Coefficients& c, double x) { return -10.0 * c[0] * std::tan(Theta(c, x)); }
// At an angle of exactly 0 this divides by zero and gives an infinity, which the guarded sweep
// discards in favour of the previous value of that end.
double CosecantOrdinate(const Coefficients& c, double x) { return -10.0 * c[0] / std::sin(Theta(c, x)); }
// In doubles the cosine at 90 degrees comes out tiny rather than 0, so the quotient is huge but
// finite: it passes the guard and is left to the range test.
double SecantOrdinate(const Coefficients& c, double x) { return -10.0 * c[0] / std::cos(Theta(c, x)); }
double CotangentOrdinate(const Coefficients& c, double x) { return -10.0 * c[0] / std::tan(Theta(c, x)); }

// head brings the function name and the opening bracket; the closing one is added at the end. With
// ".Sin(", the values 2, 3 and -30 give "y = 2.Sin(3x - 30)".
QString TrigResult(const Coefficients& k, const char* head)
{
    const double a = k[0];
    const double b = k[1];
    const double c = k[2];
    if (a == 0.0)
        return QStringLiteral("y = 0");
    // A positive c takes a plus only when an x term stands before it, so b = 0 and c = 30 leave
    // just "30" in the brackets.
    const QString sign = c < 0.0 ? QStringLiteral(" - ") : b != 0.0 ? QStringLiteral(" + ") : QString();
    QString result = QStringLiteral("y = ") + Text(a) + QLatin1String(head);
    if (b != 0.0)
        result += b == 1.0 ? QStringLiteral("x") : Text(b) + QStringLiteral("x");
    if (c != 0.0)
        result += sign + Text(std::abs(c));
    return result + QStringLiteral(")");
}

FunctionDescriptor Trig(const char* topic, const char* generalForm, bool alwaysReset,
                        double (*ordinate)(const Coefficients&, double), QString (*result)(const Coefficients&))
{
    FunctionDescriptor d;
    d.topic = topic;
    d.title = QStringLiteral("Trig. - ") + QLatin1String(topic);
    d.generalForm = QLatin1String(generalForm);
    d.xLegend = QStringLiteral("X: 20 degrees/division");
    d.yLegend = QStringLiteral("Y: 1 unit/division");
    d.names = {QStringLiteral("a ="), QStringLiteral("b ="), QStringLiteral("c =")};
    d.clearNameBoxes = true;
    d.alwaysReset = alwaysReset;
    d.defaults = {50, 10, 0};
    // The start is a = 5, b = 1, c = 0; c counts whole degrees per scroll step, a and b tenths.
    d.defaultTextScale = {0.1, 0.1, 1.0};
    d.visibleSlots = 3;
    d.theoryKey = QLatin1String(topic);
    d.resultText = result;
    d.ordinate = ordinate;
    // Near a pole one end of a segment may lie far outside the range; accepting either end keeps
    // the piece that runs to the edge.
    d.rangeTest = alwaysReset ? RangeTest::EitherEnd : RangeTest::LeftEnd;
    d.guarded = alwaysReset;
    return d;
}

} // namespace

const FunctionDescriptor& SineDescriptor()
{
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // resultText holds.
    static const FunctionDescriptor d = Trig("Sine", "y = a.Sin(b.x + c)", false, SineOrdinate,
                                             [](const Coefficients& c) { return TrigResult(c, ".Sin("); });
    return d;
}

void PlotSine(FunctionWindow& w) { PlotFunction(w, SineDescriptor()); }

const FunctionDescriptor& CosineDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor cosine = Trig("Cosine", "y = a.Cos(b.x +c)", false, CosineOrdinate,
                                         [](const Coefficients& c) { return TrigResult(c, ".Cos("); });
        // Here a scroll step of c is worth two degrees, so a scroll value of 45 stands for 90.
        cosine.defaultTextScale = {0.1, 0.1, 2.0};
        return cosine;
    }();
    return d;
}

void PlotCosine(FunctionWindow& w) { PlotFunction(w, CosineDescriptor()); }

const FunctionDescriptor& TangentDescriptor()
{
    static const FunctionDescriptor d = Trig("Tangent", "y = a.Tan(b.x +c)", true, TangentOrdinate,
                                             [](const Coefficients& c) { return TrigResult(c, ".Tan("); });
    return d;
}

void PlotTangent(FunctionWindow& w) { PlotFunction(w, TangentDescriptor()); }

const FunctionDescriptor& CosecantDescriptor()
{
    static const FunctionDescriptor d = Trig("Cosecant", "y = a.Csc(b.x +c)", true, CosecantOrdinate,
                                             [](const Coefficients& c) { return TrigResult(c, ".Csc("); });
    return d;
}

void PlotCosecant(FunctionWindow& w) { PlotFunction(w, CosecantDescriptor()); }

const FunctionDescriptor& SecantDescriptor()
{
    static const FunctionDescriptor d = Trig("Secant", "y = a.Sec(b.x +c)", true, SecantOrdinate,
                                             [](const Coefficients& c) { return TrigResult(c, ".Sec("); });
    return d;
}

void PlotSecant(FunctionWindow& w) { PlotFunction(w, SecantDescriptor()); }

const FunctionDescriptor& CotangentDescriptor()
{
    static const FunctionDescriptor d = Trig("Cotangent", "y = a.Cot(b.x +c)", true, CotangentOrdinate,
                                             [](const Coefficients& c) { return TrigResult(c, ".Cot("); });
    return d;
}

void PlotCotangent(FunctionWindow& w) { PlotFunction(w, CotangentDescriptor()); }
