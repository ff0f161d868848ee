#include "teach/ExactPolynomial.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace teach {

namespace {

// ---- Whole numbers of any size -------------------------------------------

// Magnitudes are 32-bit limbs, lowest first, with no leading zero limb.
using Limbs = std::vector<std::uint32_t>;

void TrimLimbs(Limbs& a)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

int CompareLimbs(const Limbs& a, const Limbs& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

Limbs AddLimbs(const Limbs& a, const Limbs& b)
{
    Limbs sum(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i + 1 < sum.size(); ++i) {
        const std::uint64_t t = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        sum[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    sum.back() = static_cast<std::uint32_t>(carry);
    TrimLimbs(sum);
    return sum;
}

// a - b for a >= b.
Limbs SubtractLimbs(const Limbs& a, const Limbs& b)
{
    Limbs difference(a.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t t = static_cast<std::int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
        borrow = t < 0 ? 1 : 0;
        if (t < 0)
            t += std::int64_t(1) << 32;
        difference[i] = static_cast<std::uint32_t>(t);
    }
    TrimLimbs(difference);
    return difference;
}

Limbs MultiplyLimbs(const Limbs& a, const Limbs& b)
{
    if (a.empty() || b.empty())
        return {};
    Limbs product(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t t = static_cast<std::uint64_t>(a[i]) * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    TrimLimbs(product);
    return product;
}

Limbs ShiftLeftLimbs(const Limbs& a, unsigned bits)
{
    if (a.empty())
        return {};
    const unsigned whole = bits / 32;
    const unsigned part = bits % 32;
    Limbs shifted(a.size() + whole + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(a[i]) << part;
        shifted[i + whole] |= static_cast<std::uint32_t>(t);
        shifted[i + whole + 1] |= static_cast<std::uint32_t>(t >> 32);
    }
    TrimLimbs(shifted);
    return shifted;
}

// Long division of magnitudes, limb by limb (Knuth's algorithm D).
void DivideLimbs(const Limbs& u, const Limbs& v, Limbs& quotient, Limbs& remainder)
{
    if (CompareLimbs(u, v) < 0) {
        quotient.clear();
        remainder = u;
        return;
    }
    if (v.size() == 1) {
        quotient.assign(u.size(), 0);
        std::uint64_t rest = 0;
        for (std::size_t i = u.size(); i-- > 0;) {
            const std::uint64_t t = (rest << 32) | u[i];
            quotient[i] = static_cast<std::uint32_t>(t / v[0]);
            rest = t % v[0];
        }
        TrimLimbs(quotient);
        remainder = rest ? Limbs{static_cast<std::uint32_t>(rest)} : Limbs{};
        return;
    }
    const std::size_t n = v.size();
    const std::size_t m = u.size() - n;
    const unsigned s = static_cast<unsigned>(std::countl_zero(v.back()));
    // Normalised so that the divisor's top bit is set.
    Limbs vn(n);
    for (std::size_t i = n - 1; i > 0; --i)
        vn[i] = static_cast<std::uint32_t>((static_cast<std::uint64_t>(v[i]) << s) |
                                           (static_cast<std::uint64_t>(v[i - 1]) >> (32 - s)));
    vn[0] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(v[0]) << s);
    Limbs un(u.size() + 1);
    un[u.size()] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(u.back()) >> (32 - s));
    for (std::size_t i = u.size() - 1; i > 0; --i)
        un[i] = static_cast<std::uint32_t>((static_cast<std::uint64_t>(u[i]) << s) |
                                           (static_cast<std::uint64_t>(u[i - 1]) >> (32 - s)));
    un[0] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(u[0]) << s);
    constexpr std::uint64_t base = std::uint64_t(1) << 32;
    quotient.assign(m + 1, 0);
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t top = (static_cast<std::uint64_t>(un[j + n]) << 32) | un[j + n - 1];
        std::uint64_t qhat = top / vn[n - 1];
        std::uint64_t rhat = top % vn[n - 1];
        while (qhat >= base || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vn[n - 1];
            if (rhat >= base)
                break;
        }
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t p = qhat * vn[i];
            const std::int64_t t = static_cast<std::int64_t>(un[i + j]) - borrow -
                                   static_cast<std::int64_t>(p & 0xFFFFFFFFu);
            un[i + j] = static_cast<std::uint32_t>(t);
            borrow = static_cast<std::int64_t>(p >> 32) - (t >> 32);
        }
        const std::int64_t t = static_cast<std::int64_t>(un[j + n]) - borrow;
        un[j + n] = static_cast<std::uint32_t>(t);
        if (t < 0) {
            // The estimate was one too large: add the divisor back.
            --qhat;
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint64_t sum = static_cast<std::uint64_t>(un[i + j]) + vn[i] + carry;
                un[i + j] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
            }
            un[j + n] = static_cast<std::uint32_t>(un[j + n] + carry);
        }
        quotient[j] = static_cast<std::uint32_t>(qhat);
    }
    TrimLimbs(quotient);
    remainder.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        remainder[i] = static_cast<std::uint32_t>((static_cast<std::uint64_t>(un[i]) >> s) |
                                                  (static_cast<std::uint64_t>(un[i + 1]) << (32 - s)));
    TrimLimbs(remainder);
}

class Whole {
public:
    Whole() = default;
    explicit Whole(std::int64_t v) : negative_(v < 0)
    {
        std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        while (m != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(m));
            m >>= 32;
        }
    }
    static Whole Of(Limbs limbs, bool negative)
    {
        Whole w;
        w.limbs_ = std::move(limbs);
        TrimLimbs(w.limbs_);
        w.negative_ = negative && !w.limbs_.empty();
        return w;
    }
    // The whole number written in decimal digits.
    static Whole OfDigits(const std::string& digits)
    {
        Whole w;
        const Whole ten(10);
        for (char c : digits)
            w = w * ten + Whole(c - '0');
        return w;
    }
    static Whole PowerOfTen(int n)
    {
        Whole w(1);
        const Whole ten(10);
        for (int i = 0; i < n; ++i)
            w = w * ten;
        return w;
    }

    bool IsZero() const { return limbs_.empty(); }
    int Sign() const { return limbs_.empty() ? 0 : (negative_ ? -1 : 1); }
    std::size_t Bits() const
    {
        return limbs_.empty() ? 0 : 32 * limbs_.size() - static_cast<std::size_t>(std::countl_zero(limbs_.back()));
    }
    const Limbs& Magnitude() const { return limbs_; }
    Whole Negated() const { return Of(limbs_, !negative_); }
    Whole Abs() const { return Of(limbs_, false); }
    Whole ShiftedLeft(unsigned bits) const { return Of(ShiftLeftLimbs(limbs_, bits), negative_); }

    friend Whole operator+(const Whole& a, const Whole& b)
    {
        if (a.negative_ == b.negative_)
            return Of(AddLimbs(a.limbs_, b.limbs_), a.negative_);
        if (CompareLimbs(a.limbs_, b.limbs_) >= 0)
            return Of(SubtractLimbs(a.limbs_, b.limbs_), a.negative_);
        return Of(SubtractLimbs(b.limbs_, a.limbs_), b.negative_);
    }
    friend Whole operator-(const Whole& a, const Whole& b) { return a + b.Negated(); }
    friend Whole operator*(const Whole& a, const Whole& b)
    {
        return Of(MultiplyLimbs(a.limbs_, b.limbs_), a.negative_ != b.negative_);
    }
    // The quotient truncated towards zero (b is not zero).
    friend Whole operator/(const Whole& a, const Whole& b)
    {
        Limbs q;
        Limbs r;
        DivideLimbs(a.limbs_, b.limbs_, q, r);
        return Of(std::move(q), a.negative_ != b.negative_);
    }
    bool operator==(const Whole&) const = default;

private:
    Limbs limbs_;
    bool negative_ = false;
};

// The greatest common divisor of the magnitudes, by Euclid's remainders.
Whole Gcd(const Whole& x, const Whole& y)
{
    Limbs a = x.Magnitude();
    Limbs b = y.Magnitude();
    Limbs quotient;
    Limbs remainder;
    while (!b.empty()) {
        DivideLimbs(a, b, quotient, remainder);
        a = std::move(b);
        b = std::move(remainder);
    }
    return Whole::Of(std::move(a), false);
}

// ---- Polynomials with whole coefficients, lowest power first --------------

using Poly = std::vector<Whole>;

void Trim(Poly& p)
{
    while (!p.empty() && p.back().IsZero())
        p.pop_back();
}

int Degree(const Poly& p)
{
    return static_cast<int>(p.size()) - 1;
}

Poly Derivative(const Poly& p)
{
    Poly d;
    for (std::size_t k = 1; k < p.size(); ++k)
        d.push_back(p[k] * Whole(static_cast<std::int64_t>(k)));
    Trim(d);
    return d;
}

Poly Multiply(const Poly& a, const Poly& b)
{
    if (a.empty() || b.empty())
        return {};
    Poly product(a.size() + b.size() - 1);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            product[i + j] = product[i + j] + a[i] * b[j];
    Trim(product);
    return product;
}

// Divided by the gcd of its coefficients; its sign is kept.
Poly PrimitivePart(Poly p)
{
    Whole content;
    for (const Whole& c : p) {
        content = Gcd(content, c);
        if (content == Whole(1))
            return p;
    }
    if (content.IsZero() || content == Whole(1))
        return p;
    for (Whole& c : p)
        c = c / content;
    return p;
}

// The primitive part with a positive leading coefficient: the same roots.
Poly Normalised(Poly p)
{
    p = PrimitivePart(std::move(p));
    if (!p.empty() && p.back().Sign() < 0)
        for (Whole& c : p)
            c = c.Negated();
    return p;
}

// A positive multiple of the remainder of a by b (b not zero): each step
// multiplies by |lead of b|, so signs are those of the true remainder.
Poly PseudoRemainder(Poly a, const Poly& b)
{
    const Whole& lead = b.back();
    const Whole scale = lead.Abs();
    const bool flip = lead.Sign() < 0;
    while (!a.empty() && Degree(a) >= Degree(b)) {
        const std::size_t shift = a.size() - b.size();
        const Whole factor = flip ? a.back().Negated() : a.back();
        for (Whole& c : a)
            c = c * scale;
        for (std::size_t k = 0; k < b.size(); ++k)
            a[k + shift] = a[k + shift] - factor * b[k];
        Trim(a);
    }
    return a;
}

Poly Gcd(Poly a, Poly b)
{
    a = Normalised(std::move(a));
    b = Normalised(std::move(b));
    while (!b.empty()) {
        Poly r = Normalised(PseudoRemainder(a, b));
        a = std::move(b);
        b = std::move(r);
    }
    return a;
}

// a / b where b divides a exactly (both with whole coefficients, b
// primitive, so that the quotient's are whole too).
Poly ExactQuotient(Poly a, const Poly& b)
{
    if (Degree(a) < Degree(b))
        return {};
    Poly quotient(a.size() - b.size() + 1);
    while (!a.empty() && Degree(a) >= Degree(b)) {
        const std::size_t shift = a.size() - b.size();
        const Whole factor = a.back() / b.back();
        quotient[shift] = factor;
        for (std::size_t k = 0; k < b.size(); ++k)
            a[k + shift] = a[k + shift] - factor * b[k];
        Trim(a);
    }
    Trim(quotient);
    return quotient;
}

// The product of the distinct irreducible factors: each root once.
Poly SquareFree(const Poly& p)
{
    if (Degree(p) < 1)
        return {Whole(1)};
    return Normalised(ExactQuotient(Normalised(p), Gcd(p, Derivative(p))));
}

// ---- Exact signs at binary fractions --------------------------------------

// A double as n . 2^e exactly.
struct Dyadic {
    Whole n;
    int e = 0;
};

Dyadic DyadicOf(double x)
{
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    const auto n = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    return {Whole(n), exponent - 53};
}

// The sign of p at x.
int SignAt(const Poly& p, double x)
{
    if (p.empty())
        return 0;
    if (x == 0.0)
        return p.front().Sign();
    const Dyadic d = DyadicOf(x);
    // Horner's rule on p(n 2^e) . 2^(-e.deg) when e < 0, a positive multiple.
    if (d.e >= 0) {
        const Whole xv = d.n.ShiftedLeft(static_cast<unsigned>(d.e));
        Whole v;
        for (auto k = p.rbegin(); k != p.rend(); ++k)
            v = v * xv + *k;
        return v.Sign();
    }
    const unsigned step = static_cast<unsigned>(-d.e);
    Whole v = p.back();
    for (std::size_t i = 1; i < p.size(); ++i)
        v = v * d.n + p[p.size() - 1 - i].ShiftedLeft(step * static_cast<unsigned>(i));
    return v.Sign();
}

// ---- Root isolation -------------------------------------------------------

struct Sturm {
    std::vector<Poly> chain;

    explicit Sturm(const Poly& square)
    {
        chain.push_back(square);
        chain.push_back(Derivative(square));
        while (!chain.back().empty() && Degree(chain.back()) > 0) {
            Poly r = PrimitivePart(PseudoRemainder(chain[chain.size() - 2], chain.back()));
            if (r.empty())
                break;
            for (Whole& c : r)
                c = c.Negated();
            chain.push_back(std::move(r));
        }
    }
    int Changes(double x) const
    {
        int changes = 0;
        int last = 0;
        for (const Poly& p : chain) {
            const int s = SignAt(p, x);
            if (s != 0) {
                if (last != 0 && s != last)
                    ++changes;
                last = s;
            }
        }
        return changes;
    }
    // Roots in (a, b].
    int Count(double a, double b) const { return Changes(a) - Changes(b); }
};

// A root of the square-free polynomial: exactly at x, or strictly inside
// (a, b), where it is the only root and at neither end.
struct Isolated {
    double x = 0.0;
    bool exact = false;
    double a = 0.0;
    double b = 0.0;
};

double Midpoint(double a, double b)
{
    return a + (b - a) / 2.0;
}

// The one root in (a, b], narrowed to the precision of doubles.
Isolated Refine(const Poly& s, double a, double b)
{
    int sb = SignAt(s, b);
    if (sb == 0)
        return {b, true, b, b};
    int sa = SignAt(s, a);
    for (int i = 0; i < 2200; ++i) {
        const double m = Midpoint(a, b);
        // Far finer than any readout or merge of points can tell.
        if (m <= a || m >= b || (sa != 0 && b - a <= 1e-13 * std::max(std::abs(a), std::abs(b))))
            break;
        const int sm = SignAt(s, m);
        if (sm == 0)
            return {m, true, m, m};
        // With a on a root of its own (the end of the interval before),
        // the sign beside it is the other one than at b.
        if (sm == sb) {
            b = m;
        } else {
            a = m;
            sa = sm;
        }
    }
    if (sa == 0) {
        // Could not step off a's root: the two are one double apart.
        return {b, false, b, b};
    }
    return {Midpoint(a, b), false, a, b};
}

void Isolate(const Poly& s, const Sturm& sturm, double a, double b, int count, std::vector<Isolated>& out)
{
    if (count <= 0)
        return;
    if (count == 1) {
        out.push_back(Refine(s, a, b));
        return;
    }
    const double m = Midpoint(a, b);
    if (m <= a || m >= b) {
        // Roots closer than a double can tell apart: one stop.
        out.push_back({b, false, b, b});
        return;
    }
    const int left = sturm.Count(a, m);
    Isolate(s, sturm, a, m, left, out);
    Isolate(s, sturm, m, b, count - left, out);
}

// ---- The typed decimals ---------------------------------------------------

// The shortest decimal that reads back as v, as digits . 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal DecimalOf(double v)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, v);
    const std::string s(text, written.ptr);
    Decimal d;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        d.negative = true;
        ++i;
    }
    bool fraction = false;
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] == '.') {
            fraction = true;
            continue;
        }
        d.digits += s[i];
        if (fraction)
            --d.exponent;
    }
    if (i < s.size())
        d.exponent += std::stoi(s.substr(i + 1));
    const std::size_t first = d.digits.find_first_not_of('0');
    d.digits = first == std::string::npos ? std::string() : d.digits.substr(first);
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

// Whole coefficients spanning more decimal digits than this are left to
// floating point: the exact work grows with their length.
constexpr int kMaxDigits = 40;

} // namespace

std::optional<std::vector<PolynomialStop>> ExactPolynomialStops(const std::vector<double>& p, double lo, double hi)
{
    if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi))
        return std::nullopt;
    std::vector<Decimal> decimals;
    int lowest = 0;
    int highest = 0;
    bool any = false;
    for (double v : p) {
        if (!std::isfinite(v))
            return std::nullopt;
        decimals.push_back(DecimalOf(v));
        const Decimal& d = decimals.back();
        if (d.digits.empty())
            continue;
        const int top = d.exponent + static_cast<int>(d.digits.size());
        lowest = any ? std::min(lowest, d.exponent) : d.exponent;
        highest = any ? std::max(highest, top) : top;
        any = true;
    }
    if (!any || highest - lowest > kMaxDigits)
        return std::nullopt;
    // Scaled by a power of ten to whole numbers: the same roots.
    Poly f;
    for (const Decimal& d : decimals) {
        Whole c = d.digits.empty() ? Whole() : Whole::OfDigits(d.digits) * Whole::PowerOfTen(d.exponent - lowest);
        f.push_back(d.negative ? c.Negated() : c);
    }
    Trim(f);
    if (Degree(f) < 1)
        return std::nullopt;

    // Every place where f or one of its derivatives vanishes, each once:
    // the product of their square-free parts without the shared factors.
    std::vector<Poly> derivatives{f};
    while (Degree(derivatives.back()) > 0)
        derivatives.push_back(Derivative(derivatives.back()));
    std::vector<Poly> squares;
    Poly all{Whole(1)};
    for (const Poly& d : derivatives) {
        squares.push_back(SquareFree(d));
        all = Normalised(Multiply(all, ExactQuotient(squares.back(), Gcd(all, squares.back()))));
    }

    std::vector<Isolated> roots;
    if (Degree(all) >= 1) {
        const Sturm sturm(all);
        // Zero is where the y-intercept is: it is looked at exactly.
        std::vector<double> ends{lo};
        if (lo < 0.0 && 0.0 < hi)
            ends.push_back(0.0);
        ends.push_back(hi);
        if (SignAt(all, lo) == 0)
            roots.push_back({lo, true, lo, lo});
        for (std::size_t i = 0; i + 1 < ends.size(); ++i)
            Isolate(all, sturm, ends[i], ends[i + 1], sturm.Count(ends[i], ends[i + 1]), roots);
    }

    std::vector<PolynomialStop> stops;
    for (const Isolated& r : roots) {
        // Which derivatives vanish there: exactly at the point, or by a
        // change of sign of their square-free part, whose roots are all
        // roots of `all` and so only this one inside (a, b).
        std::vector<bool> vanishes;
        for (const Poly& q : squares) {
            if (r.exact || r.a == r.b)
                vanishes.push_back(SignAt(q, r.x) == 0);
            else
                vanishes.push_back(SignAt(q, r.a) * SignAt(q, r.b) < 0);
        }
        vanishes.push_back(false);
        // The sign of the first derivative from `from` on that does not
        // vanish (none of them changes sign inside (a, b)), and its order.
        auto firstNonVanishing = [&](std::size_t from, int& sign) {
            std::size_t k = from;
            while (k < derivatives.size() && vanishes[k])
                ++k;
            sign = k < derivatives.size() ? SignAt(derivatives[k], r.exact || r.a == r.b ? r.x : r.a) : 0;
            return k;
        };
        PolynomialStop stop;
        stop.x = r.x;
        stop.root = vanishes[0];
        int sign = 0;
        if (derivatives.size() > 1 && vanishes[1]) {
            // f' has a root of multiplicity k - 1 here: a turn when odd.
            const std::size_t k = firstNonVanishing(1, sign);
            if ((k - 1) % 2 == 1)
                stop.turn = sign > 0 ? 1 : -1;
        }
        if (derivatives.size() > 2 && vanishes[2]) {
            const std::size_t k = firstNonVanishing(2, sign);
            stop.inflection = (k - 2) % 2 == 1;
        }
        if (stop.root || stop.turn != 0 || stop.inflection)
            stops.push_back(stop);
    }
    std::sort(stops.begin(), stops.end(), [](const PolynomialStop& a, const PolynomialStop& b) { return a.x < b.x; });
    return stops;
}

} // namespace teach
