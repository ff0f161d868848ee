#include "plot/Readout.h"

#include "core/Numbers.h"
#include "parts/WindowParts.h"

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

// Plot y grows downwards; ten plot units are one division, which for the
// trigonometric functions is 20 degrees.
QString ReadoutAbscissa(bool angleAxis, double plotX)
{
    return angleAxis ? Formatted(plotX * 2.0, "0") : Formatted(plotX / 10.0, "0.0");
}

QString ReadoutOrdinate(double plotY)
{
    return Formatted(-plotY / 10.0, "0.0");
}

QString PointReadout(bool angleAxis, double plotX, double plotY)
{
    return QStringLiteral("(x = ") + ReadoutAbscissa(angleAxis, plotX) + QStringLiteral(", y = ") +
           ReadoutOrdinate(plotY) + QStringLiteral(")");
}

QString CoordinateReadout(bool angleAxis, QPointF position)
{
    // The pointer position arrives in single precision.
    return PointReadout(angleAxis, static_cast<float>(position.x()), static_cast<float>(position.y()));
}

void ShowPointerReadout(parts::PlotAreaPart& area, double contentScale, bool angleAxis, QPointF position)
{
    area.lblCoord->SetCaption(CoordinateReadout(angleAxis, position));
    // In design pixels, whatever size the window is shown at.
    const int plotWidth = static_cast<int>(std::lround(area.picPlot->width() / contentScale));
    area.lblCoord->KeepLeftOf(kReadoutLeft, plotWidth - kReadoutRightMargin);
}
