/*
 * Works out which grid lines get a number and where each is written, in design pixels, without
 * painting anything. For each axis it builds the numbers of every division inside the axis ends,
 * then retries with wider steps until neighbours no longer crowd each other. The x axis is settled
 * first, and a y axis number that would come near one of its numbers is dropped.
 */
#include "kept/AxisNumbers.h"

#include "ui/Fonts.h"

#include <QFontMetricsF>

#include <cmath>

namespace kept {

namespace {

// The white axes end this far out, in plot units at zoom 1; numbers at their
// ends or beyond would meet the axis-end labels ("+Y", "-X"...).
constexpr double kAxisHalfWidth = 160.0;
constexpr double kAxisHalfHeight = 100.0;

// The gap is added on all four sides of one box. Boxes exactly the gap apart only touch, which
// intersects does not count, so they pass.
bool Near(const QRectF& a, const QRectF& b)
{
    const double g = kAxisNumberGap;
    return a.adjusted(-g, -g, g, g).intersects(b);
}

// Comparing neighbours is enough, because the numbers come in order along one axis.
bool AnyNear(const std::vector<AxisNumber>& numbers)
{
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (Near(numbers[i - 1].place, numbers[i].place))
            return true;
    return false;
}

} // namespace

QFont AxisNumberFont() { return ui::MakeFont(ui::Face::Arial, 7.5); }

std::vector<AxisNumber> AxisNumbers(const ui::DisplayList::Scale& scale, QSize design, double zoom, bool degrees,
                                    double factor)
{
    std::vector<AxisNumber> placed;
    // Written as negated comparisons so that a NaN factor or zoom is turned away too.
    if (scale.width == 0.0 || scale.height == 0.0 || design.isEmpty() || !(factor > 0.0) || !(zoom > 0.0))
        return placed;
    QFont shown = AxisNumberFont();
    shown.setPixelSize(std::max(1, static_cast<int>(std::lround(shown.pixelSize() * factor))));
    const QFontMetricsF metrics(shown);
    const double height = metrics.height() / factor;
    auto width = [&](const QString& text) { return metrics.horizontalAdvance(text) / factor; };
    const QPointF origin = ui::DesignPixelOf(scale, design, QPointF(0.0, 0.0));
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(design)).adjusted(1, 1, -1, -1);

    // The last division strictly short of the axis end: at zoom 1, 160 / 10 is 16, so 15. The 1e-9
    // keeps rounding noise just above 16 from letting 16 in.
    const int lastColumn = static_cast<int>(std::ceil(kAxisHalfWidth * zoom / 10.0 - 1e-9)) - 1;
    const int lastRow = static_cast<int>(std::ceil(kAxisHalfHeight * zoom / 10.0 - 1e-9)) - 1;
    auto along = [&](bool across, int step) {
        std::vector<AxisNumber> numbers;
        const int last = across ? lastColumn : lastRow;
        // Starts at a multiple of the step so that the numbers lie evenly about the origin: with
        // last 15 and step 2, from -14 to 14.
        for (int k = -(last / step) * step; k <= last; k += step) {
            if (k == 0)
                continue;
            QString text;
            QRectF place;
            if (across) {
                text = degrees ? QString::number(20 * k) + QChar(0x00B0) : QString::number(k);
                const double x = ui::DesignPixelOf(scale, design, QPointF(10.0 * k, 0.0)).x();
                const double w = width(text);
                place = QRectF(x - w / 2.0, origin.y() + 3.0, w, height);
            } else {
                // Up the screen is up the axis: plot y grows downwards.
                text = QString::number(k);
                const double y = ui::DesignPixelOf(scale, design, QPointF(0.0, -10.0 * k)).y();
                const double w = width(text);
                place = QRectF(origin.x() - 3.0 - w, y - height / 2.0, w, height);
            }
            if (inside.contains(place))
                numbers.push_back({place, text});
        }
        return numbers;
    };
    static const int unitSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500};
    // In divisions of twenty degrees: 3 is every 60, 9 every 180 and 18 every 360.
    static const int degreeSteps[] = {1, 3, 9, 18, 36, 90, 180, 450};
    auto thinned = [&](bool across) {
        const bool inDegrees = across && degrees;
        const int* steps = inDegrees ? degreeSteps : unitSteps;
        const int count = inDegrees ? std::size(degreeSteps) : std::size(unitSteps);
        for (int i = 0; i < count; ++i) {
            std::vector<AxisNumber> numbers = along(across, steps[i]);
            if (!AnyNear(numbers))
                return numbers;
        }
        return std::vector<AxisNumber>{};
    };
    placed = thinned(true);
    // Fixed before the loop appends: y axis numbers are compared only with those of the x axis,
    // having been thinned among themselves already.
    const std::size_t acrossCount = placed.size();
    for (const AxisNumber& number : thinned(false)) {
        bool clear = true;
        for (std::size_t i = 0; i < acrossCount && clear; ++i)
            clear = !Near(placed[i].place, number.place);
        if (clear)
            placed.push_back(number);
    }
    return placed;
}

} // namespace kept
