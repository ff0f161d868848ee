#pragma once

#include "expr/Expression.h"

namespace expr {

// Trees made from trees. Each result is simplified just enough to be read
// and to stay small: numbers folded, 0 and 1 dropped where they change
// nothing, signs gathered; nothing that changes the value where the original
// is defined.

// The derivative with respect to x, by the rules of differentiation.
Tree Derivative(const Tree& f);

// The tree with each parameter replaced by its value: what the result row
// shows.
Tree WithValues(const Tree& f, const Params& p);

// The tree read with x and angles in degrees: the trigonometric functions
// take degrees, the inverse ones give degrees.
Tree InDegrees(const Tree& f);

// The simplified copy, without change of meaning.
Tree Simplified(const Tree& f);

} // namespace expr
