#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A typed function y = f(x) as one tree: parsed once, then evaluated,
// printed, differentiated and spoken from that tree.
//
// The tree is kept in one array in which every node comes after its
// operands, so every pass over it is a loop in array order and none recurses:
// a long input cannot overflow the stack anywhere after the parser, and the
// parser itself stops at a fixed depth. Derived trees (derivatives) share
// operands, which keeps them linear in size.
namespace expr {

enum class Op : std::uint8_t {
    Number, Pi, E, X, Param,
    Add, Sub, Mul, Div, Pow, Neg,
    Sin, Cos, Tan, Csc, Sec, Cot, Asin, Acos, Atan, Sinh, Cosh, Tanh,
    Exp, Ln, Log, Sqrt, Abs, Floor, Ceil, Sign
};

bool IsBinary(Op op);
bool IsFunction(Op op); // sin ... sign: one operand, written name(operand)
// The name a function is typed as ("sin", "sqrt"); empty for other ops.
std::string_view FunctionName(Op op);

// The parameters, in the order their slots take: a, b, c, d, k.
constexpr int kParams = 5;
constexpr std::array<char, kParams> kParamLetters{'a', 'b', 'c', 'd', 'k'};
using Params = std::array<double, kParams>;

// Bounds on hostile input, checked before any structure is built.
constexpr std::size_t kMaxCharacters = 1000;
constexpr int kMaxNesting = 100;

struct Node {
    Op op = Op::Number;
    int a = -1; // first operand, an earlier index
    int b = -1; // second operand of a binary op
    double value = 0.0; // Number
    int param = 0;      // Param: index into Params
};

class Tree {
public:
    std::vector<Node> nodes;
    int root = -1;

    bool Empty() const { return root < 0; }
    int Number(double v);
    int Leaf(Op op, int param = 0);
    int Unary(Op op, int a);
    int Binary(Op op, int a, int b);
    int Append(const Node& n);

    // The nodes the root depends on, by index.
    std::vector<bool> Reachable() const;
    // Whether each node's value depends on x.
    std::vector<bool> DependsOnX() const;
    // Which parameters the function uses.
    std::array<bool, kParams> UsedParams() const;
    // The number of nodes the root depends on.
    std::size_t Size() const;
};

struct ParseResult {
    Tree tree;          // empty when the text is not a function
    std::string error;  // one line naming the place, when it is not
    bool Ok() const { return !tree.Empty(); }
};

// Reads the right-hand side of y = ... (UTF-8).
ParseResult Parse(std::string_view text);

} // namespace expr
