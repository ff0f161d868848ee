// Hyperbolae: the family x²/a - y²/B = 1 with a fixed and B stepped, in two
// runs: B from 0 to b/10 in tenths, then from 0 to b in whole steps.
#include "examples/Examples.h"

#include "app/FunctionWindow.h"
#include "examples/ExampleSupport.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "theory/TheoryBox.h"

#include <algorithm>
#include <cmath>

namespace {

const QLatin1String kTopic("Hyperbola1");

// Every member is drawn up to this many per run. A typed b can ask for far
// more; beyond this the members are taken in steps that grow by a twentieth
// each, always ending on the last one. Out there neighbouring members differ
// by less than a pixel near the vertices and nowhere else show at all, so
// the picture stays the same while the program stays responsive.
constexpr double kEveryMember = 1000.0;
constexpr double kMemberGrowth = 1.05;

void SetUp(FunctionWindow& w)
{
    using examples::kSquared;
    ResetCoefficientSlots(w);
    w.lblFn->SetCaption(QStringLiteral("Conic - Hyperbola1"));
    w.lblEquationForm->SetCaption(QStringLiteral("x") + kSquared + QStringLiteral("/a - y") + kSquared +
                                  QStringLiteral("/b = 1"));
    w.lblScale->SetCaption(QStringLiteral("X:  1 unit/division") + QChar(13) + QStringLiteral("Y:  1 unit/division"));
    PrintCoefficientName(w, 0, QStringLiteral("a ="), false);
    PrintCoefficientName(w, 1, QStringLiteral("b ="), false);
    DrawGrid(w);
    PrintTheoryText(w, kTopic);
    w.sclCoeff[0]->setValue(30);
    w.sclCoeff[1]->setValue(120);
    for (int i = 0; i < 2; ++i)
        SetCoefficientText(w, i, 0.1 * w.sclCoeff[i]->value());
}

// The ordinate of the upper half of x²/a - y²/B = 1 at x (units), in plot
// units; 0 where the curve does not exist.
double Ordinate(double a, double B, double x) { return -10.0 * std::sqrt(B) * examples::RootOrZero(x * x / a - 1.0); }

void DrawMember(FunctionWindow& w, double a, double B)
{
    const double z = w.zoomFactor;
    const double limit = 120.0 * z;
    const double vertex = 10.0 * std::sqrt(std::abs(a));
    if (!(a > 0.0 && B > 0.0))
        return;
    for (int m = 0; m <= 360; ++m) {
        const double i = -180.0 * z + m * z;
        // The sample one plot unit inside each vertex passes, so that each
        // branch ends on the x axis.
        if (!(i <= -vertex + 1.0 || i > vertex - 1.0))
            continue;
        const double x = 0.1 * i;
        const double from = Ordinate(a, B, x);
        const double to = Ordinate(a, B, x + 0.1 * z);
        if (-limit < from && from < limit) {
            w.picPlot->DrawLine(QPointF(i, from), QPointF(i + z, to), plot::kCyan);
            w.picPlot->DrawLine(QPointF(i, -from), QPointF(i + z, -to), plot::kCyan);
        }
    }
}

// One run: the members k = 0, 1, ... up to the whole part of b, B = unit * k.
void DrawRun(FunctionWindow& w, double a, double b, double unit)
{
    const double last = std::floor(b);
    for (double k = 0.0; k <= last;) {
        DrawMember(w, a, unit * k);
        if (k == last)
            break;
        const double next = k < kEveryMember ? k + 1.0 : std::max(k + 1.0, std::floor(k * kMemberGrowth));
        k = std::min(next, last);
    }
}

} // namespace

void PlotHyperbolae(FunctionWindow& w)
{
    using examples::kSquared;
    ui::BusyPointer busy;
    w.picPlot->Clear();
    w.currentTopic = kTopic;
    w.currentGroup = QStringLiteral("Examples");
    EnterTopic(w);
    if (w.CoeffsInitialised(kTopic) == 0)
        SetUp(w);
    ShowCoefficientSlots(w, 2);
    const double a = ReadCoefficient(w, 0);
    const double b = ReadCoefficient(w, 1);
    if (w.chkClear->Value() == 1 && w.CoeffsInitialised(kTopic) == 1) {
        w.picPlot->Clear();
        DrawGrid(w);
    }
    // The coefficients are written as they stand, not squared.
    w.lblFnResult->SetCaption(QStringLiteral("x") + kSquared + QStringLiteral("/") + Text(a) + QStringLiteral(" - y") +
                              kSquared + QStringLiteral("/") + Text(b) + QStringLiteral(" = 1"));
    DrawRun(w, a, b, 0.1);
    DrawRun(w, a, b, 1.0);
    w.CoeffsInitialised(kTopic) = 1;
    w.replotSuppressed = 0;
}
