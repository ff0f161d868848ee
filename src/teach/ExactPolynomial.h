#pragma once

#include <optional>
#include <vector>

namespace teach {

// A point of a polynomial's curve where something happens: a real root (of
// any multiplicity), a turn (where the slope changes sign) and an inflection
// (where the curvature changes sign), whichever of them hold there.
struct PolynomialStop {
    double x = 0.0;
    bool root = false;
    int turn = 0; // +1 a minimum, -1 a maximum, 0 neither
    bool inflection = false;
};

// The stops of the polynomial sum p[k] x^k in [lo, hi], in order, each once.
// Each coefficient is taken as the decimal it was typed as (the shortest one
// that reads back as it: 0.1 is one tenth, not its nearest binary fraction),
// and the roots and their multiplicities are found exactly, in integers, so
// that a repeated root is one point whatever rounding would have made of it.
// Nothing when the decimals span so many digits that exact work would no
// longer be quick (the caller then falls back on floating point); nothing
// too for a constant polynomial.
std::optional<std::vector<PolynomialStop>> ExactPolynomialStops(const std::vector<double>& p, double lo, double hi);

} // namespace teach
