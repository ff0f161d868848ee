#include "plot/Readout.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "own/OwnFunction.h"
#include "core/Numbers.h"

#include <cmath>

namespace {

// The readout starts here, in the plot area's pixels, where its text fits;
// a wider text ends this far inside the area's right edge instead.
constexpr int kReadoutLeft = 306;
constexpr int kReadoutRightMargin = 2;

QString Formatted(double v, const char* pattern)
{
    return QString::fromStdString(Format(v, pattern));
}

} // namespace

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

// Plot y grows downwards; ten plot units are one division, which for the
// trigonometric functions is 20 degrees.
QString ReadoutAbscissa(const FunctionWindow& w, double plotX)
{
    return TrigonometricFunctionOnShow(w) ? Formatted(plotX * 2.0, "0") : Formatted(plotX / 10.0, "0.0");
}

QString ReadoutOrdinate(double plotY)
{
    return Formatted(-plotY / 10.0, "0.0");
}

QString PointReadout(const FunctionWindow& w, double plotX, double plotY)
{
    return QStringLiteral("(x = ") + ReadoutAbscissa(w, plotX) + QStringLiteral(", y = ") + ReadoutOrdinate(plotY) +
           QStringLiteral(")");
}

QString CoordinateReadout(const FunctionWindow& w, QPointF position)
{
    // The pointer position arrives in single precision.
    return PointReadout(w, static_cast<float>(position.x()), static_cast<float>(position.y()));
}

void OnPlotMouseMove(FunctionWindow& w, QPointF position)
{
    w.plotArea.lblCoord->SetCaption(CoordinateReadout(w, position));
    // In design pixels, whatever size the window is shown at.
    const int plotWidth = static_cast<int>(std::lround(w.plotArea.picPlot->width() / w.Client()->ContentScale()));
    w.plotArea.lblCoord->KeepLeftOf(kReadoutLeft, plotWidth - kReadoutRightMargin);
}
