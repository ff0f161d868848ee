#include "functions/Catalogue.h"
#include "functions/PlotProcedure.h"

#include <cmath>

namespace {

// a * e^(b.x). With a = 0 the curve is the x axis whatever b is; the product
// is not formed then, because e^(b.x) may lie beyond the double range and
// 0 times infinity would leave a gap in that axis line.
double ExponentialOrdinate(const Coefficients& c, double x)
{
    if (c[0] == 0.0)
        return 0.0;
    return -10.0 * c[0] * std::exp(c[1] * x);
}

bool LogarithmDefined(const Coefficients& c) { return c[1] > 0.0; }

// a * ln(b.x), only ever called with b > 0 and x > 0. The logarithm is taken
// as ln b + ln x so that a typed b near either end of the double range does
// not turn b.x into infinity or zero on the way: the sum is finite for every
// positive b.
double LogarithmOrdinate(const Coefficients& c, double x)
{
    if (c[0] == 0.0)
        return 0.0;
    return -10.0 * c[0] * (std::log(c[1]) + std::log(x));
}

QString ExponentialResult(const Coefficients& c)
{
    return QStringLiteral("y = ") + Text(c[0]) + QStringLiteral(".Exp(") + Text(c[1]) + QStringLiteral(".x)");
}

QString LogarithmResult(const Coefficients& c)
{
    return QStringLiteral("y = ") + Text(c[0]) + QStringLiteral(".Log(") + Text(c[1]) + QStringLiteral(".x)");
}

FunctionDescriptor ExpLog(const char* topic, const char* generalForm)
{
    FunctionDescriptor d;
    d.topic = topic;
    d.title = QLatin1String(topic);
    d.generalForm = QLatin1String(generalForm);
    d.xLegend = QStringLiteral("X: 1 unit/division");
    d.yLegend = QStringLiteral("Y: 1 unit/division");
    d.names = {QStringLiteral("a ="), QStringLiteral("b =")};
    d.clearNameBoxes = true;
    d.alwaysReset = false;
    d.defaults = {10, 10};
    d.defaultTextScale = {0.1, 0.1};
    d.visibleSlots = 2;
    d.theoryKey = QLatin1String(topic);
    return d;
}

} // namespace

const FunctionDescriptor& ExponentialDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor exponential = ExpLog("Exponential", "y = a.Exp(b.x)");
        exponential.resultText = ExponentialResult;
        exponential.ordinate = ExponentialOrdinate;
        return exponential;
    }();
    return d;
}

void PlotExponential(FunctionWindow& w) { PlotFunction(w, ExponentialDescriptor()); }

const FunctionDescriptor& LogarithmicDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor logarithm = ExpLog("Logarithmic", "y = a.Log(b.x)");
        logarithm.resultText = LogarithmResult;
        logarithm.ordinate = LogarithmOrdinate;
        logarithm.computes = LogarithmDefined;
        // ln x has no value at x <= 0: the sweep starts one step right of the axis.
        logarithm.samplesFromOne = true;
        return logarithm;
    }();
    return d;
}

void PlotLogarithmic(FunctionWindow& w) { PlotFunction(w, LogarithmicDescriptor()); }
