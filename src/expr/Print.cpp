#include "expr/Print.h"

#include "core/Numbers.h"

#include <cmath>

namespace expr {

namespace {

// Past this, a text is no help to a reader or a listener.
constexpr std::size_t kLongest = 16000;

enum Level { kSum = 1, kProduct = 2, kUnary = 3, kPower = 4, kAtom = 5 };

// ---- Printing ---------------------------------------------------------------

// A printed operand: its text without its leading minus, which is kept apart
// so that sums and products can gather signs ("y - 2x", not "y + -2x").
// Only products, quotients and plain negations keep it apart; a sum never.
struct Piece {
    std::string body;
    bool negative = false;
    int level = kAtom;
    bool quotient = false;
    bool negatedSum = false; // "-(x + 1)": the bracket is there for the sign
};

std::string Bracket(const std::string& s)
{
    return "(" + s + ")";
}

std::string Full(const Piece& p)
{
    return p.negative ? "-" + p.body : p.body;
}

bool IsLetterChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigitChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

// What goes between two factors so that the product reads back as typed.
std::string Between(const std::string& left, const std::string& right)
{
    const char l = left.back();
    const char r = right.front();
    if (IsDigitChar(r))
        return "*";
    if (r == '(')
        return "";
    if (IsDigitChar(l) && IsLetterChar(r) && (right.size() == 1 || !IsLetterChar(right[1])) && l != '.')
        return "";
    return " ";
}

Piece PrintNode(const Node& n, const Piece* a, const Piece* b)
{
    Piece p;
    switch (n.op) {
    case Op::Number:
        p.negative = std::signbit(n.value) && n.value != 0.0;
        p.body = NumberText(std::fabs(n.value));
        return p;
    case Op::Pi: p.body = "pi"; return p;
    case Op::E: p.body = "e"; return p;
    case Op::X: p.body = "x"; return p;
    case Op::Param: p.body = std::string(1, kParamLetters[static_cast<std::size_t>(n.param)]); return p;
    case Op::Neg:
        p = *a;
        if (p.negatedSum) {
            p.body = p.body.substr(1, p.body.size() - 2);
            p.level = kSum;
            p.negatedSum = false;
            p.negative = false;
            return p;
        }
        if (p.level <= kSum) {
            p.body = Bracket(p.body);
            p.level = kAtom;
            p.negatedSum = true;
        }
        p.negative = !p.negative;
        return p;
    case Op::Add:
    case Op::Sub: {
        const bool minus = (n.op == Op::Sub) != b->negative;
        const std::string right = b->level <= kSum ? Bracket(b->body) : b->body;
        // A sum's sign belongs to its first term, so it stays in the text.
        p.body = Full(*a) + (minus ? " - " : " + ") + right;
        p.level = kSum;
        return p;
    }
    case Op::Mul: {
        // a(bc) is (ab)c, but a(b/c) written without its bracket would read
        // as (ab)/c.
        const std::string left = a->level < kProduct ? Bracket(a->body) : a->body;
        const std::string right = b->level < kProduct || b->quotient ? Bracket(b->body) : b->body;
        p.negative = a->negative != b->negative;
        p.body = left + Between(left, right) + right;
        p.level = kProduct;
        return p;
    }
    case Op::Div: {
        const std::string left = a->level < kProduct ? Bracket(a->body) : a->body;
        const std::string right = b->level <= kProduct ? Bracket(b->body) : b->body;
        p.negative = a->negative != b->negative;
        p.body = left + "/" + right;
        p.level = kProduct;
        p.quotient = true;
        return p;
    }
    case Op::Pow: {
        const std::string base = a->negative || a->level < kAtom ? Bracket(Full(*a)) : a->body;
        const std::string exponent = b->level < kAtom ? Bracket(Full(*b)) : Full(*b);
        p.body = base + "^" + exponent;
        p.level = kPower;
        return p;
    }
    default:
        p.body = std::string(FunctionName(n.op)) + Bracket(Full(*a));
        return p;
    }
}

// ---- Speaking ---------------------------------------------------------------

struct Spoken {
    std::string text;
    int level = kAtom;
    bool startsWithNumber = false;
    // Ends in a part a listener cannot hear the end of (a denominator or an
    // exponent that is a sum): what follows is set off by a pause.
    bool open = false;
};

std::string_view SpokenName(Op op)
{
    switch (op) {
    case Op::Sin: return "sine of ";
    case Op::Cos: return "cosine of ";
    case Op::Tan: return "tangent of ";
    case Op::Csc: return "cosecant of ";
    case Op::Sec: return "secant of ";
    case Op::Cot: return "cotangent of ";
    case Op::Asin: return "inverse sine of ";
    case Op::Acos: return "inverse cosine of ";
    case Op::Atan: return "inverse tangent of ";
    case Op::Sinh: return "hyperbolic sine of ";
    case Op::Cosh: return "hyperbolic cosine of ";
    case Op::Tanh: return "hyperbolic tangent of ";
    case Op::Exp: return "the exponential of ";
    case Op::Ln: return "the natural log of ";
    case Op::Log: return "the log of ";
    case Op::Sqrt: return "the square root of ";
    case Op::Abs: return "the absolute value of ";
    case Op::Floor: return "the floor of ";
    case Op::Ceil: return "the ceiling of ";
    case Op::Sign: return "the sign of ";
    default: return "";
    }
}

// An operand that is itself a sum is heard as one thing.
std::string Grouped(const Spoken& s)
{
    return s.level <= kSum ? "the quantity " + s.text : s.text;
}

std::string Joined(const Spoken& left, std::string_view word)
{
    return left.text + (left.open ? ", " : " ") + std::string(word);
}

Spoken SpeakNode(const Node& n, const Spoken* a, const Spoken* b)
{
    Spoken s;
    switch (n.op) {
    case Op::Number:
        s.text = (n.value < 0.0 ? "negative " : "") + NumberText(std::fabs(n.value));
        s.startsWithNumber = n.value >= 0.0;
        return s;
    case Op::Pi: s.text = "pi"; return s;
    case Op::E: s.text = "e"; return s;
    case Op::X: s.text = "x"; return s;
    case Op::Param: s.text = std::string(1, kParamLetters[static_cast<std::size_t>(n.param)]); return s;
    case Op::Neg:
        s.text = "negative " + Grouped(*a);
        s.level = kUnary;
        s.open = a->open;
        return s;
    case Op::Add:
    case Op::Sub:
        s.text = Joined(*a, n.op == Op::Add ? "plus " : "minus ") + (b->level <= kSum ? Grouped(*b) : b->text);
        s.level = kSum;
        s.startsWithNumber = a->startsWithNumber;
        s.open = b->open;
        return s;
    case Op::Mul: {
        const bool times = b->startsWithNumber || a->level <= kSum || b->level <= kSum || a->open;
        s.text = Grouped(*a) + (times ? (a->open ? ", times " : " times ") : " ") + Grouped(*b);
        s.level = kProduct;
        s.startsWithNumber = a->startsWithNumber;
        s.open = b->open || b->level <= kSum;
        return s;
    }
    case Op::Div:
        if (a->level <= kSum) {
            s.text = "the fraction with numerator " + a->text + " and denominator " + b->text;
        } else {
            s.text = Joined(*a, "over ") + b->text;
        }
        s.level = kProduct;
        s.startsWithNumber = a->startsWithNumber && a->level > kSum;
        s.open = b->level < kAtom || b->open;
        return s;
    case Op::Pow: {
        const std::string base = a->level < kAtom ? Grouped(*a) + "," : a->text;
        const bool number = b->level == kAtom && b->startsWithNumber;
        if (number && b->text == "2")
            s.text = base + " squared";
        else if (number && b->text == "3")
            s.text = base + " cubed";
        else
            s.text = base + " to the power " + Grouped(*b);
        s.level = kPower;
        s.startsWithNumber = a->startsWithNumber && a->level == kAtom;
        s.open = !number && b->level < kAtom;
        return s;
    }
    default:
        s.text = std::string(SpokenName(n.op)) + Grouped(*a);
        s.level = kUnary;
        s.open = a->level < kAtom || a->open;
        return s;
    }
}

// Builds each reachable node's form from its operands', in array order.
template <typename Form, typename Make>
std::string Render(const Tree& f, Make make, std::string (*whole)(const Form&))
{
    if (f.Empty())
        return {};
    const std::vector<bool> used = f.Reachable();
    std::vector<Form> forms(f.nodes.size());
    for (std::size_t i = 0; i < f.nodes.size(); ++i) {
        if (!used[i])
            continue;
        const Node& n = f.nodes[i];
        const Form* a = n.a >= 0 ? &forms[static_cast<std::size_t>(n.a)] : nullptr;
        const Form* b = n.b >= 0 ? &forms[static_cast<std::size_t>(n.b)] : nullptr;
        forms[i] = make(n, a, b);
        if (whole(forms[i]).size() > kLongest)
            return {};
    }
    // Operands are needed only until their user is built; the last form is
    // the root's.
    return whole(forms[static_cast<std::size_t>(f.root)]);
}

std::string PieceText(const Piece& p)
{
    return Full(p);
}

std::string SpokenText(const Spoken& s)
{
    return s.text;
}

} // namespace

std::string Print(const Tree& f)
{
    return Render<Piece>(f, PrintNode, PieceText);
}

std::string Speak(const Tree& f)
{
    return Render<Spoken>(f, SpeakNode, SpokenText);
}

} // namespace expr
