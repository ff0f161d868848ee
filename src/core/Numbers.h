#pragma once

#include <string>
#include <string_view>

// Number <-> text conversions shared by the whole program. All of them are
// pure and independent of the process locale: a German desktop still reads
// and writes "2.5".

// The general decimal form used in text boxes and result equations: at most
// 15 significant digits, no trailing zeros, no trailing point, a leading zero
// before the point ("0.3"), plain decimals for ordinary magnitudes; -0 is "0".
std::string NumberText(double v);

// The value of the number that the text begins with: optional leading blanks,
// sign, digits, decimal point, exponent. A text that begins with no number,
// a number outside the double range, "inf", "nan" and hex forms give 0.
// Never returns a non-finite value or -0.
double ReadNumber(std::string_view text);

// The fixed patterns "0", "0.0" and "0.00": rounded half away from zero to
// that many decimal places, at least one digit before the point, a minus sign
// for negative values but never "-0", "-0.0" or "-0.00".
std::string Format(double v, std::string_view pattern);
