/*
 * Rebuilds an expression tree as a new one: simplified, with parameters filled in, converted to
 * degrees, or differentiated by x. Each operation is one forward pass over the source's nodes that
 * skips unreachable ones and notes in an array where each node ended up in the new tree. This
 * needs operands to stand at lower indices than the nodes using them. A Builder owns the growing
 * result and applies its rules as nodes are added, so no clean-up pass follows. The source stays
 * untouched, and an empty one gives an empty tree.
 */
#include "expr/Calculus.h"

#include <cmath>
#include <numbers>

namespace expr {

namespace {

// Builds a tree through constructors that simplify as they go.
class Builder {
public:
    // The rules hand nodes around as indices into this tree. Operands that a fold replaces are not
    // removed; they stay behind unreachable.
    Tree out;
    // Off: nodes are taken as they come, for a copy that must keep every
    // point where the original is undefined (0/x stays 0/x).
    bool simplify = true;

    bool IsNumber(int i, double v) const { return Node(i).op == Op::Number && Node(i).value == v; }
    bool IsNumber(int i) const { return Node(i).op == Op::Number; }
    double Value(int i) const { return Node(i).value; }

    // Minus zero compares equal to 0.0, so it is stored as plain zero and never shows a sign.
    int Num(double v) { return out.Number(v == 0.0 ? 0.0 : v); }
    int Leaf(Op op, int param = 0) { return out.Leaf(op, param); }

    int Neg(int a)
    {
        // A negated number stays a number with its own sign, not a Neg node, so rules that gather
        // signs have to test for both forms, as Add and Sub do.
        if (IsNumber(a))
            return Num(-Value(a));
        if (Node(a).op == Op::Neg)
            return Node(a).a;
        return out.Unary(Op::Neg, a);
    }

    int Add(int a, int b)
    {
        if (IsNumber(a, 0.0))
            return b;
        if (IsNumber(b, 0.0))
            return a;
        if (int folded = Fold(Op::Add, a, b); folded >= 0)
            return folded;
        if (Node(b).op == Op::Neg)
            return out.Binary(Op::Sub, a, Node(b).a);
        // x + (-3) becomes x - 3.
        if (IsNumber(b) && Value(b) < 0.0)
            return out.Binary(Op::Sub, a, Num(-Value(b)));
        return out.Binary(Op::Add, a, b);
    }

    int Sub(int a, int b)
    {
        if (IsNumber(b, 0.0))
            return a;
        if (IsNumber(a, 0.0))
            return Neg(b);
        if (int folded = Fold(Op::Sub, a, b); folded >= 0)
            return folded;
        if (Node(b).op == Op::Neg)
            return out.Binary(Op::Add, a, Node(b).a);
        if (IsNumber(b) && Value(b) < 0.0)
            return out.Binary(Op::Add, a, Num(-Value(b)));
        return out.Binary(Op::Sub, a, b);
    }

    int Mul(int a, int b)
    {
        // This holds even where the other factor is undefined: 0*(1/x) becomes 0 at x = 0 as well.
        if (IsNumber(a, 0.0) || IsNumber(b, 0.0))
            return Num(0.0);
        if (IsNumber(a, 1.0))
            return b;
        if (IsNumber(b, 1.0))
            return a;
        if (IsNumber(a, -1.0))
            return Neg(b);
        if (IsNumber(b, -1.0))
            return Neg(a);
        if (int folded = Fold(Op::Mul, a, b); folded >= 0)
            return folded;
        // A number goes first, as it is written: 2x rather than x*2.
        if (IsNumber(b) && !IsNumber(a))
            return Mul(b, a);
        // Signs move outwards so that they can meet and cancel: (-x)*(-y) turns into -(-(x*y)),
        // and Neg strips the pair to leave x*y.
        if (Node(a).op == Op::Neg)
            return Neg(Mul(Node(a).a, b));
        if (Node(b).op == Op::Neg)
            return Neg(Mul(a, Node(b).a));
        // Gathers nested factors: 2*(3*x) becomes 6*x. If the product of the numbers overflows,
        // Fold declines and the nesting stays.
        if (IsNumber(a) && Node(b).op == Op::Mul && IsNumber(Node(b).a)) {
            if (int folded = Fold(Op::Mul, a, Node(b).a); folded >= 0)
                return Mul(folded, Node(b).b);
        }
        return out.Binary(Op::Mul, a, b);
    }

    int Div(int a, int b)
    {
        if (IsNumber(b, 1.0))
            return a;
        // A literal 0/0 is left out here and refused by Fold too, so it stays a division and
        // remains undefined.
        if (IsNumber(a, 0.0) && !IsNumber(b, 0.0))
            return Num(0.0);
        if (int folded = Fold(Op::Div, a, b); folded >= 0)
            return folded;
        if (Node(a).op == Op::Neg)
            return Neg(Div(Node(a).a, b));
        return out.Binary(Op::Div, a, b);
    }

    int Pow(int a, int b)
    {
        if (IsNumber(b, 1.0))
            return a;
        if (IsNumber(b, 0.0))
            return Num(1.0);
        // Only a whole result replaces the power: 2^3 becomes 8, while 2^-1 stays a power.
        if (int folded = Fold(Op::Pow, a, b); folded >= 0)
            return folded;
        return out.Binary(Op::Pow, a, b);
    }

    // No rule evaluates a function of a number, so ln(10) stays in that form.
    int Function(Op op, int a) { return out.Unary(op, a); }

    int Make(Op op, int a, int b)
    {
        // A negative b marks a one-operand node. The switch acts only here: code that calls Mul or
        // another rule directly still gets simplification, as InDegrees does for its conversion
        // factors.
        if (!simplify)
            return b >= 0 ? out.Binary(op, a, b) : out.Unary(op, a);
        switch (op) {
        case Op::Add: return Add(a, b);
        case Op::Sub: return Sub(a, b);
        case Op::Mul: return Mul(a, b);
        case Op::Div: return Div(a, b);
        case Op::Pow: return Pow(a, b);
        case Op::Neg: return Neg(a);
        default: return Function(op, a);
        }
    }

    // A copy of node i of `from`, its operands already copied as map[].
    int Copy(const Tree& from, std::size_t i, const std::vector<int>& map, const Params* values)
    {
        const expr::Node& n = from.nodes[i];
        // The operands must have been copied before this node; -1 passes on that there is none.
        const int a = n.a >= 0 ? map[static_cast<std::size_t>(n.a)] : -1;
        const int b = n.b >= 0 ? map[static_cast<std::size_t>(n.b)] : -1;
        switch (n.op) {
        case Op::Number: return Num(n.value);
        case Op::Param:
            return values ? Num((*values)[static_cast<std::size_t>(n.param)]) : Leaf(Op::Param, n.param);
        case Op::Pi:
        case Op::E:
        case Op::X: return Leaf(n.op);
        default: return Make(n.op, a, b);
        }
    }

private:
    // The reference points into a vector that may move when a node is added, so callers read one
    // field at once and do not keep it.
    const expr::Node& Node(int i) const { return out.nodes[static_cast<std::size_t>(i)]; }

    // Two plain numbers make one, when the result is an ordinary number.
    int Fold(Op op, int a, int b)
    {
        // -1 tells the caller that nothing was folded and the next rule should be tried; any other
        // result is the index of the new number.
        if (!IsNumber(a) || !IsNumber(b))
            return -1;
        const double v = op == Op::Add   ? Value(a) + Value(b)
                         : op == Op::Sub ? Value(a) - Value(b)
                         : op == Op::Mul ? Value(a) * Value(b)
                         : op == Op::Div ? Value(a) / Value(b)
                                         : std::pow(Value(a), Value(b));
        // 1/0 or an overflowing product stays an operation instead of becoming an infinite
        // constant.
        if (!std::isfinite(v))
            return -1;
        // A quotient or power that does not come out exact stays as typed
        // (1/3, 2^0.5) rather than becoming a long decimal.
        if ((op == Op::Div && v * Value(b) != Value(a)) || (op == Op::Pow && v != std::round(v)))
            return -1;
        return Num(v);
    }
};

Tree Rebuild(const Tree& f, const Params* values)
{
    Builder b;
    if (f.Empty())
        return b.out;
    const std::vector<bool> used = f.Reachable();
    std::vector<int> map(f.nodes.size(), -1);
    // A node used in several places is copied once, so sharing survives. An entry of map need not
    // be a new node: for x + 0 it is the index of x.
    for (std::size_t i = 0; i < f.nodes.size(); ++i)
        if (used[i])
            map[i] = b.Copy(f, i, map, values);
    // The root has to be set explicitly, since the last node added need not be the top one.
    b.out.root = map[static_cast<std::size_t>(f.root)];
    return b.out;
}

} // namespace

Tree Simplified(const Tree& f)
{
    return Rebuild(f, nullptr);
}

Tree WithValues(const Tree& f, const Params& p)
{
    // Rules that could not act on a parameter now see a number: a*x + b with a = 1 and b = 0 comes
    // out as x.
    return Rebuild(f, &p);
}

Tree InDegrees(const Tree& f)
{
    Builder b;
    // Must be off before the first copy. Compiled::Of looks for poles at the Div and Pow nodes of
    // this tree, and a division simplified away would take its pole with it.
    b.simplify = false;
    if (f.Empty())
        return b.out;
    const std::vector<bool> used = f.Reachable();
    std::vector<int> map(f.nodes.size(), -1);
    constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
    for (std::size_t i = 0; i < f.nodes.size(); ++i) {
        if (!used[i])
            continue;
        const Node& n = f.nodes[i];
        switch (n.op) {
        case Op::Sin:
        case Op::Cos:
        case Op::Tan:
        case Op::Csc:
        case Op::Sec:
        case Op::Cot:
            // The factor goes on the argument: sin(30) takes the sine of about 0.5236 and gives
            // 0.5. Being part of the tree, it also enters a later derivative through the chain
            // rule.
            map[i] = b.Function(n.op, b.Mul(b.Num(kRadiansPerDegree), map[static_cast<std::size_t>(n.a)]));
            break;
        case Op::Asin:
        case Op::Acos:
        case Op::Atan:
            // Here the factor goes on the result: asin(1) is about 1.5708, times 57.2958 gives 90.
            map[i] = b.Mul(b.Num(1.0 / kRadiansPerDegree), b.Function(n.op, map[static_cast<std::size_t>(n.a)]));
            break;
        default: map[i] = b.Copy(f, i, map, nullptr); break;
        }
    }
    b.out.root = map[static_cast<std::size_t>(f.root)];
    return b.out;
}

Tree Derivative(const Tree& f)
{
    Builder b;
    if (f.Empty())
        return b.out;
    const std::vector<bool> used = f.Reachable();
    const std::vector<bool> hasX = f.DependsOnX();
    // u[i]: node i copied; d[i]: its derivative. Both in the new tree, so
    // the derivative shares the function's own subexpressions.
    std::vector<int> u(f.nodes.size(), -1);
    std::vector<int> d(f.nodes.size(), -1);
    for (std::size_t i = 0; i < f.nodes.size(); ++i) {
        if (!used[i])
            continue;
        u[i] = b.Copy(f, i, u, nullptr);
        const Node& n = f.nodes[i];
        // Settles every constant subtree at once, so that ln(3) gives 0 rather than passing
        // through the rule for Ln.
        if (!hasX[i]) {
            d[i] = b.Num(0.0);
            continue;
        }
        // These are indices, not references, so they stay good while the rules below add nodes.
        const int A = n.a >= 0 ? u[static_cast<std::size_t>(n.a)] : -1;
        const int B = n.b >= 0 ? u[static_cast<std::size_t>(n.b)] : -1;
        const int dA = n.a >= 0 ? d[static_cast<std::size_t>(n.a)] : -1;
        const int dB = n.b >= 0 ? d[static_cast<std::size_t>(n.b)] : -1;
        const bool aHasX = n.a >= 0 && hasX[static_cast<std::size_t>(n.a)];
        const bool bHasX = n.b >= 0 && hasX[static_cast<std::size_t>(n.b)];
        const int U = u[i];
        auto two = [&] { return b.Num(2.0); };
        int r = -1;
        switch (n.op) {
        case Op::X: r = b.Num(1.0); break;
        case Op::Add: r = b.Add(dA, dB); break;
        case Op::Sub: r = b.Sub(dA, dB); break;
        case Op::Neg: r = b.Neg(dA); break;
        // Zero terms vanish in the constructors: for 3*x this is 0*x + 3*1, which comes out as 3.
        case Op::Mul: r = b.Add(b.Mul(dA, B), b.Mul(A, dB)); break;
        // A constant denominator avoids the square, so x/2 gives 0.5. For 1/x the full rule yields
        // (0 - 1)/x^2, that is -1/x^2.
        case Op::Div:
            if (!bHasX)
                r = b.Div(dA, B);
            else
                r = b.Div(b.Sub(b.Mul(dA, B), b.Mul(A, dB)), b.Pow(B, two()));
            break;
        // A constant exponent needs its own case because the general rule takes ln of the base,
        // which would leave x^2 without a slope for negative x. Thus x^3 gives 3*x^2, e^(2x) gives
        // 2*e^(2x), and 2^x gives 2^x*ln(2). For x^x the result is x^x*(ln(x) + x/x), as no rule
        // cancels x/x.
        case Op::Pow:
            if (!bHasX)
                r = b.Mul(b.Mul(B, b.Pow(A, b.Sub(B, b.Num(1.0)))), dA);
            else if (!aHasX && f.nodes[static_cast<std::size_t>(n.a)].op == Op::E)
                r = b.Mul(U, dB);
            else if (!aHasX)
                r = b.Mul(b.Mul(U, b.Function(Op::Ln, A)), dB);
            else
                r = b.Mul(U, b.Add(b.Mul(dB, b.Function(Op::Ln, A)), b.Div(b.Mul(B, dA), A)));
            break;
        case Op::Sin: r = b.Mul(b.Function(Op::Cos, A), dA); break;
        case Op::Cos: r = b.Neg(b.Mul(b.Function(Op::Sin, A), dA)); break;
        case Op::Tan: r = b.Mul(b.Pow(b.Function(Op::Sec, A), two()), dA); break;
        case Op::Csc: r = b.Neg(b.Mul(b.Mul(U, b.Function(Op::Cot, A)), dA)); break;
        case Op::Sec: r = b.Mul(b.Mul(U, b.Function(Op::Tan, A)), dA); break;
        case Op::Cot: r = b.Neg(b.Mul(b.Pow(b.Function(Op::Csc, A), two()), dA)); break;
        case Op::Asin:
            r = b.Div(dA, b.Function(Op::Sqrt, b.Sub(b.Num(1.0), b.Pow(A, two()))));
            break;
        case Op::Acos:
            r = b.Neg(b.Div(dA, b.Function(Op::Sqrt, b.Sub(b.Num(1.0), b.Pow(A, two())))));
            break;
        case Op::Atan: r = b.Div(dA, b.Add(b.Num(1.0), b.Pow(A, two()))); break;
        case Op::Sinh: r = b.Mul(b.Function(Op::Cosh, A), dA); break;
        case Op::Cosh: r = b.Mul(b.Function(Op::Sinh, A), dA); break;
        case Op::Tanh: r = b.Div(dA, b.Pow(b.Function(Op::Cosh, A), two())); break;
        case Op::Exp: r = b.Mul(U, dA); break;
        case Op::Ln: r = b.Div(dA, A); break;
        case Op::Log: r = b.Div(dA, b.Mul(A, b.Function(Op::Ln, b.Num(10.0)))); break;
        // Uses the root already copied as U, so sqrt(x) gives 1/(2*sqrt(x)) without a second root
        // node.
        case Op::Sqrt: r = b.Div(dA, b.Mul(two(), U)); break;
        // |x| gives sign(x), and differentiating again gives 0 by the rule for steps.
        case Op::Abs: r = b.Mul(b.Function(Op::Sign, A), dA); break;
        // Steps are flat wherever they are defined.
        case Op::Floor:
        case Op::Ceil:
        case Op::Sign: r = b.Num(0.0); break;
        case Op::Number:
        case Op::Pi:
        case Op::E:
        case Op::Param: r = b.Num(0.0); break;
        }
        d[i] = r;
    }
    // The copied function remains in the tree, but only what the derivative uses is reachable from
    // this root; a second pass for the next derivative skips the rest.
    b.out.root = d[static_cast<std::size_t>(f.root)];
    return b.out;
}

} // namespace expr
