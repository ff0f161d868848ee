/*
 * Turns typed text into an expression tree, and holds the tree's own building and query functions.
 * Parse hands the text to a Reader, which first cuts it into a flat token list and then reads that
 * list by recursive descent, one method per level of precedence: sums, products, signs, powers,
 * postfix squares and cubes, primaries. Grammar methods append nodes to the shared tree and return
 * the new index, or -1 once an error message has been stored, and that -1 passes straight up to
 * Run. Operands are appended before the node that uses them, which the single-pass loops over the
 * tree rely on.
 */
#include "expr/Expression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace expr {

// ---- The tree -------------------------------------------------------------

bool IsBinary(Op op)
{
    return op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Pow;
}

bool IsFunction(Op op)
{
    // Relies on the order of the Op enum: the functions run from Sin to the end. An operator added
    // after Sin would be taken for a function.
    return op >= Op::Sin;
}

namespace {

// One row ties a typed name to its op. The same table serves both directions, op to name in
// FunctionName and name to op in Known, so a new function needs one row here.
struct Word {
    std::string_view name;
    Op op;
};

// Longer names first where one begins another, so "sinh" is not "sin h".
constexpr Word kFunctions[] = {
    {"sinh", Op::Sinh}, {"cosh", Op::Cosh}, {"tanh", Op::Tanh}, {"asin", Op::Asin}, {"acos", Op::Acos},
    {"atan", Op::Atan}, {"sin", Op::Sin},   {"cos", Op::Cos},   {"tan", Op::Tan},   {"csc", Op::Csc},
    {"sec", Op::Sec},   {"cot", Op::Cot},   {"exp", Op::Exp},   {"ln", Op::Ln},     {"log", Op::Log},
    {"sqrt", Op::Sqrt}, {"abs", Op::Abs},   {"floor", Op::Floor}, {"ceil", Op::Ceil}, {"sign", Op::Sign}};

} // namespace

std::string_view FunctionName(Op op)
{
    // A linear search. The view returned points at a string literal, so it stays valid for the
    // whole run.
    for (const Word& w : kFunctions)
        if (w.op == op)
            return w.name;
    return {};
}

// The index returned is how other nodes refer to this one. Operands must already be in the array,
// since the passes below assume that a and b are smaller than the node's own index.
int Tree::Append(const Node& n)
{
    nodes.push_back(n);
    return static_cast<int>(nodes.size()) - 1;
}

int Tree::Number(double v)
{
    return Append({Op::Number, -1, -1, v, 0});
}

int Tree::Leaf(Op op, int param)
{
    return Append({op, -1, -1, 0.0, param});
}

int Tree::Unary(Op op, int a)
{
    return Append({op, a, -1, 0.0, 0});
}

int Tree::Binary(Op op, int a, int b)
{
    return Append({op, a, b, 0.0, 0});
}

// Marks the root, then walks the array backwards, passing each mark on to the operands. An operand
// has a lower index than its users, so by the time a node is visited all of them have had their
// say, even when it is shared. An empty tree gives all false.
std::vector<bool> Tree::Reachable() const
{
    std::vector<bool> used(nodes.size(), false);
    if (root < 0)
        return used;
    used[static_cast<std::size_t>(root)] = true;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        if (!used[i])
            continue;
        if (nodes[i].a >= 0)
            used[static_cast<std::size_t>(nodes[i].a)] = true;
        if (nodes[i].b >= 0)
            used[static_cast<std::size_t>(nodes[i].b)] = true;
    }
    return used;
}

// The forward counterpart of Reachable: operands come first, so their answers are ready when a
// node asks for them. Nodes the root does not use are answered too.
std::vector<bool> Tree::DependsOnX() const
{
    std::vector<bool> x(nodes.size(), false);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        x[i] = n.op == Op::X || (n.a >= 0 && x[static_cast<std::size_t>(n.a)]) ||
               (n.b >= 0 && x[static_cast<std::size_t>(n.b)]);
    }
    return x;
}

std::array<bool, kParams> Tree::UsedParams() const
{
    std::array<bool, kParams> used{};
    const std::vector<bool> reachable = Reachable();
    // A parameter node left in the array but not under the root does not count as used.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (reachable[i] && nodes[i].op == Op::Param)
            used[static_cast<std::size_t>(nodes[i].param)] = true;
    return used;
}

std::size_t Tree::Size() const
{
    const std::vector<bool> reachable = Reachable();
    return static_cast<std::size_t>(std::count(reachable.begin(), reachable.end(), true));
}

// ---- Reading the text -------------------------------------------------------

namespace {

enum class Tok { Number, Name, Plus, Minus, Times, Divide, Caret, Square, Cube, Open, Close, Root, End };

// Carries its place in the text as well as its meaning, because error messages quote the input by
// byte offset. The default kind is End.
struct Token {
    Tok kind = Tok::End;
    std::size_t begin = 0; // byte offsets into the text
    std::size_t end = 0;
    double value = 0.0; // Number
    Op op = Op::X;      // Name: X, Param, Pi, E or a function
    int param = 0;
};

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ASCII only and independent of the locale. One byte stays one byte, so offsets into the lowered
// word also fit the typed text.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A name typed as one word: a function, pi, e, x or a parameter.
std::optional<Token> Known(std::string_view word)
{
    // The word must match whole and be in lower case already. The caller fills in begin and end.
    Token t;
    t.kind = Tok::Name;
    if (word == "x") {
        t.op = Op::X;
        return t;
    }
    if (word == "e") {
        t.op = Op::E;
        return t;
    }
    if (word == "pi") {
        t.op = Op::Pi;
        return t;
    }
    for (int p = 0; p < kParams; ++p) {
        if (word.size() == 1 && word[0] == kParamLetters[static_cast<std::size_t>(p)]) {
            t.op = Op::Param;
            t.param = p;
            return t;
        }
    }
    for (const Word& w : kFunctions) {
        if (w.name == word) {
            t.op = w.op;
            return t;
        }
    }
    return std::nullopt;
}

bool IsKnownWord(std::string_view word)
{
    return Known(word).has_value();
}

// The known names the word is made of, fewest first, joined by spaces; empty
// when it is made of none ("sinx" -> "sin x").
std::string SplitIntoNames(std::string_view word)
{
    const std::size_t n = word.size();
    // parts[i]: fewest names covering word[i..]; next[i]: end of the first one.
    std::vector<int> parts(n + 1, -1);
    // Filled from the end of the word backwards, so the answer for the rest is known before a
    // first name is tried. With "sinx", parts[4] is 0, "x" makes parts[3] 1, and "sin" makes
    // parts[0] 2 with next[0] at 3, which prints "sin x".
    std::vector<std::size_t> next(n + 1, 0);
    parts[n] = 0;
    for (std::size_t i = n; i-- > 0;) {
        // Five is the length of the longest name in the table, "floor"; a longer name would need a
        // larger bound. Lengths are tried from long to short and replaced only by a strictly
        // smaller count, so on a tie the longer first name stays.
        for (std::size_t len = std::min<std::size_t>(5, n - i); len >= 1; --len) {
            if (parts[i + len] >= 0 && IsKnownWord(word.substr(i, len)) &&
                (parts[i] < 0 || parts[i + len] + 1 < parts[i])) {
                parts[i] = parts[i + len] + 1;
                next[i] = i + len;
            }
        }
    }
    // No chain of names reaches from the first letter to the last.
    if (parts[0] < 0)
        return {};
    std::string out;
    for (std::size_t i = 0; i < n; i = next[i]) {
        if (!out.empty())
            out += ' ';
        out.append(word.substr(i, next[i] - i));
    }
    return out;
}

// A run of letters that are each x or a parameter reads as their product, as
// a reader sees "ax" or "bx".
bool IsProductOfLetters(std::string_view word)
{
    for (char c : word)
        if (c != 'x' && std::find(kParamLetters.begin(), kParamLetters.end(), c) == kParamLetters.end())
            return false;
    return true;
}

// A character outside ASCII and the token it stands for, matched by its UTF-8 bytes.
struct Symbol {
    std::string_view utf8;
    Tok kind;
};

constexpr Symbol kSymbols[] = {
    {"\u2212", Tok::Minus}, {"\u2013", Tok::Minus}, {"\u00d7", Tok::Times},  {"\u00b7", Tok::Times},
    {"\u22c5", Tok::Times}, {"\u00f7", Tok::Divide}, {"\u00b2", Tok::Square}, {"\u00b3", Tok::Cube},
    {"\u221a", Tok::Root},  {"\u03c0", Tok::Name}};

// Line breaks are not listed, so one in the text is reported as a control character.
constexpr std::string_view kSpaces[] = {" ", "\t", "\u00a0", "\u2009", "\u202f"};

std::size_t CodePoints(std::string_view text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the length limit is in
    // characters: "x²" is three bytes but counts as two.
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The length in bytes of the UTF-8 character starting at text[i] (1 for a
// stray byte), so a message can quote it whole.
std::size_t CharLength(std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A lead byte near the end may promise more bytes than the text has left.
    len = std::min(len, text.size() - i);
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    return len;
}

// Reads one text once: Run moves the finished tree out, so a Reader is not reused. It keeps only a
// view, so the text must outlive it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    ParseResult Run()
    {
        ParseResult result;
        // Checked first, so the token list and the tree are only built for input of bounded
        // length.
        if (CodePoints(text_) > kMaxCharacters)
            return Fail("the function is longer than 1,000 characters");
        if (!Tokenize())
            return Fail(error_);
        // Only the End token is there: the text was empty or all spaces.
        if (tokens_.size() == 1)
            return Fail("type a function of x, for example 2 sin(3x)");
        // Brackets are counted before anything nests, so their message is
        // the specific one.
        int depth = 0;
        for (const Token& t : tokens_) {
            depth += t.kind == Tok::Open ? 1 : t.kind == Tok::Close ? -1 : 0;
            if (depth > kMaxNesting)
                return Fail("more than 100 levels of brackets after " + Before(t.begin));
        }
        // Sum stops at the first token it cannot use. Anything but End there means the text went
        // on after a complete expression, and the checks below name what was found.
        const int root = Sum();
        if (root < 0)
            return Fail(error_);
        if (Peek().kind == Tok::Close)
            return Fail("there is no opening bracket for the closing bracket after " + Before(Peek().begin));
        if (Peek().kind != Tok::End)
            return Fail("unexpected " + Quote(Peek()) + " after " + Before(Peek().begin));
        tree_.root = root;
        result.tree = std::move(tree_);
        return result;
    }

private:
    std::string_view text_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    Tree tree_;
    // The first failure's message; empty as long as nothing has failed.
    std::string error_;

    static ParseResult Fail(std::string message)
    {
        ParseResult r;
        r.error = std::move(message);
        return r;
    }

    // The text typed before a place, as a message quotes it: trimmed, and
    // only its end when it is long.
    std::string Before(std::size_t at) const
    {
        std::string_view s = text_.substr(0, at);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        constexpr std::size_t kShown = 40;
        if (s.size() <= kShown)
            return std::string(s);
        std::size_t cut = s.size() - kShown;
        // Moves the cut forward off continuation bytes, so the quoted end never starts in the
        // middle of a character.
        while (cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
            ++cut;
        return "..." + std::string(s.substr(cut));
    }

    // The typed text from one place to another, trimmed, its start kept.
    std::string Span(std::size_t from, std::size_t to) const
    {
        std::string_view s = text_.substr(from, to - from);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        constexpr std::size_t kShown = 40;
        if (s.size() <= kShown)
            return std::string(s);
        // The start is kept here, so the cut moves backwards instead. Reading s[cut] is within
        // bounds because s is longer than kShown at this point.
        std::size_t cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
            --cut;
        return std::string(s.substr(0, cut)) + "...";
    }

    std::string Quote(const Token& t) const
    {
        if (t.kind == Tok::End)
            return "end";
        return "'" + std::string(text_.substr(t.begin, t.end - t.begin)) + "'";
    }

    std::string Where(std::size_t at) const
    {
        const std::string before = Before(at);
        return before.empty() ? std::string("at the start") : "after " + before;
    }

    bool SetError(std::string message)
    {
        // The first message wins, since it was set closest to the trouble. The return value is
        // false so that a bool method can report and fail in one statement.
        if (error_.empty())
            error_ = std::move(message);
        return false;
    }

    // ---- Tokens ----

    bool Tokenize()
    {
        std::size_t i = 0;
        const std::size_t n = text_.size();
        while (i < n) {
            bool space = false;
            for (std::string_view s : kSpaces) {
                if (text_.substr(i, s.size()) == s) {
                    i += s.size();
                    space = true;
                    break;
                }
            }
            if (space)
                continue;
            Token t;
            t.begin = i;
            const char c = text_[i];
            // A point starts a number only when a digit follows; a lone "." falls through to the
            // unexpected-character message.
            if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(text_[i + 1]))) {
                if (!ReadNumberToken(i, t))
                    return false;
            } else if (IsLetter(c)) {
                if (!ReadWord(i))
                    return false;
                // ReadWord has already pushed its tokens, perhaps several, so the shared push at
                // the bottom of the loop must be skipped.
                continue;
            } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '(' || c == ')') {
                t.kind = c == '+'   ? Tok::Plus
                         : c == '-' ? Tok::Minus
                         : c == '*' ? Tok::Times
                         : c == '/' ? Tok::Divide
                         : c == '^' ? Tok::Caret
                         : c == '(' ? Tok::Open
                                    : Tok::Close;
                i += 1;
            } else {
                bool found = false;
                for (const Symbol& s : kSymbols) {
                    if (text_.substr(i, s.utf8.size()) == s.utf8) {
                        t.kind = s.kind;
                        t.op = Op::Pi; // the only name among the symbols
                        i += s.utf8.size();
                        found = true;
                        break;
                    }
                }
                if (!found) {
                    const std::size_t len = CharLength(text_, i);
                    const auto byte = static_cast<unsigned char>(c);
                    // A stray byte is described rather than quoted, because copying it would make
                    // the message invalid UTF-8. Control characters are described because they
                    // would not show.
                    const std::string shown = byte >= 0x80 && len == 1 ? std::string("a character that is not text")
                                              : byte < 0x20 || byte == 0x7F
                                                  ? std::string("a control character")
                                                  : "'" + std::string(text_.substr(i, len)) + "'";
                    return SetError("unexpected " + shown + " " + Where(i));
                }
            }
            t.end = i;
            tokens_.push_back(t);
        }
        // The closing End token lets the grammar look at the next token without a bounds check: no
        // method takes it, so pos_ never runs past the list.
        Token end;
        end.kind = Tok::End;
        end.begin = end.end = n;
        tokens_.push_back(end);
        return true;
    }

    bool ReadNumberToken(std::size_t& i, Token& t)
    {
        const std::size_t n = text_.size();
        const std::size_t start = i;
        while (i < n && IsDigit(text_[i]))
            ++i;
        if (i < n && text_[i] == '.') {
            ++i;
            while (i < n && IsDigit(text_[i]))
                ++i;
            // Caught here so that "1.2.3" gets its own message, quoting "1.2.", instead of being
            // read as 1.2 times .3.
            if (i < n && text_[i] == '.')
                return SetError("a number has two decimal points: " +
                                std::string(text_.substr(start, std::min<std::size_t>(i + 1, n) - start)));
        }
        // 1e-3, 2E5: an exponent only when digits follow; else e is Euler's
        // number ("2e" is 2 times e).
        if (i < n && (text_[i] == 'e' || text_[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < n && (text_[j] == '+' || text_[j] == '-'))
                ++j;
            if (j < n && IsDigit(text_[j])) {
                while (j < n && IsDigit(text_[j]))
                    ++j;
                i = j;
            }
        }
        std::string digits(text_.substr(start, i - start));
        if (digits.front() == '.')
            digits.insert(digits.begin(), '0');
        double v = 0.0;
        // from_chars ignores the locale, so the decimal separator is a point everywhere. A value
        // beyond the range of a double comes back as result_out_of_range: 1e400 is refused below,
        // while 1e-400 becomes 0.
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (res.ec == std::errc::result_out_of_range) {
            // Too small a number is zero to the arithmetic; too large is a fault.
            const auto e = digits.find_first_of("eE");
            const bool tiny = e != std::string::npos && e + 1 < digits.size() && digits[e + 1] == '-';
            if (!tiny)
                return SetError("the number " + std::string(text_.substr(start, i - start)) + " is too large");
            v = 0.0;
        } else if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) {
            return SetError("unexpected " + std::string(text_.substr(start, i - start)) + " " + Where(start));
        }
        t.kind = Tok::Number;
        t.value = v;
        return true;
    }

    bool ReadWord(std::size_t& i)
    {
        const std::size_t start = i;
        while (i < text_.size() && IsLetter(text_[i]))
            ++i;
        // Names are matched without regard to case, but messages quote the word as it was typed.
        std::string word(text_.substr(start, i - start));
        for (char& c : word)
            c = Lower(c);
        if (auto known = Known(word)) {
            known->begin = start;
            known->end = i;
            tokens_.push_back(*known);
            return true;
        }
        if (IsProductOfLetters(word)) {
            for (std::size_t k = 0; k < word.size(); ++k) {
                // Dereferencing is sound because IsProductOfLetters has just checked that each
                // letter is x or a parameter. "ax" becomes the tokens a and x, which Product then
                // multiplies.
                Token t = *Known(word.substr(k, 1));
                t.begin = start + k;
                t.end = start + k + 1;
                tokens_.push_back(t);
            }
            return true;
        }
        const std::string typed(text_.substr(start, i - start));
        const std::string split = SplitIntoNames(word);
        if (!split.empty())
            return SetError("unknown name '" + typed + "': did you mean " + split + "?");
        return SetError("unknown name '" + typed + "'");
    }

    // ---- Grammar ----

    const Token& Peek() const { return tokens_[pos_]; }
    // Only moves the position. The token list does not change after Tokenize, so references from
    // Peek and Take stay valid while parsing goes on.
    const Token& Take() { return tokens_[pos_++]; }

    // Entered once per level of nesting: a sign, a power, a function or a
    // bracket. The recursion stops here, however the input is built.
    bool Enter()
    {
        if (++depth_ > kMaxNesting)
            return SetError("more than 100 levels of nesting " + Where(Peek().begin));
        return true;
    }

    // Undoes one Enter on success and passes the node through. Failing paths skip it, which does
    // no harm because a -1 ends the whole parse.
    int Leave(int node)
    {
        --depth_;
        return node;
    }

    bool StartsFactor(const Token& t) const
    {
        // Tells Product where a multiplication sign was left out. Signs are not included, so "2
        // -x" stays a subtraction.
        return t.kind == Tok::Number || t.kind == Tok::Name || t.kind == Tok::Open || t.kind == Tok::Root;
    }

    // Called where an operand should start and none does. "2+" says something is missing, "()"
    // says the brackets are empty, and any other token is quoted. Returns -1 for the caller to
    // hand on.
    int Missing()
    {
        const Token& t = Peek();
        if (t.kind == Tok::End)
            SetError("something is missing after " + Before(t.begin));
        else if (t.kind == Tok::Close && pos_ > 0 && tokens_[pos_ - 1].kind == Tok::Open)
            SetError("empty brackets " + Where(t.begin));
        else
            SetError("unexpected " + Quote(t) + " " + Where(t.begin));
        return -1;
    }

    int Sum()
    {
        int left = Product();
        while (left >= 0 && (Peek().kind == Tok::Plus || Peek().kind == Tok::Minus)) {
            const Op op = Take().kind == Tok::Plus ? Op::Add : Op::Sub;
            const int right = Product();
            if (right < 0)
                return -1;
            // The result becomes the next left operand, so equal precedence groups from the left:
            // 1-2-3 is (1-2)-3, or -4.
            left = tree_.Binary(op, left, right);
        }
        return left;
    }

    // Explicit and implied multiplication share one precedence with division and group from the
    // left. "1/2x" first makes 1/2 and then multiplies by x, so at x = 4 it is 2, not 1/8.
    int Product()
    {
        int left = Signed();
        while (left >= 0) {
            const Tok k = Peek().kind;
            int right = -1;
            Op op = Op::Mul;
            if (k == Tok::Times || k == Tok::Divide) {
                Take();
                op = k == Tok::Times ? Op::Mul : Op::Div;
                right = Signed();
            } else if (StartsFactor(Peek())) {
                right = Power();
            } else {
                // A plus, a minus, a closing bracket or the end belongs to a caller.
                break;
            }
            if (right < 0)
                return -1;
            left = tree_.Binary(op, left, right);
        }
        return left;
    }

    // A sign binds more loosely than a power, since the operand is read down to its exponent
    // before the sign is applied: -2^2 is -(2^2), or -4. A plus adds no node but still counts as a
    // level, because each sign is one more recursive call.
    int Signed()
    {
        const Tok k = Peek().kind;
        if (k != Tok::Plus && k != Tok::Minus)
            return Power();
        if (!Enter())
            return -1;
        Take();
        const int operand = Signed();
        if (operand < 0)
            return -1;
        return Leave(k == Tok::Minus ? tree_.Unary(Op::Neg, operand) : operand);
    }

    // A factor with its exponent: the exponent may carry its own sign and is
    // right-associative (2^3^2 is 2^9).
    int Power()
    {
        // Squares and cubes written as superscripts bind before a caret: 2³^2 is 8^2, or 64.
        const int base = Postfix();
        if (base < 0 || Peek().kind != Tok::Caret)
            return base;
        if (!Enter())
            return -1;
        Take();
        // Takes only a signed power, not a product, so 2^3x is (2^3) times x.
        const int exponent = Signed();
        if (exponent < 0)
            return -1;
        return Leave(tree_.Binary(Op::Pow, base, exponent));
    }

    int Postfix()
    {
        int node = Primary();
        // Repeated superscripts stack, so x²³ is (x²)³. The exponent's node is an argument of
        // Binary and so is appended before the Pow node, as the array order requires.
        while (node >= 0 && (Peek().kind == Tok::Square || Peek().kind == Tok::Cube))
            node = tree_.Binary(Op::Pow, node, tree_.Number(Take().kind == Tok::Square ? 2.0 : 3.0));
        return node;
    }

    // A bracket is one level of nesting, unless it only holds the operand of
    // a function that has counted the level already.
    int Bracketed(std::size_t from, bool counts = true)
    {
        // With counts false, the caller must have called Enter already, and its own Leave gives
        // the level back.
        if (counts && !Enter())
            return -1;
        Take(); // '('
        const int inner = Sum();
        if (inner < 0)
            return -1;
        if (Peek().kind != Tok::Close) {
            // The quotation starts at from, which for a function is its name: "sin(x" reports the
            // bracket missing after "sin(x".
            if (Peek().kind == Tok::End)
                SetError("a closing bracket is missing after " + Span(from, Peek().begin));
            else
                SetError("unexpected " + Quote(Peek()) + " " + Where(Peek().begin));
            return -1;
        }
        Take();
        return counts ? Leave(inner) : inner;
    }

    int Primary()
    {
        const Token& t = Peek();
        switch (t.kind) {
        case Tok::Number:
            Take();
            return tree_.Number(t.value);
        case Tok::Open:
            return Bracketed(t.begin);
        case Tok::Root: {
            if (!Enter())
                return -1;
            Take();
            // Without brackets the root takes one primary and its superscripts: √x² is √(x²), but
            // √4x is (√4) times x, and √x^2 is (√x)^2.
            const int operand = Peek().kind == Tok::Open ? Bracketed(t.begin, false) : Postfix();
            if (operand < 0)
                return -1;
            return Leave(tree_.Unary(Op::Sqrt, operand));
        }
        case Tok::Name:
            Take();
            if (!IsFunction(t.op))
                return tree_.Leaf(t.op, t.param);
            return Function(t);
        default:
            return Missing();
        }
    }

    // sin(x), sin x, sin 2x, sin x^2; sin^2 x and sin² x are (sin x)^2.
    int Function(const Token& name)
    {
        if (!Enter())
            return -1;
        int power = -1;
        // A power between name and operand is kept aside and applied to the finished call. After a
        // caret only a plain number is accepted: in "sin^-1 x" the caret is left in place and
        // reported as unexpected. Looking one token further is within bounds, as a caret is never
        // the last token.
        if (Peek().kind == Tok::Square || Peek().kind == Tok::Cube) {
            power = tree_.Number(Take().kind == Tok::Square ? 2.0 : 3.0);
        } else if (Peek().kind == Tok::Caret && tokens_[pos_ + 1].kind == Tok::Number) {
            Take();
            power = tree_.Number(Take().value);
        }
        int operand = -1;
        if (Peek().kind == Tok::Open) {
            // The operand ends at its bracket, so sin(2)x is sin(2) times x, and the exponent in
            // sin(x)^2 applies to the sine.
            operand = Bracketed(name.begin, false);
        } else if (Peek().kind == Tok::End) {
            SetError("the " + std::string(FunctionName(name.op)) + " of what is missing after " +
                     Before(Peek().begin));
            return -1;
        } else {
            // Signed reads an exponent as part of the operand, so sin x^2 is sin(x^2). A division
            // sign ends it: sin x/2 is (sin x)/2.
            operand = Signed();
            // "sin 2x" takes the whole product; a bracket, another function
            // or an explicit operator ends it ("sin x cos x").
            while (operand >= 0 && (Peek().kind == Tok::Number ||
                                    (Peek().kind == Tok::Name && !IsFunction(Peek().op)))) {
                const int right = Power();
                if (right < 0)
                    return -1;
                operand = tree_.Binary(Op::Mul, operand, right);
            }
        }
        if (operand < 0)
            return -1;
        int node = tree_.Unary(name.op, operand);
        if (power >= 0)
            node = tree_.Binary(Op::Pow, node, power);
        return Leave(node);
    }
};

} // namespace

// The result does not refer to the text, so the caller may release it afterwards. Failure is
// reported through the error string and an empty tree.
ParseResult Parse(std::string_view text)
{
    return Reader(text).Run();
}

} // namespace expr
