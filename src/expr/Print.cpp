/*
 * Writes a function tree out as typed notation and as spoken English. Both go through one pass
 * over the node array, which builds a form for each reachable node from its operands' finished
 * forms, so operands must stand before their users in the array. A form carries its text and a
 * binding level, by which the node above decides on a bracket or on the words "the quantity". The
 * printed form also holds its sign apart, while the spoken one notes whether a pause must follow
 * it. The spoken builders work on bare forms and need no tree.
 */
#include "expr/Print.h"

#include "expr/Spoken.h"

#include "core/Numbers.h"

#include <array>
#include <cctype>
#include <cmath>

namespace expr {

namespace {

// Past this, a text is no help to a reader or a listener.
constexpr std::size_t kLongest = 16000;

// ---- Printing ---------------------------------------------------------------

// A printed operand: its text without its leading minus, which is kept apart
// so that sums and products can gather signs ("y - 2x", not "y + -2x").
// Only products, quotients and plain negations keep it apart; a sum never.
struct Piece {
    std::string body;
    bool negative = false;
    // Binding level of the body without its sign. Symbols, numbers and functions keep kAtom and so
    // need no bracket.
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
    // Both texts must be non-empty, since the characters that touch choose the separator.
    const char l = left.back();
    const char r = right.front();
    if (IsDigitChar(r))
        return "*";
    if (r == '(')
        return "";
    // A digit joins a letter directly only if no second letter follows: "2x" and "3x^2", but "2
    // sin(x)" and "2 pi" with the space below.
    if (IsDigitChar(l) && IsLetterChar(r) && (right.size() == 1 || !IsLetterChar(right[1])) && l != '.')
        return "";
    return " ";
}

Piece PrintNode(const Node& n, const Piece* a, const Piece* b)
{
    Piece p;
    switch (n.op) {
    case Op::Number:
        // Negative zero prints as plain "0".
        p.negative = std::signbit(n.value) && n.value != 0.0;
        p.body = NumberText(std::fabs(n.value));
        return p;
    case Op::Pi: p.body = "pi"; return p;
    case Op::E: p.body = "e"; return p;
    case Op::X: p.body = "x"; return p;
    case Op::Param: p.body = std::string(1, kParamLetters[static_cast<std::size_t>(n.param)]); return p;
    case Op::Neg:
        p = *a;
        // Negating "-(x + 1)" again drops both the sign and its bracket. The level goes back to
        // kSum, so that the node above brackets "x + 1" anew where it has to.
        if (p.negatedSum) {
            p.body = p.body.substr(1, p.body.size() - 2);
            p.level = kSum;
            p.negatedSum = false;
            p.negative = false;
            return p;
        }
        // A sum has no separate sign to flip, so it is bracketed first and counts as an atom from
        // then on.
        if (p.level <= kSum) {
            p.body = Bracket(p.body);
            p.level = kAtom;
            p.negatedSum = true;
        }
        p.negative = !p.negative;
        return p;
    case Op::Add:
    case Op::Sub: {
        // The operator and the right operand's sign merge into one: y + (-2x) gives false != true,
        // so " - ", and y - (-2x) gives true != true, so " + ".
        const bool minus = (n.op == Op::Sub) != b->negative;
        // A sum on the right keeps its bracket, or a - (b + c) would read as (a - b) + c. The left
        // operand needs none.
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
        // Like signs cancel, so (-a)(-b) prints as "a b".
        p.negative = a->negative != b->negative;
        p.body = left + Between(left, right) + right;
        p.level = kProduct;
        return p;
    }
    case Op::Div: {
        const std::string left = a->level < kProduct ? Bracket(a->body) : a->body;
        // One level stricter than the numerator: a/(b c) without its bracket would read as (a/b)
        // c.
        const std::string right = b->level <= kProduct ? Bracket(b->body) : b->body;
        p.negative = a->negative != b->negative;
        p.body = left + "/" + right;
        p.level = kProduct;
        p.quotient = true;
        return p;
    }
    case Op::Pow: {
        // The base's sign goes inside the bracket, because (-2)^2 is 4 while -2^2 is usually read
        // as -4. A power as the base is bracketed too, as in "(x^2)^3".
        const std::string base = a->negative || a->level < kAtom ? Bracket(Full(*a)) : a->body;
        // A negative atom needs no bracket here: "x^-2".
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

Spoken SpeakNode(const Node& n, const Spoken* a, const Spoken* b)
{
    switch (n.op) {
    case Op::Number: return SpokenNumber(n.value);
    case Op::Pi: return SpokenSymbol("pi");
    case Op::E: return SpokenSymbol("e");
    case Op::X: return SpokenSymbol("x");
    case Op::Param: return SpokenSymbol(std::string(1, kParamLetters[static_cast<std::size_t>(n.param)]));
    case Op::Neg: return SpokenNegation(*a);
    case Op::Add:
    case Op::Sub: return SpokenSum(*a, *b, n.op == Op::Sub);
    case Op::Mul: return SpokenProduct(*a, *b);
    case Op::Div: return SpokenQuotient(*a, *b);
    case Op::Pow: return SpokenPower(*a, *b);
    default: return SpokenFunction(n.op, *a);
    }
}

// Builds each reachable node's form from its operands', in array order.
template <typename Form, typename Make>
std::string Render(const Tree& f, Make make, std::string (*whole)(const Form&))
{
    if (f.Empty())
        return {};
    const std::vector<bool> used = f.Reachable();
    // Sized once, so the operand pointers taken in the loop stay valid.
    std::vector<Form> forms(f.nodes.size());
    for (std::size_t i = 0; i < f.nodes.size(); ++i) {
        if (!used[i])
            continue;
        const Node& n = f.nodes[i];
        const Form* a = n.a >= 0 ? &forms[static_cast<std::size_t>(n.a)] : nullptr;
        const Form* b = n.b >= 0 ? &forms[static_cast<std::size_t>(n.b)] : nullptr;
        forms[i] = make(n, a, b);
        // Every form is measured, not just the root's, because a shared operand can double the
        // text at each node: twenty products of the previous node with itself would make over a
        // million characters from one letter.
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

// The names end in a space, ready for the argument. Those that begin with "the " make
// SpokenProduct put "times" before them.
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
    // The comma is the pause after an open left part: "1 over x minus b, plus c".
    return left.text + (left.open ? ", " : " ") + std::string(word);
}

} // namespace

Spoken SpokenNumber(double v)
{
    Spoken s;
    // "minus" as the sign is read aloud in class, and as the printed "-" is
    // said everywhere else.
    const bool negative = std::signbit(v) && v != 0.0;
    s.text = (negative ? "minus " : "") + NumberText(std::fabs(v));
    s.startsWithNumber = !negative;
    return s;
}

Spoken SpokenSymbol(std::string_view name)
{
    Spoken s;
    for (std::size_t k = 0; k < name.size(); ++k) {
        // Only the first digit after a letter is set apart, so "x12" becomes "x 12".
        const bool digitAfterLetter = k > 0 && std::isdigit(static_cast<unsigned char>(name[k])) &&
                                      std::isalpha(static_cast<unsigned char>(name[k - 1]));
        if (digitAfterLetter)
            s.text += ' ';
        s.text += name[k];
    }
    return s;
}

Spoken SpokenNegation(const Spoken& a)
{
    Spoken s;
    s.text = "minus " + Grouped(a);
    s.level = kUnary;
    s.open = a.open;
    return s;
}

Spoken SpokenSum(const Spoken& a, const Spoken& b, bool minus)
{
    Spoken s;
    // Only the right operand is grouped: a - (b + c) is heard as "a minus the quantity b plus c",
    // while (a - b) + c is simply spoken in order.
    s.text = Joined(a, minus ? "minus " : "plus ") + (b.level <= kSum ? Grouped(b) : b.text);
    s.level = kSum;
    s.startsWithNumber = a.startsWithNumber;
    s.open = b.open;
    return s;
}

Spoken SpokenProduct(const Spoken& a, const Spoken& b)
{
    Spoken s;
    // A factor that starts with a number or with "the" would run into the
    // one before it ("2 3", "2 the exponential").
    const bool times = b.startsWithNumber || a.level <= kSum || b.level <= kSum || a.open ||
                       b.text.rfind("the ", 0) == 0;
    s.text = Grouped(a) + (times ? (a.open ? ", times " : " times ") : " ") + Grouped(b);
    s.level = kProduct;
    s.startsWithNumber = a.startsWithNumber;
    // Words that follow a sum in last place would be heard as part of it.
    s.open = b.open || b.level <= kSum;
    return s;
}

Spoken SpokenQuotient(const Spoken& a, const Spoken& b)
{
    Spoken s;
    // With "over" after a sum, "x plus 1 over b" would be heard as x + 1/b, so the numerator is
    // announced instead.
    if (a.level <= kSum)
        s.text = "the fraction with numerator " + a.text + " and denominator " + b.text;
    else
        s.text = Joined(a, "over ") + b.text;
    s.level = kProduct;
    s.startsWithNumber = a.startsWithNumber && a.level > kSum;
    // The denominator is spoken without "the quantity", so one longer than an atom relies on the
    // pause after it.
    s.open = b.level < kAtom || b.open;
    return s;
}

Spoken SpokenPower(const Spoken& base, const Spoken& exponent)
{
    // Indexed by the exponent itself; entry 0 only fills the place, as 0 is ruled out below.
    static constexpr std::array<const char*, 11> kOrdinals{
        "", " to the first", " squared", " cubed", " to the fourth", " to the fifth", " to the sixth",
        " to the seventh", " to the eighth", " to the ninth", " to the tenth"};
    Spoken s;
    // The comma makes the power cover the whole base: "sine of x, squared" is not the sine of x
    // squared.
    const std::string head = base.level < kAtom ? Grouped(base) + "," : base.text;
    const bool number = exponent.level == kAtom && exponent.startsWithNumber;
    std::size_t whole = 0;
    // The tests run in this order so that stoul sees one or two digits and nothing else. An
    // exponent of 2 gives "squared", while 0, 12 and 0.5 are spoken with "to the power".
    const bool small = number && exponent.text.size() <= 2 &&
                       exponent.text.find_first_not_of("0123456789") == std::string::npos &&
                       (whole = std::stoul(exponent.text)) >= 1 && whole < kOrdinals.size();
    if (small)
        s.text = head + kOrdinals[whole];
    else
        s.text = head + " to the power " + Grouped(exponent);
    s.level = kPower;
    s.startsWithNumber = base.startsWithNumber && base.level == kAtom;
    s.open = !number && exponent.level < kAtom;
    return s;
}

Spoken SpokenFunction(Op op, const Spoken& argument)
{
    Spoken s;
    s.text = std::string(SpokenName(op)) + Grouped(argument);
    s.level = kUnary;
    s.open = argument.level < kAtom || argument.open;
    return s;
}

std::optional<Op> FunctionNamed(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Tries the operations from Sin through Sign in enum order, so a new function must be placed
    // between those two to be found.
    for (int k = static_cast<int>(Op::Sin); k <= static_cast<int>(Op::Sign); ++k)
        if (FunctionName(static_cast<Op>(k)) == lower)
            return static_cast<Op>(k);
    return std::nullopt;
}

std::string Print(const Tree& f)
{
    return Render<Piece>(f, PrintNode, PieceText);
}

std::string Speak(const Tree& f)
{
    return Render<Spoken>(f, SpeakNode, SpokenText);
}

} // namespace expr
