#include "expr/Curve.h"

#include "expr/Calculus.h"

#include <algorithm>
#include <cmath>

namespace expr {

namespace {

bool Finite(double v)
{
    return std::isfinite(v);
}

// The parts of a denominator whose zero makes it zero: x in x^2, |x|, 2x.
void AddZeroFactors(const Tree& t, int node, std::vector<int>& out)
{
    std::vector<int> pending{node};
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        const Node& n = t.nodes[static_cast<std::size_t>(i)];
        if (n.op == Op::Mul) {
            pending.push_back(n.a);
            pending.push_back(n.b);
        } else if (n.op == Op::Neg || n.op == Op::Abs || n.op == Op::Sqrt || n.op == Op::Div) {
            pending.push_back(n.a);
        } else if (n.op == Op::Pow && t.nodes[static_cast<std::size_t>(n.b)].op == Op::Number &&
                   t.nodes[static_cast<std::size_t>(n.b)].value > 0.0) {
            pending.push_back(n.a);
        } else {
            out.push_back(i);
        }
    }
}

} // namespace

Compiled Compiled::Of(const Tree& typed, bool degrees)
{
    Compiled c;
    if (typed.Empty())
        return c;
    c.f_ = degrees ? InDegrees(typed) : typed;
    Tree& f = c.f_;
    const std::vector<bool> used = f.Reachable();
    const std::vector<bool> hasX = f.DependsOnX();
    std::vector<int> crossings;
    std::vector<int> steps;
    const std::size_t original = f.nodes.size();
    for (std::size_t i = 0; i < original; ++i) {
        if (!used[i] || !hasX[i])
            continue;
        const Node n = f.nodes[i];
        switch (n.op) {
        case Op::Div: AddZeroFactors(f, n.b, crossings); break;
        case Op::Pow: {
            const Node& e = f.nodes[static_cast<std::size_t>(n.b)];
            if (!(e.op == Op::Number && e.value >= 0.0))
                AddZeroFactors(f, n.a, crossings);
            break;
        }
        case Op::Tan:
        case Op::Sec: crossings.push_back(f.Unary(Op::Cos, n.a)); break;
        case Op::Csc:
        case Op::Cot: crossings.push_back(f.Unary(Op::Sin, n.a)); break;
        case Op::Ln:
        case Op::Log: crossings.push_back(n.a); break;
        case Op::Floor:
        case Op::Ceil:
        case Op::Sign: steps.push_back(static_cast<int>(i)); break;
        default: break;
        }
    }
    const std::vector<bool> guardHasX = f.DependsOnX();
    std::vector<int> outputs;
    auto take = [&](const std::vector<int>& nodes, GuardKind kind) {
        for (int node : nodes) {
            if (!guardHasX[static_cast<std::size_t>(node)] ||
                std::find(outputs.begin(), outputs.end(), node) != outputs.end())
                continue;
            outputs.push_back(node);
            c.guards_.push_back(kind);
            if (kind == GuardKind::Crossing) {
                Tree guard = f;
                guard.root = node;
                c.guardSlopes_.push_back(Program::Compile(Derivative(guard)));
            } else {
                c.guardSlopes_.emplace_back();
            }
        }
    };
    take(crossings, GuardKind::Crossing);
    take(steps, GuardKind::Step);
    c.value_ = Program::Compile(f, outputs);
    const Tree slope = Derivative(f);
    c.slope_ = Program::Compile(slope);
    c.bend_ = Program::Compile(Derivative(slope));
    return c;
}

// ---- Sampling -----------------------------------------------------------------

namespace {

constexpr int kRefineDepth = 5;   // at most 32 samples per pixel column
constexpr int kMaxColumns = 16384; // a wider request is sampled this finely
constexpr int kBisections = 120;
// The cost of an ordinary typed function's program (Program::Cost), the
// measure of the work sampling may spend.
constexpr long kOrdinaryCost = 40;
// The work (Program::Cost units) the key points may spend in all, grid and
// narrowing: an ordinary function at ratio 2 needs a tenth of it.
constexpr long kKeyPointWork = 6'000'000;

class Scanner {
public:
    Scanner(const Compiled& f, const Params& p, const View& v) : f_(f), p_(p), v_(v)
    {
        width_ = f.Guards().size() + 2;
        const double height = v.top - v.bottom;
        pixelY_ = height / std::max(1, v.rows);
        lowest_ = v.bottom - 4.0 * height;
        highest_ = v.top + 4.0 * height;
    }

    Samples Run()
    {
        const int n = std::clamp(v_.columns, 1, kMaxColumns);
        // Beyond the one sample per column, a bounded amount of work: a
        // function of many nodes is refined less, so that no input makes
        // sampling cost much more than an ordinary function's.
        const long cost = std::max<long>(f_.ValueProgram().Cost(), kOrdinaryCost);
        budget_ = (n + 2) + (8L * n + 1000) * kOrdinaryCost / cost;
        pool_.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(4 * n + 8));
        // The centres of the pixel columns and the view's two edges: a grid
        // that misses the round numbers where a function is often undefined
        // at one point alone (1/x, sin(x)/x at 0).
        std::vector<double> xs;
        xs.push_back(v_.left);
        for (int j = 0; j < n; ++j)
            xs.push_back(v_.left + (v_.right - v_.left) * (j + 0.5) / n);
        xs.push_back(v_.right);
        pool_.resize(xs.size() * width_);
        f_.ValueAndGuards(p_, xs.data(), xs.size(), &pool_[1], width_);
        std::vector<std::size_t> grid;
        for (std::size_t j = 0; j < xs.size(); ++j) {
            pool_[j * width_] = xs[j];
            grid.push_back(j * width_);
        }
        evals_ += static_cast<long>(xs.size());
        const std::vector<Touch> touches = Touches(xs, grid);
        // The grid's spans, and at each touch a break between the samples
        // just either side of it.
        std::vector<std::size_t> stops;
        std::vector<const Touch*> breakAfter;
        std::size_t t = 0;
        for (std::size_t j = 0; j < grid.size(); ++j) {
            stops.push_back(grid[j]);
            breakAfter.push_back(nullptr);
            for (; t < touches.size() && j + 1 < grid.size() && touches[t].x < X(grid[j + 1]); ++t) {
                stops.push_back(touches[t].lo);
                breakAfter.push_back(&touches[t]);
                stops.push_back(touches[t].hi);
                breakAfter.push_back(nullptr);
            }
        }
        for (std::size_t j = stops.size() - 1; j-- > 0;) {
            if (breakAfter[j])
                PushBreak(breakAfter[j]->x, 0.0, BreakKind::Pole, true);
            else
                stack_.push_back(Item(stops[j], stops[j + 1], 0, Item::Span));
        }
        while (!stack_.empty()) {
            const Item item = stack_.back();
            stack_.pop_back();
            Process(item);
        }
        EndPiece();
        return std::move(out_);
    }

private:
    struct Item {
        enum Type { Span, Join, End } type = Span;
        std::size_t a = 0;
        std::size_t b = 0;
        int depth = 0;
        Break brk{};
        bool record = false;
        Item(std::size_t a_, std::size_t b_, int d, Type t) : type(t), a(a_), b(b_), depth(d) {}
        Item() = default;
    };

    // A pole where a denominator touches zero without changing sign: the
    // samples just either side of it.
    struct Touch {
        double x = 0.0;
        std::size_t lo = 0;
        std::size_t hi = 0;
    };

    const Compiled& f_;
    const Params& p_;
    View v_;
    std::size_t width_ = 2;
    double pixelY_ = 1.0;
    double lowest_ = 0.0;
    double highest_ = 0.0;
    long budget_ = 0;
    long evals_ = 0;
    std::vector<double> pool_;
    std::vector<Item> stack_;
    std::vector<Point> current_;
    Samples out_;

    // Each sample is x, the value, then the guards' values.
    std::size_t Eval(double x)
    {
        const std::size_t at = pool_.size();
        pool_.resize(at + width_);
        pool_[at] = x;
        f_.ValueAndGuards(p_, x, &pool_[at + 1]);
        ++evals_;
        return at;
    }
    double X(std::size_t s) const { return pool_[s]; }

    double Y(std::size_t s) const { return pool_[s + 1]; }
    double G(std::size_t s, std::size_t k) const { return pool_[s + 2 + k]; }
    bool Spare() const { return evals_ < budget_; }

    void Append(std::size_t s)
    {
        const Point p{X(s), std::clamp(Y(s), lowest_, highest_)};
        if (current_.empty() || current_.back().x != p.x)
            current_.push_back(p);
    }

    void EndPiece()
    {
        if (current_.size() >= 2)
            out_.pieces.push_back(std::move(current_));
        current_.clear();
    }

    void Join(std::size_t a, std::size_t b)
    {
        if (current_.empty())
            Append(a);
        Append(b);
    }

    int Trigger(std::size_t a, std::size_t b) const
    {
        const std::vector<GuardKind>& guards = f_.Guards();
        for (std::size_t k = 0; k < guards.size(); ++k) {
            const double ga = G(a, k);
            const double gb = G(b, k);
            if (!Finite(ga) || !Finite(gb))
                continue;
            const bool fires = guards[k] == GuardKind::Crossing ? (ga < 0.0 && gb > 0.0) || (ga > 0.0 && gb < 0.0)
                                                                : ga != gb;
            if (fires)
                return static_cast<int>(k);
        }
        return -1;
    }

    // Where a crossing guard turns at zero between two grid samples of one
    // sign: its slope changes sign there, and the tangent at one of the
    // samples meets zero within the span (which a turn far from zero, as
    // the cosine under tan x makes at 0, does not). Each is narrowed on
    // the slope, kept when the guard's value there is nothing beside its
    // neighbours' and the value runs off to infinity. The narrowing has a
    // budget of its own, so that dense turns cost a bounded amount.
    std::vector<Touch> Touches(const std::vector<double>& xs, const std::vector<std::size_t>& grid)
    {
        std::vector<Touch> found;
        const std::vector<GuardKind>& guards = f_.Guards();
        long work = 4L * static_cast<long>(xs.size());
        std::vector<double> slopes(xs.size());
        for (std::size_t k = 0; k < guards.size(); ++k) {
            if (guards[k] != GuardKind::Crossing)
                continue;
            const Program& slope = f_.GuardSlope(k);
            slope.Evaluate(p_, xs.data(), slopes.data(), xs.size());
            for (std::size_t j = 0; j + 1 < grid.size() && work > 0; ++j) {
                const double ga = G(grid[j], k);
                const double gb = G(grid[j + 1], k);
                double sa = slopes[j];
                const double sb = slopes[j + 1];
                if (!Finite(ga) || !Finite(gb) || !Finite(sa) || !Finite(sb) || ga == 0.0 || gb == 0.0 ||
                    (ga < 0.0) != (gb < 0.0) || sa == 0.0 || (sa < 0.0) == (sb < 0.0))
                    continue;
                double lo = xs[j];
                double hi = xs[j + 1];
                const double span = hi - lo;
                if (!(std::abs(ga) <= std::abs(sa) * span || std::abs(gb) <= std::abs(sb) * span))
                    continue;
                for (int i = 0; i < kBisections && work > 0; ++i, --work) {
                    const double m = lo + 0.5 * (hi - lo);
                    if (!(m > lo && m < hi))
                        break;
                    const double sm = slope(p_, m);
                    if (!Finite(sm))
                        break;
                    if ((sm < 0.0) == (sa < 0.0)) {
                        lo = m;
                        sa = sm;
                    } else {
                        hi = m;
                    }
                }
                const double x = lo + 0.5 * (hi - lo);
                const std::size_t at = Eval(x);
                const double g = G(at, k);
                if (Finite(g) && std::abs(g) > 1e-9 * std::max(std::abs(ga), std::abs(gb)))
                    continue;
                // The nearest samples either side where the value is still a
                // number: closer in, the guard rounds to zero, and a sample
                // there would end the curve a little before the pole.
                double h = std::max(std::abs(x), v_.right - v_.left) * 1e-12;
                std::size_t before = 0;
                std::size_t after = 0;
                for (int i = 0; i < 60; ++i, h *= 2.0) {
                    before = Eval(std::max(x - h, 0.5 * (xs[j] + x)));
                    after = Eval(std::min(x + h, 0.5 * (x + xs[j + 1])));
                    if (Finite(Y(before)) && Finite(Y(after)))
                        break;
                }
                const double near = std::abs(Y(grid[j])) + std::abs(Y(grid[j + 1])) + (v_.top - v_.bottom);
                auto far = [&](std::size_t s) { return !Finite(Y(s)) || std::abs(Y(s)) > 1e6 * near; };
                if (far(before) && far(after))
                    found.push_back({x, before, after});
            }
        }
        std::sort(found.begin(), found.end(), [](const Touch& a, const Touch& b) { return a.x < b.x; });
        return found;
    }

    // Narrows [a, b] to two neighbouring samples either side of the change
    // `same` tells from a's side.
    template <typename Same>
    void Narrow(std::size_t& lo, std::size_t& hi, Same same)
    {
        for (int i = 0; i < kBisections && Spare(); ++i) {
            const double m = X(lo) + 0.5 * (X(hi) - X(lo));
            if (!(m > X(lo) && m < X(hi)))
                break;
            const std::size_t s = Eval(m);
            if (same(s))
                lo = s;
            else
                hi = s;
        }
    }

    void Push(std::size_t a, std::size_t b, int depth, Item::Type type = Item::Span)
    {
        stack_.push_back(Item(a, b, depth, type));
    }

    void PushBreak(double x, double y, BreakKind kind, bool record)
    {
        Item item;
        item.type = Item::End;
        item.brk = {x, y, kind};
        item.record = record;
        stack_.push_back(item);
    }

    void Process(const Item& item)
    {
        if (item.type == Item::End) {
            EndPiece();
            // One place met from both sides is one break.
            const bool again = !out_.breaks.empty() && out_.breaks.back().kind == item.brk.kind &&
                               std::abs(out_.breaks.back().x - item.brk.x) <= 1e-9 * (v_.right - v_.left);
            if (item.record && !again)
                out_.breaks.push_back(item.brk);
            return;
        }
        const std::size_t a = item.a;
        const std::size_t b = item.b;
        if (item.type == Item::Join) {
            Join(a, b);
            return;
        }
        const bool fa = Finite(Y(a));
        const bool fb = Finite(Y(b));
        if (fa && fb) {
            const int k = Trigger(a, b);
            if (k >= 0)
                return Guarded(a, b, static_cast<std::size_t>(k), item.depth);
            if (item.depth < kRefineDepth && Spare() && !(Y(a) > highest_ && Y(b) > highest_) &&
                !(Y(a) < lowest_ && Y(b) < lowest_)) {
                const std::size_t m = Eval(0.5 * (X(a) + X(b)));
                const double chord = 0.5 * (Y(a) + Y(b));
                if (!Finite(Y(m)) || std::abs(Y(m) - chord) > 0.5 * pixelY_ || Trigger(a, m) >= 0 ||
                    Trigger(m, b) >= 0) {
                    Push(m, b, item.depth + 1);
                    Push(a, m, item.depth + 1);
                    return;
                }
                Join(a, m);
                Join(m, b);
                return;
            }
            Join(a, b);
            return;
        }
        if (fa == fb) { // a gap in the domain all across
            EndPiece();
            return;
        }
        if (!Spare()) {
            if (fa)
                Join(a, a);
            EndPiece();
            return;
        }
        // One end defined: the domain ends between them.
        std::size_t lo = fa ? a : b;
        std::size_t hi = fa ? b : a;
        if (fa) {
            Narrow(lo, hi, [this](std::size_t s) { return Finite(Y(s)); });
            PushBreak(X(lo), Y(lo), EdgeKind(a, lo), true);
            Push(a, lo, item.depth + 1);
        } else {
            // Narrowed from the defined end: `lo` stays on the defined side.
            std::size_t defined = b;
            std::size_t undefined = a;
            for (int i = 0; i < kBisections && Spare(); ++i) {
                const double m = X(undefined) + 0.5 * (X(defined) - X(undefined));
                if (!(m > X(undefined) && m < X(defined)))
                    break;
                const std::size_t s = Eval(m);
                (Finite(Y(s)) ? defined : undefined) = s;
            }
            Push(defined, b, item.depth + 1);
            PushBreak(X(defined), Y(defined), EdgeKind(b, defined), true);
        }
    }

    // Where the domain ends in a value that has run off to infinity (1/x
    // sampled at 0 itself), the end is a pole.
    BreakKind EdgeKind(std::size_t inside, std::size_t end) const
    {
        const double near = std::abs(Y(inside)) + (v_.top - v_.bottom);
        return std::abs(Y(end)) > 1e6 * near ? BreakKind::Pole : BreakKind::Edge;
    }

    void Guarded(std::size_t a, std::size_t b, std::size_t k, int depth)
    {
        if (!Spare()) {
            Join(a, a);
            EndPiece();
            return;
        }
        const GuardKind kind = f_.Guards()[k];
        const double ga = G(a, k);
        std::size_t lo = a;
        std::size_t hi = b;
        Narrow(lo, hi, [&](std::size_t s) {
            const double g = G(s, k);
            if (kind == GuardKind::Step)
                return g == ga;
            return Finite(g) && g != 0.0 && (g < 0.0) == (ga < 0.0);
        });
        double place = 0.5 * (X(lo) + X(hi));
        if (!Finite(Y(lo)) || !Finite(Y(hi))) {
            // Narrowed onto the point itself (0 in sin(x)/x, x/|x|): what
            // counts is the value just either side of it.
            const double at = Finite(Y(lo)) ? X(hi) : X(lo);
            place = at;
            const double h = std::max(std::abs(at), X(b) - X(a)) * 1e-12;
            if (!Finite(Y(lo)))
                lo = Eval(at - h);
            if (!Finite(Y(hi)))
                hi = Eval(at + h);
        }
        const double yl = Y(lo);
        const double yh = Y(hi);
        const double near = std::abs(Y(a)) + std::abs(Y(b)) + (v_.top - v_.bottom);
        const bool pole = kind == GuardKind::Crossing &&
                          (!Finite(yl) || !Finite(yh) || std::abs(yl) > 1e6 * near || std::abs(yh) > 1e6 * near);
        const bool jump = !pole && (!Finite(yl) || !Finite(yh) || std::abs(yl - yh) > 0.5 * pixelY_);
        Push(hi, b, depth + 1);
        if (pole || jump)
            PushBreak(place, 0.0, pole ? BreakKind::Pole : BreakKind::Jump, true);
        else
            Push(lo, hi, depth + 1, Item::Join);
        Push(a, lo, depth + 1);
    }
};

} // namespace

Samples Sample(const Compiled& f, const Params& p, const View& view)
{
    if (f.Empty() || !Finite(view.left) || !Finite(view.right) || !(view.right > view.left) ||
        !Finite(view.bottom) || !Finite(view.top) || !(view.top > view.bottom))
        return {};
    return Scanner(f, p, view).Run();
}

// ---- Key points -------------------------------------------------------------------

namespace {

struct Crossing {
    double x = 0.0;
    double lo = 0.0;
    double hi = 0.0;
    bool zero = false;       // the value passes through zero there
    bool signChange = false; // ... from one sign to the other
};

// Where the sampled g changes sign or is zero between nonzero neighbours,
// each narrowed by bisection; a change that is a leap (a jump, a pole) is
// kept too but not taken for a zero.
template <typename G>
std::vector<Crossing> Crossings(G g, const std::vector<double>& xs, const std::vector<double>& vs)
{
    std::vector<Crossing> out;
    const std::size_t n = xs.size();
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const double ga = vs[j];
        const double gb = vs[j + 1];
        if (!Finite(ga) || !Finite(gb))
            continue;
        if (gb == 0.0) {
            // An exact zero at a sample, with nonzero neighbours.
            if (ga != 0.0 && j + 2 < n && Finite(vs[j + 2]) && vs[j + 2] != 0.0)
                out.push_back({xs[j + 1], xs[j + 1], xs[j + 1], true, (ga < 0.0) != (vs[j + 2] < 0.0)});
            continue;
        }
        if (ga == 0.0 || (ga < 0.0) == (gb < 0.0))
            continue;
        double lo = xs[j];
        double hi = xs[j + 1];
        double glo = ga;
        double ghi = gb;
        bool exact = false;
        for (int i = 0; i < kBisections; ++i) {
            double m = lo + 0.5 * (hi - lo);
            if (!(m > lo && m < hi))
                break;
            double gm = g(m);
            if (!Finite(gm)) {
                // A single undefined point (sin(x)/x at 0): look just beside it.
                m = lo + 0.501 * (hi - lo);
                gm = g(m);
                if (!Finite(gm) || !(m > lo && m < hi))
                    break;
            }
            if (gm == 0.0) {
                lo = hi = m;
                exact = true;
                break;
            }
            if ((gm < 0.0) == (glo < 0.0)) {
                lo = m;
                glo = gm;
            } else {
                hi = m;
                ghi = gm;
            }
        }
        const double scale = std::max(std::abs(ga), std::abs(gb));
        const bool zero = exact || (std::abs(glo) <= 1e-6 * scale && std::abs(ghi) <= 1e-6 * scale);
        const double x = std::abs(glo) <= std::abs(ghi) ? lo : hi;
        out.push_back({x, lo, hi, zero, true});
    }
    return out;
}

class Finder {
public:
    Finder(const Compiled& f, const Params& p, const View& v) : f_(f), p_(p), v_(v)
    {
        ySpan_ = v.top - v.bottom;
        xSpan_ = v.right - v.left;
    }

    std::vector<KeyPoint> Run()
    {
        // As fine as the device pixels, unless the programs are so long that
        // this would cost far more than an ordinary function's points.
        const long cost = f_.ValueProgram().Cost() + f_.SlopeProgram().Cost() + f_.BendProgram().Cost();
        const long affordable = kKeyPointWork / 4 / std::max<long>(cost, 1);
        const int n = static_cast<int>(std::clamp<long>(std::min<long>(v_.columns, affordable), 64, kMaxColumns));
        const double dx = xSpan_ / n;
        // Sample centres, and the view's edges: a grid that misses the
        // round numbers where a removable gap (sin(x)/x at 0) sits.
        xs_.push_back(v_.left);
        for (int j = 0; j < n; ++j)
            xs_.push_back(v_.left + (j + 0.5) * dx);
        xs_.push_back(v_.right);
        std::vector<double> v0(xs_.size()), v1(xs_.size()), v2(xs_.size());
        f_.ValueProgram().Evaluate(p_, xs_.data(), v0.data(), xs_.size());
        f_.SlopeProgram().Evaluate(p_, xs_.data(), v1.data(), xs_.size());
        f_.BendProgram().Evaluate(p_, xs_.data(), v2.data(), xs_.size());
        delta_ = 1e-3 * dx;
        // Narrowing stops when the work is spent: what is left unnarrowed is
        // not taken for a point.
        const auto value = [this](double x) { return Spend(f_.ValueProgram()) ? F(x) : std::nan(""); };
        const auto slope = [this](double x) { return Spend(f_.SlopeProgram()) ? f_.Slope(p_, x) : std::nan(""); };
        const auto bend = [this](double x) { return Spend(f_.BendProgram()) ? f_.Bend(p_, x) : std::nan(""); };
        const std::vector<Crossing> c0 = Crossings(value, xs_, v0);
        const std::vector<Crossing> c1 = Crossings(slope, xs_, v1);
        const std::vector<Crossing> c2 = Crossings(bend, xs_, v2);

        const double rootTolerance = 1e-9 * (1.0 + ySpan_);
        const double slopeTolerance = 1e-9 * (1.0 + ySpan_ / xSpan_);

        for (const Crossing& c : c0)
            if (c.zero)
                Add(c.x, 0.0, Kind::Root);
        // Stationary points: zeros of the slope, with those where it only
        // touches zero (a zero of the bend there), and corners and cusps
        // where it changes sign by a leap while the curve goes on unbroken.
        std::vector<double> stationary;
        for (const Crossing& c : c1)
            if (c.zero || Continuous(c.lo, c.hi))
                stationary.push_back(c.x);
        for (const Crossing& c : c2)
            if (c.zero && std::abs(f_.Slope(p_, c.x)) <= slopeTolerance)
                stationary.push_back(c.x);
        for (double x : stationary) {
            const double y = Limit(x);
            if (!Finite(y))
                continue;
            if (std::abs(y) <= rootTolerance)
                Add(x, 0.0, Kind::Root);
            const double left = f_.Slope(p_, x - delta_);
            const double right = f_.Slope(p_, x + delta_);
            if (left > 0.0 && right < 0.0)
                Add(x, y, Kind::Maximum);
            else if (left < 0.0 && right > 0.0)
                Add(x, y, Kind::Minimum);
        }
        for (const Crossing& c : c2) {
            const bool unbroken = c.zero ? c.signChange : Continuous(c.lo, c.hi) && SmoothSlope(c.lo, c.hi);
            if (!unbroken)
                continue;
            const double y = Limit(c.x);
            if (Finite(y))
                Add(c.x, y, Kind::Inflection);
        }
        if (v_.left <= 0.0 && 0.0 <= v_.right) {
            const double y = Limit(0.0);
            if (Finite(y))
                Add(0.0, y, Kind::YIntercept);
        }
        const Samples s = Sample(f_, p_, v_);
        for (const Break& b : s.breaks) {
            if (b.kind == BreakKind::Pole)
                AddPole(b.x);
            else if (b.kind == BreakKind::Edge && std::abs(b.y) <= 1e-6 * (1.0 + ySpan_))
                Add(b.x, 0.0, Kind::Root);
        }
        return Merged();
    }

private:
    const Compiled& f_;
    const Params& p_;
    View v_;
    double ySpan_ = 1.0;
    double xSpan_ = 1.0;
    double delta_ = 1e-6;
    std::vector<double> xs_;
    std::vector<KeyPoint> points_;
    long spent_ = 0;

    double F(double x) const { return f_.Value(p_, x); }

    bool Spend(const Program& program)
    {
        spent_ += program.Cost();
        return spent_ <= kKeyPointWork;
    }

    // The value at x, or where it is undefined at x alone, the value it
    // tends to from both sides.
    double Limit(double x) const
    {
        const double v = F(x);
        if (Finite(v))
            return v;
        const double h = 1e-9 * (1.0 + std::abs(x));
        const double l = F(x - h);
        const double r = F(x + h);
        if (Finite(l) && Finite(r) && std::abs(l - r) <= 1e-6 * (1.0 + std::abs(l)))
            return 0.5 * (l + r);
        return std::nan("");
    }

    bool Continuous(double lo, double hi) const
    {
        const double a = F(lo);
        const double b = F(hi);
        return Finite(a) && Finite(b) && std::abs(a - b) <= 1e-6 * (1.0 + ySpan_);
    }

    bool SmoothSlope(double lo, double hi) const
    {
        const double a = f_.Slope(p_, lo);
        const double b = f_.Slope(p_, hi);
        return Finite(a) && Finite(b) && std::abs(a - b) <= 1e-6 * (1.0 + std::abs(a) + ySpan_ / xSpan_);
    }

    void Add(double x, double y, Kind kind)
    {
        x = Snapped(x);
        if (!Finite(x) || !Finite(y) || x < v_.left || x > v_.right || y < v_.bottom || y > v_.top)
            return;
        points_.push_back({x, y, static_cast<unsigned>(kind)});
    }

    // A place found a rounding error away from 0 is 0.
    double Snapped(double x) const { return std::abs(x) <= 1e-12 * xSpan_ ? 0.0 : x; }

    void AddPole(double x)
    {
        x = Snapped(x);
        if (Finite(x) && v_.left <= x && x <= v_.right)
            points_.push_back({x, 0.0, static_cast<unsigned>(Kind::Pole)});
    }

    // Points no readout could tell apart are one point with every kind.
    std::vector<KeyPoint> Merged()
    {
        std::sort(points_.begin(), points_.end(), [](const KeyPoint& a, const KeyPoint& b) { return a.x < b.x; });
        std::vector<KeyPoint> merged;
        const double tolerance = 1e-7 * xSpan_;
        for (const KeyPoint& p : points_) {
            const bool pole = p.Has(Kind::Pole);
            auto same = std::find_if(merged.begin(), merged.end(), [&](const KeyPoint& m) {
                return m.Has(Kind::Pole) == pole && std::abs(m.x - p.x) <= tolerance &&
                       (pole || std::abs(m.y - p.y) <= 1e-7 * (1.0 + ySpan_));
            });
            if (same == merged.end()) {
                merged.push_back(p);
                continue;
            }
            same->kinds |= p.kinds;
            // The exact place where one kind has it: x = 0 on the y axis,
            // y = 0 on the x axis.
            if (p.Has(Kind::YIntercept))
                same->x = 0.0;
            if (p.Has(Kind::Root))
                same->y = 0.0;
        }
        return merged;
    }
};

} // namespace

std::vector<KeyPoint> KeyPoints(const Compiled& f, const Params& p, const View& view)
{
    if (f.Empty() || !Finite(view.left) || !Finite(view.right) || !(view.right > view.left) ||
        !Finite(view.bottom) || !Finite(view.top) || !(view.top > view.bottom))
        return {};
    return Finder(f, p, view).Run();
}

} // namespace expr
