/*
 * Flattens a function tree into a list of instructions and evaluates it. Compile keeps the nodes
 * that the root or a requested output needs, in array order, and renumbers their operands, so that
 * an instruction reads only results computed before it. One evaluator runs the list for a single x
 * with one value per instruction, the other for blocks of x with a row of values per instruction.
 * Both do plain arithmetic themselves and leave functions and powers to Apply. Their working
 * buffers are members that const calls write to, so two threads must not evaluate the same program
 * at once.
 */
#include "expr/Program.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace expr {

// One-operand operations ignore b. An undefined argument raises no error here; the infinity or NaN
// from the division or the maths library is passed on.
double Apply(Op op, double a, double b)
{
    switch (op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
    case Op::Pow: return std::pow(a, b);
    case Op::Neg: return -a;
    case Op::Sin: return std::sin(a);
    case Op::Cos: return std::cos(a);
    case Op::Tan: return std::tan(a);
    case Op::Csc: return 1.0 / std::sin(a);
    case Op::Sec: return 1.0 / std::cos(a);
    case Op::Cot: return 1.0 / std::tan(a);
    case Op::Asin: return std::asin(a);
    case Op::Acos: return std::acos(a);
    case Op::Atan: return std::atan(a);
    case Op::Sinh: return std::sinh(a);
    case Op::Cosh: return std::cosh(a);
    case Op::Tanh: return std::tanh(a);
    case Op::Exp: return std::exp(a);
    case Op::Ln: return std::log(a);
    case Op::Log: return std::log10(a);
    case Op::Sqrt: return std::sqrt(a);
    case Op::Abs: return std::fabs(a);
    case Op::Floor: return std::floor(a);
    case Op::Ceil: return std::ceil(a);
    // NaN is passed on first, since it fails both comparisons and would otherwise come out as 0.
    case Op::Sign: return std::isnan(a) ? a : a > 0.0 ? 1.0 : a < 0.0 ? -1.0 : 0.0;
    // Leaves have nothing to compute and are handled by the evaluators. They are listed instead of
    // using a default label, so that a compiler can warn about an operation left out.
    case Op::Number:
    case Op::Pi:
    case Op::E:
    case Op::X:
    case Op::Param: break;
    }
    return a;
}

Program Program::Compile(const Tree& tree, const std::vector<int>& extraOutputs)
{
    Program program;
    if (tree.Empty())
        return program;
    std::vector<bool> used = tree.Reachable();
    for (int extra : extraOutputs) {
        // An extra output pulls in what it reads as well.
        if (extra < 0 || static_cast<std::size_t>(extra) >= tree.nodes.size())
            continue;
        std::vector<bool> more(tree.nodes.size(), false);
        more[static_cast<std::size_t>(extra)] = true;
        // One downward pass is enough, because operands have lower indices than their users.
        // Testing before the decrement lets the unsigned index reach 0 and still end the loop.
        for (std::size_t i = static_cast<std::size_t>(extra) + 1; i-- > 0;) {
            if (!more[i])
                continue;
            used[i] = true;
            if (tree.nodes[i].a >= 0)
                more[static_cast<std::size_t>(tree.nodes[i].a)] = true;
            if (tree.nodes[i].b >= 0)
                more[static_cast<std::size_t>(tree.nodes[i].b)] = true;
        }
    }
    // Maps a node's index to its instruction's, with -1 for a node left out. If nodes 0, 2 and 3
    // are used, they get 0, 1 and 2.
    std::vector<int> slot(tree.nodes.size(), -1);
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        if (!used[i])
            continue;
        const Node& n = tree.nodes[i];
        Instruction in{n.op, n.a >= 0 ? slot[static_cast<std::size_t>(n.a)] : -1,
                       n.b >= 0 ? slot[static_cast<std::size_t>(n.b)] : -1, n.value};
        // For a parameter, a holds the parameter's number and not an instruction index, so code
        // that reads a must look at op first.
        if (n.op == Op::Param)
            in.a = n.param;
        else if (n.op == Op::Pi)
            in.value = std::numbers::pi;
        else if (n.op == Op::E)
            in.value = std::numbers::e;
        // Both constants become plain numbers, so the evaluators need no case for them.
        if (n.op == Op::Pi || n.op == Op::E)
            in.op = Op::Number;
        slot[i] = static_cast<int>(program.code_.size());
        program.code_.push_back(in);
    }
    // The root must stay output 0: operator() and Evaluate read it there.
    program.outputs_.push_back(slot[static_cast<std::size_t>(tree.root)]);
    // An index out of range keeps its place as -1 and later reads as NaN, so the outputs after it
    // do not shift.
    for (int extra : extraOutputs)
        program.outputs_.push_back(extra >= 0 && static_cast<std::size_t>(extra) < slot.size()
                                       ? slot[static_cast<std::size_t>(extra)]
                                       : -1);
    program.scratch_.resize(program.code_.size());
    return program;
}

long Program::Cost() const
{
    long cost = 0;
    // Leaves count as well: x^2 + 1 built from five nodes costs 1 + 1 + 4 + 1 + 1 = 8.
    for (const Instruction& in : code_)
        cost += IsFunction(in.op) || in.op == Op::Pow ? 4 : 1;
    return cost;
}

// r needs room for one double per instruction.
void Program::Run(const Params& p, double x, double* r) const
{
    const std::size_t n = code_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Instruction& in = code_[i];
        switch (in.op) {
        case Op::Number: r[i] = in.value; break;
        case Op::X: r[i] = x; break;
        case Op::Param: r[i] = p[static_cast<std::size_t>(in.a)]; break;
        case Op::Add: r[i] = r[in.a] + r[in.b]; break;
        case Op::Sub: r[i] = r[in.a] - r[in.b]; break;
        case Op::Mul: r[i] = r[in.a] * r[in.b]; break;
        case Op::Div: r[i] = r[in.a] / r[in.b]; break;
        case Op::Neg: r[i] = -r[in.a]; break;
        // Functions and powers end up here. A function has b = -1, which must not be used as an
        // index.
        default: r[i] = Apply(in.op, r[in.a], in.b >= 0 ? r[in.b] : 0.0); break;
        }
    }
}

double Program::operator()(const Params& p, double x) const
{
    if (code_.empty())
        return std::nan("");
    Run(p, x, scratch_.data());
    return scratch_[static_cast<std::size_t>(outputs_[0])];
}

void Program::Evaluate(const Params& p, const double* xs, double* out, std::size_t n) const
{
    if (code_.empty()) {
        for (std::size_t k = 0; k < n; ++k)
            out[k] = std::nan("");
        return;
    }
    // Extra outputs are computed too and then dropped: with two of them a row is 3 wide, and the
    // root's values lie at all[0], all[3], all[6].
    std::vector<double> all(n * outputs_.size());
    Outputs(p, xs, n, all.data(), outputs_.size());
    for (std::size_t k = 0; k < n; ++k)
        out[k] = all[k * outputs_.size()];
}

// The stride must be at least the number of outputs, or the row of one x would overwrite the next.
// Places beyond the outputs in a row are left untouched.
void Program::Outputs(const Params& p, const double* xs, std::size_t n, double* out, std::size_t stride) const
{
    constexpr std::size_t kBlock = 64;
    const std::size_t m = code_.size();
    if (m == 0) {
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t o = 0; o < outputs_.size(); ++o)
                out[k * stride + o] = std::nan("");
        return;
    }
    // Row i starts at i * kBlock. The resize has to come before the loop, which takes pointers
    // into the buffer.
    block_.resize(m * kBlock);
    for (std::size_t start = 0; start < n; start += kBlock) {
        // The last block may be short: 150 values run as 64, 64 and 22.
        const std::size_t count = std::min(kBlock, n - start);
        for (std::size_t i = 0; i < m; ++i) {
            const Instruction& in = code_[i];
            double* r = &block_[i * kBlock];
            const double* a = in.a >= 0 && in.op != Op::Param ? &block_[static_cast<std::size_t>(in.a) * kBlock]
                                                              : nullptr;
            const double* b = in.b >= 0 ? &block_[static_cast<std::size_t>(in.b) * kBlock] : nullptr;
            // The operation is chosen once per block and not once per value, which leaves simple
            // loops over adjacent doubles.
            switch (in.op) {
            case Op::Number: std::fill(r, r + count, in.value); break;
            case Op::X: std::copy(xs + start, xs + start + count, r); break;
            case Op::Param: std::fill(r, r + count, p[static_cast<std::size_t>(in.a)]); break;
            case Op::Add: for (std::size_t k = 0; k < count; ++k) r[k] = a[k] + b[k]; break;
            case Op::Sub: for (std::size_t k = 0; k < count; ++k) r[k] = a[k] - b[k]; break;
            case Op::Mul: for (std::size_t k = 0; k < count; ++k) r[k] = a[k] * b[k]; break;
            case Op::Div: for (std::size_t k = 0; k < count; ++k) r[k] = a[k] / b[k]; break;
            case Op::Neg: for (std::size_t k = 0; k < count; ++k) r[k] = -a[k]; break;
            default:
                for (std::size_t k = 0; k < count; ++k)
                    r[k] = Apply(in.op, a[k], b ? b[k] : 0.0);
                break;
            }
        }
        // Turns rows per instruction into rows per x: with a stride of 3, output 2 of xs[65]
        // (start 64, k 1) goes to out[197].
        for (std::size_t k = 0; k < count; ++k)
            for (std::size_t o = 0; o < outputs_.size(); ++o)
                out[(start + k) * stride + o] =
                    outputs_[o] >= 0 ? block_[static_cast<std::size_t>(outputs_[o]) * kBlock + k] : std::nan("");
    }
}

void Program::Outputs(const Params& p, double x, double* out) const
{
    if (code_.empty()) {
        for (std::size_t k = 0; k < outputs_.size(); ++k)
            out[k] = std::nan("");
        return;
    }
    Run(p, x, scratch_.data());
    for (std::size_t k = 0; k < outputs_.size(); ++k)
        out[k] = outputs_[k] >= 0 ? scratch_[static_cast<std::size_t>(outputs_[k])] : std::nan("");
}

} // namespace expr
