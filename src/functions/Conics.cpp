/*
 * Holds what the conics share: a descriptor with the common fields filled in, the printing of
 * derived values, and square roots that survive overflow. A conic starts from ConicDescriptor and
 * adds its own result, derived and draw functions; its draw function then ends in
 * PrintConicReadout.
 */
#include "functions/Conics.h"

#include "app/FunctionWindow.h"
#include "core/Numbers.h"
#include "plot/PlotArea.h"

#include <cmath>
#include <utility>

FunctionDescriptor ConicDescriptor(const char* topic, const QString& generalForm, std::vector<QString> names,
                                   std::vector<int> defaults)
{
    FunctionDescriptor d;
    d.topic = topic;
    d.title = QStringLiteral("Conic - ") + QLatin1String(topic);
    d.generalForm = generalForm;
    d.xLegend = QStringLiteral("X:  1 unit/division");
    d.yLegend = QStringLiteral("Y:  1 unit/division");
    d.names = std::move(names);
    d.alwaysReset = true;
    // The size of defaults is read here and on the next line, so both must stay ahead of the move
    // that empties it.
    d.defaultTextScale.assign(defaults.size(), 0.1);
    d.visibleSlots = static_cast<int>(defaults.size());
    d.defaults = std::move(defaults);
    d.theoryKey = QLatin1String(topic);
    return d;
}

void PrintConicReadout(FunctionWindow& w, const FunctionDescriptor& d, const Coefficients& k)
{
    // ConicDescriptor leaves derivedText unset, so the conic must have assigned it before this
    // call.
    const QStringList lines = d.derivedText(k);
    ui::Surface& strip = *w.titleTheory.picTitle;
    strip.Clear();
    strip.SetForeColor(plot::kRed);
    strip.SetFontSize(9.75);
    for (int i = 0; i < lines.size() && i < 2; ++i) {
        strip.SetPrintPosition(0, 16 * i);
        strip.PrintRun(lines[i]);
    }
}

QString Formatted(double v, const char* pattern) { return QString::fromStdString(Format(v, pattern)); }

double RootOfDifferenceOfSquares(double p, double q)
{
    const double root = std::sqrt(std::abs(p * p - q * q));
    if (std::isfinite(root))
        return root;
    // |p^2 - q^2| = (|p| - |q|)(|p| + |q|); halving the sum keeps it finite.
    const double ap = std::abs(p);
    const double aq = std::abs(q);
    if (ap == aq)
        return 0.0;
    // Roots are taken before multiplying, so no product overflows: for 1e200 and 0 the square is
    // infinite, yet this gives 1e200.
    return std::sqrt(std::abs(ap - aq)) * std::sqrt(0.5 * ap + 0.5 * aq) * std::sqrt(2.0);
}

double RootOfSumOfSquares(double p, double q)
{
    // The fallback serves values whose squares overflow, such as 1e200.
    const double root = std::sqrt(p * p + q * q);
    return std::isfinite(root) ? root : std::hypot(p, q);
}
