#pragma once

#include "expr/Expression.h"

#include <cstddef>
#include <vector>

namespace expr {

// A tree compiled to a flat list of instructions, each reading earlier
// results by index and writing one of its own: evaluating is one loop over
// the list. Operands a tree shares (derivatives do) are computed once.
//
// Besides the root, further nodes of the tree can be asked for as outputs;
// their values come with the root's at no extra cost.
class Program {
public:
    Program() = default;
    static Program Compile(const Tree& tree, const std::vector<int>& extraOutputs = {});

    bool Empty() const { return code_.empty(); }
    std::size_t Instructions() const { return code_.size(); }
    std::size_t Outputs() const { return outputs_.size(); }
    // The work of one evaluation, in units of one arithmetic instruction: a
    // function or a power counts as four.
    long Cost() const;

    // The root's value at x. Undefined points (a zero denominator, ln of a
    // negative number, tan at its pole) give a non-finite value.
    double operator()(const Params& p, double x) const;
    // The root's value at each of n x values.
    void Evaluate(const Params& p, const double* xs, double* out, std::size_t n) const;
    // Every output at x: out[0] is the root, out[1 + i] extra output i.
    void Outputs(const Params& p, double x, double* out) const;
    // Every output at each of n x values: the outputs of xs[k] at
    // out[k * stride ...]. Runs instruction by instruction over blocks of x,
    // which is several times faster than one x at a time.
    void Outputs(const Params& p, const double* xs, std::size_t n, double* out, std::size_t stride) const;

private:
    struct Instruction {
        Op op;
        int a;
        int b;
        double value;
    };
    std::vector<Instruction> code_;
    std::vector<int> outputs_; // instruction indices
    mutable std::vector<double> scratch_;
    mutable std::vector<double> block_;

    void Run(const Params& p, double x, double* r) const;
};

// The plain value of one operation, as the program computes it.
double Apply(Op op, double a, double b = 0.0);

} // namespace expr
