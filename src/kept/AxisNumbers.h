#pragma once

#include "ui/DisplayList.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

namespace kept {

// One number along an axis: where it is written, in the plot area's design
// pixels, and what.
struct AxisNumber {
    QRectF place;
    QString text;
};

QFont AxisNumberFont();

// The values of the grid lines along the axes of a plot area of the given
// design size under its scale (ten plot units to a division, y growing
// downwards), in the readout's units: one unit a division, or twenty
// degrees. Measured in the font as it is shown at the display factor and
// thinned (every 2nd, 5th, 10th... division, or every 3rd, 9th... in
// degrees) so that no two come near each other; none at the origin.
std::vector<AxisNumber> AxisNumbers(const ui::DisplayList::Scale& scale, QSize design, double zoom, bool degrees,
                                    double factor);

// The room kept between two numbers, in design pixels.
inline constexpr double kAxisNumberGap = 3.0;

} // namespace kept
