#include "core/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace {

constexpr int kSignificantDigits = 15;

// A finite double rounded to 15 significant digits:
// value = (negative ? -1 : 1) * 0.d[0]d[1]...d[14] * 10^pointPos.
// Keeping the point position instead of the usual scientific exponent makes
// both the plain and the fixed-point writers simpler.
struct Decimal15 {
    bool negative = false;
    bool zero = false;
    std::array<char, kSignificantDigits> digits{};
    int pointPos = 0;
};

// Reads the "d.ddde[+-]xx" text that to_chars writes in scientific form.
void TakeScientific(const char* p, const char* end, Decimal15& d)
{
    std::size_t count = 0;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.' && count < d.digits.size())
            d.digits[count++] = *p;
    }
    for (; count < d.digits.size(); ++count)
        d.digits[count] = '0';
    ++p; // 'e'
    const bool expNegative = (*p == '-');
    ++p;
    int exponent = 0;
    std::from_chars(p, end, exponent);
    d.pointPos = (expNegative ? -exponent : exponent) + 1;
}

Decimal15 ToDecimal15(double v)
{
    Decimal15 d;
    d.negative = std::signbit(v);
    if (v == 0.0) {
        d.zero = true;
        d.digits.fill('0');
        return d;
    }
    // to_chars is exact and ignores the locale. The shortest text that reads
    // back as v is preferred when it fits in 15 digits: for normal numbers it
    // is the same as rounding to 15 digits, but a subnormal such as 1e-320
    // carries too few bits for its 15-digit rounding (9.99988867182683E-321)
    // to be what the user typed.
    std::array<char, 48> buf{};
    char* const first = buf.data();
    char* const last = buf.data() + buf.size();
    const double magnitude = std::fabs(v);
    auto res = std::to_chars(first, last, magnitude, std::chars_format::scientific);
    std::size_t significant = 0;
    for (const char* p = first; p != res.ptr && *p != 'e'; ++p)
        significant += (*p != '.');
    if (significant > static_cast<std::size_t>(kSignificantDigits))
        res = std::to_chars(first, last, magnitude, std::chars_format::scientific,
                            kSignificantDigits - 1);
    TakeScientific(first, res.ptr, d);
    // Just below the top of the double range, rounding up to 15 digits gives
    // a number beyond it, which would read back as 0; round down instead.
    double back = 0.0;
    if (std::from_chars(first, res.ptr, back).ec == std::errc::result_out_of_range) {
        for (std::size_t i = d.digits.size(); i-- > 0;) {
            if (d.digits[i] != '0') {
                --d.digits[i];
                break;
            }
            d.digits[i] = '9';
        }
    }
    return d;
}

std::string NonFiniteText(double v)
{
    if (std::isnan(v))
        return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

} // namespace

std::string NumberText(double v)
{
    if (!std::isfinite(v))
        return NonFiniteText(v);
    const Decimal15 d = ToDecimal15(v);
    if (d.zero)
        return "0";

    int used = kSignificantDigits;
    while (used > 1 && d.digits[static_cast<std::size_t>(used - 1)] == '0')
        --used;
    const auto digit = [&d](int i) { return d.digits[static_cast<std::size_t>(i)]; };

    std::string out;
    out.reserve(32);
    if (d.negative)
        out += '-';

    const int exponent = d.pointPos - 1;
    if (exponent >= -5 && exponent < kSignificantDigits) {
        if (d.pointPos <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-d.pointPos), '0');
            for (int i = 0; i < used; ++i)
                out += digit(i);
        } else {
            for (int i = 0; i < d.pointPos; ++i)
                out += i < used ? digit(i) : '0';
            if (used > d.pointPos) {
                out += '.';
                for (int i = d.pointPos; i < used; ++i)
                    out += digit(i);
            }
        }
        return out;
    }

    out += digit(0);
    if (used > 1) {
        out += '.';
        for (int i = 1; i < used; ++i)
            out += digit(i);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        out += '0';
    std::array<char, 8> expBuf{};
    const auto res = std::to_chars(expBuf.data(), expBuf.data() + expBuf.size(), magnitude);
    out.append(expBuf.data(), res.ptr);
    return out;
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A double is decided by at most 767 significant decimal digits; everything
// past that only matters as "something nonzero follows", which one extra
// nonzero digit stands in for. This keeps the text handed to from_chars short
// however long the input is.
constexpr std::size_t kKeptDigits = 800;

// Decimal exponents beyond these bounds are out of range for any mantissa of
// the form 0.d..., so they never reach from_chars. Saturating there keeps the
// exponent arithmetic free of overflow for absurdly long inputs.
constexpr std::int64_t kExponentClamp = 1'000'000'000;

} // namespace

double ReadNumber(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Significant digits start at the first nonzero one; pointPos counts how
    // many of the mantissa's digits (from that first nonzero one) stand before
    // the point, negative for zeros right after the point.
    std::array<char, kKeptDigits + 1> kept{};
    std::size_t keptCount = 0;
    bool sticky = false;
    bool anyDigit = false;
    bool seenNonzero = false;
    std::int64_t pointPos = 0;

    const auto takeDigit = [&](char c, bool beforePoint) {
        anyDigit = true;
        if (!seenNonzero) {
            if (c == '0') {
                if (!beforePoint)
                    --pointPos;
                return;
            }
            seenNonzero = true;
        }
        if (beforePoint)
            ++pointPos;
        if (keptCount < kKeptDigits)
            kept[keptCount++] = c;
        else if (c != '0')
            sticky = true;
    };

    while (i < n && IsDigit(text[i]))
        takeDigit(text[i++], true);
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i]))
            takeDigit(text[i++], false);
    }
    if (!anyDigit || !seenNonzero)
        return 0.0;

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) {
                if (exponent < kExponentClamp)
                    exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (expNegative)
                exponent = -exponent;
        }
    }

    if (pointPos > kExponentClamp)
        pointPos = kExponentClamp;
    else if (pointPos < -kExponentClamp)
        pointPos = -kExponentClamp;
    const std::int64_t scale = pointPos + exponent;
    // 0.d... * 10^310 is at least 1e309 (overflow); 0.d... * 10^-324 is below
    // 1e-324, under half the smallest subnormal (underflow).
    if (scale > 309 || scale < -323)
        return 0.0;

    if (sticky)
        kept[keptCount++] = '1';

    std::array<char, kKeptDigits + 16> buf{};
    char* out = buf.data();
    *out++ = '0';
    *out++ = '.';
    for (std::size_t k = 0; k < keptCount; ++k)
        *out++ = kept[k];
    *out++ = 'e';
    out = std::to_chars(out, buf.data() + buf.size(), scale).ptr;

    double value = 0.0;
    const auto res = std::from_chars(buf.data(), out, value, std::chars_format::general);
    if (res.ec != std::errc() || !std::isfinite(value) || value == 0.0)
        return 0.0;
    return negative ? -value : value;
}

std::string Format(double v, std::string_view pattern)
{
    int decimals = 0;
    if (pattern == "0.0")
        decimals = 1;
    else if (pattern == "0.00")
        decimals = 2;

    if (!std::isfinite(v))
        return NumberText(v);
    const Decimal15 d = ToDecimal15(v);
    if (!d.zero && d.pointPos > kSignificantDigits)
        return NumberText(v);

    // The digits of round(|v| * 10^decimals), taken from the 15-digit form so
    // that 2.675 rounds as the 2.675 the user sees, not as its binary value.
    std::array<char, kSignificantDigits + 4> scaled{};
    int count = 0;
    if (!d.zero) {
        const int wanted = d.pointPos + decimals;
        for (int i = 0; i < wanted; ++i)
            scaled[static_cast<std::size_t>(count++)] =
                i < kSignificantDigits ? d.digits[static_cast<std::size_t>(i)] : '0';
        const bool roundUp = wanted >= 0 && wanted < kSignificantDigits
                             && d.digits[static_cast<std::size_t>(wanted)] >= '5';
        if (roundUp) {
            int k = count - 1;
            while (k >= 0 && scaled[static_cast<std::size_t>(k)] == '9')
                scaled[static_cast<std::size_t>(k--)] = '0';
            if (k >= 0) {
                ++scaled[static_cast<std::size_t>(k)];
            } else {
                for (int m = count; m > 0; --m)
                    scaled[static_cast<std::size_t>(m)] = scaled[static_cast<std::size_t>(m - 1)];
                scaled[0] = '1';
                ++count;
            }
        }
    }
    if (count - decimals > kSignificantDigits)
        return NumberText(v);

    bool allZero = true;
    for (int i = 0; i < count; ++i)
        allZero = allZero && scaled[static_cast<std::size_t>(i)] == '0';

    std::string out;
    out.reserve(24);
    if (d.negative && !allZero)
        out += '-';
    const int padded = count > decimals ? count : decimals + 1;
    for (int i = 0; i < padded; ++i) {
        if (i == padded - decimals)
            out += '.';
        const int src = i - (padded - count);
        out += src >= 0 ? scaled[static_cast<std::size_t>(src)] : '0';
    }
    return out;
}
