/*
 * Holds the fixed table of curve looks and works out which stretches of a line a dash pattern
 * draws.
 */
#include "kept/Styles.h"

#include <algorithm>

namespace kept {

const std::array<CurveStyle, model::kMostKept>& KeptStyles()
{
    // The Okabe-Ito set without its black, which does not show on navy, and
    // its blue, which barely does (3.1:1) and is the grid's own hue.
    static const std::array<CurveStyle, model::kMostKept> styles = {{
        {QColor(230, 159, 0), {7, 3}, "orange", "dashed"},
        {QColor(86, 180, 233), {2, 3}, "sky blue", "dotted"},
        {QColor(0, 158, 115), {9, 3, 2, 3}, "bluish green", "dash-dot"},
        {QColor(240, 228, 66), {14, 4}, "yellow", "long dashes"},
        {QColor(213, 94, 0), {9, 3, 2, 3, 2, 3}, "vermilion", "dash-dot-dot"},
        {QColor(204, 121, 167), {4, 2}, "reddish purple", "short dashes"},
    }};
    return styles;
}

std::vector<std::pair<double, double>> DrawnPieces(double length, const std::vector<double>& dashes)
{
    std::vector<std::pair<double, double>> pieces;
    double period = 0.0;
    for (const double d : dashes)
        period += std::max(0.0, d);
    // Such a pattern gives one solid piece; with a period of zero the loop below would not
    // advance.
    if (dashes.size() < 2 || !(period > 0.0)) {
        pieces.emplace_back(0.0, length);
        return pieces;
    }
    double at = 0.0;
    // Even parts are drawn and odd ones skipped: length 12 with {7, 3} gives {0, 7} and {10, 12},
    // the last piece cut at the line's end.
    for (std::size_t part = 0; at < length; part = (part + 1) % dashes.size()) {
        const double end = std::min(length, at + std::max(0.0, dashes[part]));
        if (part % 2 == 0 && end > at)
            pieces.emplace_back(at, end);
        at = end;
    }
    return pieces;
}

} // namespace kept
