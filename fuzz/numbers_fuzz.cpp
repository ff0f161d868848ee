// Fuzz target for the number helpers: any text a student types, and any
// double a computation produces, must convert safely and consistently.
#include "core/Numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "property violated: %s: %s\n", what, detail.c_str());
    std::abort();
}

// Equal to 15 significant digits: the shown text keeps no more.
bool SameTo15Digits(double a, double b)
{
    if (a == b)
        return true;
    char x[40];
    char y[40];
    std::snprintf(x, sizeof x, "%.14e", a);
    std::snprintf(y, sizeof y, "%.14e", b);
    if (std::strcmp(x, y) == 0)
        return true;
    // One unit in the 15th digit, for values that round differently by a hair.
    return std::abs(a - b) <= std::abs(a) * 1.5e-14;
}

void CheckRead(std::string_view text)
{
    const double v = ReadNumber(text);
    if (!std::isfinite(v))
        Fail("reading gave a non-finite value", std::string(text.substr(0, 80)));
    if (v == 0.0 && std::signbit(v))
        Fail("reading gave -0", std::string(text.substr(0, 80)));
}

void CheckValue(double v)
{
    if (!std::isfinite(v))
        return;
    const std::string text = NumberText(v);
    const double back = ReadNumber(text);
    if (!SameTo15Digits(back, v) && !(v != 0.0 && std::abs(v) < 1e-307)) // subnormals keep fewer digits
        Fail("text(v) does not read back to v", text);
    for (const char* pattern : {"0", "0.0", "0.00"}) {
        const std::string formatted = Format(v, pattern);
        if (formatted == "-0" || formatted == "-0.0" || formatted == "-0.00")
            Fail("Format gave a negative zero", formatted);
        CheckRead(formatted);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRead(text);
    CheckValue(ReadNumber(text));
    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data, sizeof v);
        CheckValue(v);
    }
    return 0;
}
