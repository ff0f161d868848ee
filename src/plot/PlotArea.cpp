/*
 * Draws the plot area's grid, axes and focus markers in plot units. The zoom factor z scales the
 * range covered and not the spacing, so a larger z means more lines. Line colour and theme role
 * both follow OnFifty and have to change together.
 */
#include "plot/PlotArea.h"

#include "parts/WindowParts.h"

#include <cmath>

namespace {

bool OnFifty(double v) { return std::fmod(v, 50.0) == 0.0; }

// The grid's blue is also a curve's: the role tells a theme which it is.
const QColor kGridBlue = theme::Classic().colours.grid;

std::uint8_t GridRole(double v)
{
    return theme::Code(OnFifty(v) ? theme::Role::GridFifth : theme::Role::Grid);
}

} // namespace

void DrawGrid(parts::PlotAreaPart& part, double z)
{
    using namespace plot;
    ui::Surface& area = *part.picPlot;
    area.Clear();
    for (ui::Label* label : {part.lblPlusY, part.lblMinusX, part.lblPlusX, part.lblMinusY})
        label->show();
    // Counting in whole steps keeps every abscissa an exact multiple of 10.
    const int columns = static_cast<int>(std::lround(40.0 * z));
    // At z = 1 columns is 40, so x runs from -200 to 200, past kHalfWidth; at z = 0.25 it runs
    // from -50 to 50.
    for (int k = -columns / 2; k <= columns / 2; ++k) {
        const double x = 10.0 * k;
        area.DrawLine(QPointF(x, -kHalfHeight * z), QPointF(x, kHalfHeight * z), OnFifty(x) ? kGrey : kGridBlue,
                      GridRole(x));
    }
    const int rows = static_cast<int>(std::lround(24.0 * z));
    for (int k = -rows / 2; k <= rows / 2; ++k) {
        const double y = 10.0 * k;
        area.DrawLine(QPointF(-kHalfWidth * z, y), QPointF(kHalfWidth * z, y), OnFifty(y) ? kGrey : kGridBlue,
                      GridRole(y));
    }
    // The axes come last, to lie over the grid lines through zero.
    area.DrawLine(QPointF(-160.0 * z, 0), QPointF(160.0 * z, 0), kWhite);
    area.DrawLine(QPointF(0, -100.0 * z), QPointF(0, 100.0 * z), kWhite);
}

void DrawFocusMarker(parts::PlotAreaPart& area, QPointF at, const QColor& colour)
{
    area.picPlot->DrawCircle(at, 1.0, colour);
    area.picPlot->DrawCircle(at, 2.0, colour);
}
