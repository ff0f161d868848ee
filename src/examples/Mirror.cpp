// Parabolic Mirror: the mirror y = a.x² - 7 with its body, fifteen incoming
// light rays, their reflections to the focus and the focal length dimensioned.
#include "examples/Examples.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "core/Numbers.h"
#include "examples/ExampleSupport.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "theory/TheoryBox.h"

#include <cmath>

namespace {

const QLatin1String kTopic("Mirror");
// The mirror's fixed coefficients: no linear term, vertex 7 units down.
constexpr double kB = 0.0;
constexpr double kC = -7.0;
// Scroll bar 0 moves a by this much per step.
constexpr double kStep = 0.0002;

double FocalLength(double a)
{
    return 1.0 / (4.0 * a);
}
// Without a focal length (a = 0, or an a so small that 1/4a overflows)
// there is no focus: no value, no reflected rays, no dimension.
bool HasFocus(double a)
{
    return a != 0.0 && std::isfinite(FocalLength(a));
}

void SetUp(FunctionWindow& w)
{
    ResetCoefficientSlots(w);
    examples::HideAxisLabels(w);
    const model::PictureTexts texts = MirrorTexts({});
    w.plotArea.lblFn->SetCaption(texts.title);
    w.plotArea.lblScale->SetCaption(QString());
    w.strip.lblEquationForm->SetCaption(texts.generalForm);
    PrintCoefficientName(w.panel, 0, QStringLiteral("a ="), false);
    PrintTheoryText(w.titleTheory, kTopic);
    w.panel.sclCoeff[0]->setValue(80);
    SetCoefficientText(w.panel, 0, kStep * w.panel.sclCoeff[0]->value());
}

// The surface's ordinate at u units, in plot units.
double Surface(double a, double u) { return -10.0 * (a * u * u + kB * u + kC); }

void DrawMirror(FunctionWindow& w, double a)
{
    ui::Surface& area = *w.plotArea.picPlot;
    const double z = w.zoomFactor;
    const double limit = 120.0 * z;
    // The surface is sampled over the mirror's fixed width whatever the zoom.
    const int samples = static_cast<int>(std::lround(300.0 / z));
    for (int m = 0; m <= samples; ++m) {
        const double i = -150.0 + m * z;
        const double x = 0.1 * i;
        const double from = Surface(a, x);
        const double to = Surface(a, x + 0.1 * z);
        if (-limit < from && from < limit)
            area.DrawLine(QPointF(i, from), QPointF(i + z, to), plot::kCyan);
    }
    area.DrawLine(QPointF(-150.0, 90.0), QPointF(150.0, 90.0), plot::kCyan);
    // The body: vertical lines 2.5 plot units apart between back and surface.
    for (int k = 0; k <= 120; ++k) {
        const double u = -15.0 + 0.25 * k;
        area.DrawLine(QPointF(10.0 * u, 90.0), QPointF(10.0 * u, Surface(a, u)), plot::kCyan);
    }
}

// The rays come down from the top of the visible area; with a focus they are
// reflected to it.
void DrawRays(FunctionWindow& w, double a, const double* focus)
{
    ui::Surface& area = *w.plotArea.picPlot;
    const double top = -120.0 * w.zoomFactor;
    for (int u = -14; u <= 14; u += 2) {
        const QPointF hit(10.0 * u, Surface(a, u));
        area.DrawLine(QPointF(hit.x(), top), hit, plot::kYellow);
        if (focus)
            area.DrawLine(hit, QPointF(0.0, *focus), plot::kYellow);
    }
}

// The focal length dimensioned at the right, from the focus height F to the
// vertex height, with a gap around the middle for the label.
void DrawDimension(FunctionWindow& w, double F)
{
    ui::Surface& area = *w.plotArea.picPlot;
    const double V = -10.0 * kC;
    const double M = (F + V) / 2.0;
    area.DrawLine(QPointF(10.0, F), QPointF(168.0, F), plot::kRed);
    area.DrawLine(QPointF(0.0, V), QPointF(168.0, V), plot::kRed);
    area.DrawLine(QPointF(164.0, F), QPointF(164.0, M - 10.0), plot::kRed);
    area.DrawLine(QPointF(164.0, M + 10.0), QPointF(164.0, V), plot::kRed);
    area.SetForeColor(plot::kYellow);
    area.SetPrintPosition(162.0, M - 10.0);
    area.PrintRun(QStringLiteral("f"));
}

} // namespace

void PlotMirror(FunctionWindow& w)
{
    ui::BusyPointer busy;
    examples::SwitchClearBeforePlotOn(w);
    w.currentTopic = kTopic;
    w.currentGroup = QStringLiteral("Examples");
    EnterTopic(w);
    if (w.CoeffsInitialised(kTopic) == 0)
        SetUp(w);
    // a cannot be scrolled below 0; the next slot reset lowers the minimum
    // again.
    w.panel.sclCoeff[0]->setMinimum(0);
    w.panel.sclCoeff[0]->show();
    const double a = ReadCoefficient(w.panel, 0);
    const double f = FocalLength(a);
    const bool hasFocus = HasFocus(a);
    w.strip.lblFnResult->SetCaption(MirrorTexts({a}).result);
    w.plotArea.picPlot->Clear();
    examples::HideAxisLabels(w);

    DrawMirror(w, a);
    const double F = -10.0 * (kC + f);
    DrawRays(w, a, hasFocus ? &F : nullptr);
    if (hasFocus)
        DrawDimension(w, F);

    w.plotArea.picPlot->SetForeColor(plot::kWhite);
    w.CoeffsInitialised(kTopic) = 1;
    w.replotSuppressed = 0;
}

model::PictureTexts MirrorTexts(const ExampleValues& values)
{
    const double a = values[0];
    const QString result = HasFocus(a) ? QStringLiteral("f = ") + QString::fromStdString(Format(FocalLength(a), "0.0"))
                                       : QStringLiteral("f =");
    return {QStringLiteral("Parabolic Mirror"), QStringLiteral("Focal Length, f = 1/4a"), result, {}};
}
