#pragma once

#include "expr/Expression.h"

#include <optional>
#include <string>
#include <string_view>

// The words of spoken maths, put together from the parts of a formula: the
// typed function's tree is spoken with them, and so is every equation the
// program prints, so that both are heard in one wording.
namespace expr {

// How tightly a part holds together, from a sum to a single symbol.
enum Level { kSum = 1, kProduct = 2, kUnary = 3, kPower = 4, kAtom = 5 };

struct Spoken {
    std::string text;
    int level = kAtom;
    bool startsWithNumber = false;
    // Ends in a part a listener cannot hear the end of (a denominator or an
    // exponent that is a sum): what follows is set off by a pause.
    bool open = false;
};

// "0.5", "minus 4.9": the number in the program's general number form.
Spoken SpokenNumber(double v);
// A name as it is printed ("x", "a", "pi"); digits after letters are said
// apart ("x1" is "x 1").
Spoken SpokenSymbol(std::string_view name);
Spoken SpokenNegation(const Spoken& a);
Spoken SpokenSum(const Spoken& a, const Spoken& b, bool minus);
Spoken SpokenProduct(const Spoken& a, const Spoken& b);
Spoken SpokenQuotient(const Spoken& a, const Spoken& b);
// "squared", "cubed", "to the fourth", else "to the power ...".
Spoken SpokenPower(const Spoken& base, const Spoken& exponent);
// "sine of x", "the square root of the quantity x plus 1".
Spoken SpokenFunction(Op op, const Spoken& argument);

// The function typed or printed under a name, in any case ("Sin", "sqrt").
std::optional<Op> FunctionNamed(std::string_view name);

} // namespace expr
