/*
 * Plots a polynomial of up to the fourth degree through the common procedure PlotFunction. The
 * descriptor, built once on first use, supplies the five slots, the label text and the ordinate
 * that is swept. Coefficients stand in ascending order, so index k belongs to the k-th power of x
 * in both the label and the curve.
 */
#include "functions/Catalogue.h"
#include "functions/PlotProcedure.h"

#include <cmath>

namespace {

double PolynomialOrdinate(const Coefficients& a, double x)
{
    return -10.0 * (a[0] + a[1] * x + a[2] * x * x + a[3] * x * x * x + a[4] * x * x * x * x);
}

// Terms are written by magnitude after their own sign text; a zero term is
// left out together with its sign, and the first term shown takes no plus.
QString PolynomialResult(const Coefficients& a)
{
    QString result = QStringLiteral("y = ");
    // Tells later terms whether they need a plus, and the end of the function whether any term was
    // written. Coefficients 0, 3, 0, -2, 0 give "y = 3x - 2x^3".
    bool earlierNonZero = false;
    for (int k = 0; k < 5; ++k) {
        QString sign;
        if (k == 0)
            sign = a[0] < 0.0 ? QStringLiteral(" -") : QString();
        else if (a[k] < 0.0)
            sign = QStringLiteral(" - ");
        else if (earlierNonZero)
            sign = QStringLiteral(" + ");
        if (a[k] != 0.0) {
            result += sign + Text(std::abs(a[k]));
            if (k >= 1)
                result += QLatin1Char('x');
            if (k >= 2)
                result += QLatin1Char('^') + QString::number(k);
            earlierNonZero = true;
        }
    }
    // With all five coefficients 0 the label becomes "y = 0".
    if (!earlierNonZero)
        result += QLatin1Char('0');
    return result;
}

} // namespace

const FunctionDescriptor& PolynomialDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor p;
        p.topic = "Polynomial";
        p.group = "Polynomial";
        p.title = QStringLiteral("Polynomial");
        p.generalForm = QStringLiteral("y = a0 + a1.x^1 + a2.x^2 + a3.x^3 + a4.x^4");
        p.xLegend = QStringLiteral("X:  1 unit/division");
        p.yLegend = QStringLiteral("Y:  1 unit/division");
        p.names = {QStringLiteral("a0 ="), QStringLiteral("a1 ="), QStringLiteral("a2 ="), QStringLiteral("a3 ="),
                   QStringLiteral("a4 =")};
        // The slot reset, always done here, has already emptied the name boxes.
        p.clearNameBoxes = false;
        p.alwaysReset = true;
        // Scaled by 0.1 below, these start the curve at 1, 5, 1, -0.5 and -0.1.
        p.defaults = {10, 50, 10, -5, -1};
        p.defaultTextScale = {0.1, 0.1, 0.1, 0.1, 0.1};
        p.visibleSlots = 5;
        p.theoryKey = QStringLiteral("Polynomial");
        p.resultText = PolynomialResult;
        p.ordinate = PolynomialOrdinate;
        return p;
    }();
    return d;
}

void PlotPolynomial(FunctionWindow& w) { PlotFunction(w, PolynomialDescriptor()); }
