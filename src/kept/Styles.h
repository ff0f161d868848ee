#pragma once

#include "model/Session.h"

#include <QColor>

#include <array>
#include <vector>

namespace kept {

// How a kept curve is drawn: a colour of the colour-blind-safe set and a
// dash pattern of its own, so that colour is never the only cue.
struct CurveStyle {
    QColor colour;
    // Design pixels drawn and left out in turn.
    std::vector<double> dashes;
    // How a screen reader names it ("orange, dashed").
    const char* colourName;
    const char* lineName;
};

// The one table of the kept curves' looks: the first curve kept takes the
// first style. Every colour stands out from the plot area's navy by at
// least 3:1.
const std::array<CurveStyle, model::kMostKept>& KeptStyles();

// The pieces of a dashed line of the given length that are drawn, as
// {from, to} distances along it, starting at the pattern's beginning.
std::vector<std::pair<double, double>> DrawnPieces(double length, const std::vector<double>& dashes);

} // namespace kept
