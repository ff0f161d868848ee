#pragma once

#include <QString>

namespace speech {

// What a teacher says for an equation, a readout or a key point as the
// program prints it, built from its structure: "y = 5.Sin(x)" is "y equals
// 5 sine of x", "x²/49 + y²/25 = 1" is "x squared over 49 plus y squared
// over 25 equals 1", "Foci = (-4.9, 0.0), (4.9, 0.0)" is "foci at minus 4.9,
// 0 and 4.9, 0". Numbers are said as numbers ("0.70" is "0.7"). With
// xInDegrees the values of x are angles ("x = 90" is "x equals 90
// degrees"). A text that is no formula is read word by word, its signs said.
QString SpokenMaths(const QString& printed, bool xInDegrees = false);

} // namespace speech
