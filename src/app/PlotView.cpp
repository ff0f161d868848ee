#include "app/PlotView.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "kept/KeptCurves.h"
#include "plot/PlotArea.h"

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
    // Told also where nothing is plotted (a help text on show).
    w.NoteChange();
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
