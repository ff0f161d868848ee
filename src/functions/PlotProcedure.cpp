/*
 * Runs the common plot procedure, which turns a function descriptor and the coefficient texts of
 * the panel into labels and a curve. PlotFunction names the topic, lets EnterTopic clear the other
 * topics' flags, runs SetUp while the topic's own flag is 0, then reads the coefficients and
 * passes them to DrawFunctionCurve. SetUp has to come before the reading because it writes those
 * texts, and it can set off a nested replot. The window holds the shared state: topic, flags, zoom
 * and the sample ends y1 and y2.
 */
#include "functions/PlotProcedure.h"

#include "functions/Catalogue.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "app/Topics.h"
#include "core/Numbers.h"
#include "kept/KeptCurves.h"
#include "own/OwnFunction.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "theory/TheoryBox.h"

#include <cmath>

QString Text(double v) { return QString::fromStdString(NumberText(v)); }

void EnterTopic(FunctionWindow& w)
{
    if (w.currentTopic != QLatin1String("Orbits") && w.currentTopic != QLatin1String("Orbits1"))
        w.titleTheory.sclTheory->setValue(0);
    // The topic being entered keeps its flag, so replotting it does not bring its defaults back; a
    // topic that was left is set up afresh on return.
    const int current = PlotTopicIndex(w.currentTopic);
    for (int i = 0; i < static_cast<int>(w.coeffsInitialised.size()); ++i)
        if (i != current)
            w.coeffsInitialised[i] = 0;
    if (w.currentTopic == QLatin1String(own::kTopic))
        own::ShowOwnFunctionBox(w, true);
    else
        own::LeaveOwnFunction(w);
}

Coefficients ReadCoefficients(const FunctionWindow& w, int count)
{
    // Entries from count upwards stay 0.
    Coefficients c{};
    for (int i = 0; i < count && i < FunctionWindow::kSlots; ++i)
        c[i] = ReadCoefficient(w.panel, i);
    return c;
}

namespace {

// The grid, and over it the kept curves that share the axes of the topic
// being plotted, under its curve.
void DrawGridAndKept(FunctionWindow& w)
{
    DrawGrid(w.plotArea, w.zoomFactor);
    kept::DrawKeptCurves(w);
}

void SetUp(FunctionWindow& w, const FunctionDescriptor& d)
{
    if (d.alwaysReset || w.panel.chkClear->Value() == 1)
        ResetCoefficientSlots(w);
    w.plotArea.lblFn->SetCaption(d.title);
    w.strip.lblEquationForm->SetCaption(d.generalForm);
    w.plotArea.lblScale->SetCaption(d.xLegend + QChar(13) + d.yLegend);
    for (std::size_t i = 0; i < d.names.size(); ++i)
        PrintCoefficientName(w.panel, static_cast<int>(i), d.names[i], d.clearNameBoxes);
    DrawGridAndKept(w);
    PrintTheoryText(w.titleTheory, d.theoryKey);
    // Each assignment runs the slot's change handling at once; with Plot On
    // Change on and nothing suppressing it, that replots from in here.
    for (std::size_t i = 0; i < d.defaults.size(); ++i)
        w.panel.sclCoeff[i]->setValue(d.defaults[i]);
    // PlotFunction takes its coefficients from these texts: a scroll value of 50 at scale 0.1 is
    // read as 5.
    for (std::size_t i = 0; i < d.defaults.size(); ++i)
        SetCoefficientText(w.panel, static_cast<int>(i), d.defaultTextScale[i] * w.panel.sclCoeff[i]->value());
}

void DrawSampledCurve(FunctionWindow& w, const FunctionDescriptor& d, const Coefficients& c)
{
    if (d.computes && !d.computes(c))
        return;
    const double z = w.zoomFactor;
    // At zoom 1, i runs from -180 to 180 and x from -18 to 18; zoom 2 doubles the range at the
    // same step of 0.1.
    const int last = static_cast<int>(std::lround(180.0 * z));
    const int first = d.samplesFromOne ? 1 : -last;
    const double limit = 120.0 * z;
    // A rejected sample leaves end untouched, which works because y1 and y2 live in the window and
    // outlast each pass. Unguarded, an infinite or NaN value is stored and fails the strict range
    // tests below.
    auto sample = [&](double x, double& end) {
        const double v = d.ordinate(c, x);
        if (!d.guarded || std::isfinite(v))
            end = v;
    };
    for (int i = first; i <= last; ++i) {
        const double x = 0.1 * i;
        sample(x, w.y1);
        sample(x + 0.1, w.y2);
        const bool leftInside = -limit < w.y1 && w.y1 < limit;
        const bool rightInside = -limit < w.y2 && w.y2 < limit;
        if (leftInside || (d.rangeTest == RangeTest::EitherEnd && rightInside))
            w.plotArea.picPlot->DrawLine(QPointF(i, w.y1), QPointF(i + 1, w.y2), d.colour);
    }
}

} // namespace

void PlotFunction(FunctionWindow& w, const FunctionDescriptor& d)
{
    ui::BusyPointer busy;
    w.currentTopic = QString::fromLatin1(d.topic);
    if (d.group)
        w.currentGroup = QString::fromLatin1(d.group);
    // EnterTopic reads currentTopic, so the topic must be assigned first.
    EnterTopic(w);
    if (w.CoeffsInitialised(w.currentTopic) == 0)
        SetUp(w, d);
    ShowCoefficientSlots(w.panel, d.visibleSlots);
    const Coefficients c = ReadCoefficients(w, d.visibleSlots);
    // The flag is read now, not before the set-up: a replot nested in the
    // set-up has already set it.
    if (w.panel.chkClear->Value() == 1 && w.CoeffsInitialised(QString::fromLatin1(d.topic)) == 1)
        DrawGridAndKept(w);
    w.strip.lblFnResult->SetCaption(d.resultText(c));
    DrawFunctionCurve(w, d, c);
    w.CoeffsInitialised(QString::fromLatin1(d.topic)) = 1;
    w.replotSuppressed = 0;
    kept::CurvePlotted(w);
}

void DrawFunctionCurve(FunctionWindow& w, const FunctionDescriptor& d, const Coefficients& c)
{
    if (d.draw && (!d.drawsInstead || d.drawsInstead(c)))
        d.draw(w, c);
    else
        DrawSampledCurve(w, d, c);
}
