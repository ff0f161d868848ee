#pragma once

#include "expr/Expression.h"

#include <string>

namespace expr {

// The function written out as it is typed, numbers in the program's general
// number form: "2 sin(3x)", "a/(x - b) + c", "x^2 - 1". What is printed
// reads back as the same function. A derived tree too large to be worth
// reading gives an empty text.
std::string Print(const Tree& f);

// The function as spoken maths: "2 sine of 3 x", "x squared",
// "1 over x minus b". Empty for a tree too large to be worth hearing.
std::string Speak(const Tree& f);

} // namespace expr
