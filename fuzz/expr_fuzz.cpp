// Fuzz target for the typed-function language: any text a student types or
// pastes must either read as a function or give a one-line message, and a
// function that reads must print, read back, differentiate, speak, sample and
// yield its key points within bounds.
#include "expr/Calculus.h"
#include "expr/Curve.h"
#include "expr/Expression.h"
#include "expr/Print.h"
#include "expr/Program.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail)
{
    std::fprintf(stderr, "property violated: %s: %.*s\n", what, static_cast<int>(std::min<std::size_t>(detail.size(), 200)),
                 detail.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const expr::ParseResult r = expr::Parse(text);
    if (!r.Ok()) {
        if (r.error.empty() || r.error.find('\n') != std::string::npos)
            Fail("a fault without a one-line message", text);
        return 0;
    }
    const expr::Params p{1.5, -2.0, 0.5, 3.0, -0.25};
    const expr::Program program = expr::Program::Compile(r.tree);
    for (double x : {-1.75, 0.5, 2.25})
        (void)program(p, x);
    const std::string printed = expr::Print(r.tree);
    // Printing spaces the text out, so a long input may print too long to type.
    if (!printed.empty() && printed.size() <= expr::kMaxCharacters) {
        const expr::ParseResult again = expr::Parse(printed);
        if (!again.Ok())
            Fail("what is printed does not read back", printed);
        // Numbers are printed to 15 digits, so the same text must come back.
        if (expr::Print(again.tree) != printed)
            Fail("what is printed prints otherwise when read back", printed);
    }
    (void)expr::Speak(r.tree);
    (void)expr::Print(expr::WithValues(r.tree, p));
    const expr::Compiled c = expr::Compiled::Of(r.tree, size % 2 == 1);
    const expr::View view{-18.0, 18.0, -12.0, 12.0, 48, 32};
    const expr::Samples s = expr::Sample(c, p, view);
    for (const auto& piece : s.pieces)
        for (const expr::Point& q : piece)
            if (!std::isfinite(q.x) || !std::isfinite(q.y))
                Fail("a sampled point is not finite", text);
    (void)expr::KeyPoints(c, p, view);
    return 0;
}
