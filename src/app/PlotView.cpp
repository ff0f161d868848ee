#include "app/PlotView.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "kept/KeptCurves.h"
#include "own/OwnFunction.h"
#include "plot/PlotArea.h"
#include "plot/Readout.h"

namespace {

constexpr double kSmallestZoom = 0.25;
constexpr double kLargestZoom = 4.0;

// The range is scaled by the same power of two as the factor, never
// recomputed from it: an exact power of two keeps every edge exact, so
// zooming in and out again returns to the very same range.
void Zoom(FunctionWindow& w, double factor)
{
    ui::BusyPointer busy;
    w.zoomFactor *= factor;
    bool clamped = false;
    if (w.zoomFactor < kSmallestZoom) {
        w.zoomFactor = kSmallestZoom;
        clamped = true;
    } else if (w.zoomFactor > kLargestZoom) {
        w.zoomFactor = kLargestZoom;
        clamped = true;
    }
    if (!clamped) {
        ui::Surface& area = *w.plotArea.picPlot;
        area.SetScale(area.ScaleLeft() * factor, area.ScaleTop() * factor, area.ScaleWidth() * factor,
                      area.ScaleHeight() * factor);
    }
    // At a limit the picture is still redrawn, as after any zoom.
    DrawGrid(w.plotArea, w.zoomFactor);
    // With Clear Before Plot on the replot draws the grid again, and the
    // kept curves with it.
    if (w.panel.chkClear->Value() != 1)
        kept::DrawKeptCurves(w);
    ReplotCurrentTopic(w);
}

} // namespace

void ZoomIn(FunctionWindow& w)
{
    Zoom(w, 0.5);
}

void ZoomOut(FunctionWindow& w)
{
    Zoom(w, 2.0);
}

bool CanZoomIn(const FunctionWindow& w)
{
    return w.zoomFactor > kSmallestZoom;
}

bool CanZoomOut(const FunctionWindow& w)
{
    return w.zoomFactor < kLargestZoom;
}

bool TrigonometricFunctionOnShow(const FunctionWindow& w)
{
    // What the plot area shows: a help page or a submenu heading read in
    // between leaves the curve (and its scale legend) in place. An
    // exponential or logarithmic plot after a trigonometric one is no
    // trigonometric function, although the menu group is still theirs.
    const TopicEntry* topic = FindTopic(w.PlottedTopic());
    // A typed function's axis is an angle while it is read in degrees.
    if (topic && topic->key == std::string_view(own::kTopic))
        return own::Plotted().degrees;
    return topic && topic->angleAxis;
}

void OnPlotMouseMove(FunctionWindow& w, QPointF position)
{
    ShowPointerReadout(w.plotArea, w.Client()->ContentScale(), TrigonometricFunctionOnShow(w), position);
}
