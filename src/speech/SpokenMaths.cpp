/*
 * Turns a printed equation, readout or key point into the words a teacher would say. The text is
 * first cut into tokens; a recursive descent reader then works from comma-separated items down
 * through sums, products, signs and powers to single numbers and names, and builds the words on
 * the way back up with the helpers from expr. Reading is all or nothing: a character outside the
 * notation, a leftover token or a bracket that fits no rule ends in an empty optional. The entry
 * function then falls back on the plain reading of the whole text.
 */
#include "speech/SpokenMaths.h"

#include "core/Numbers.h"
#include "expr/Spoken.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace speech {

namespace {

using expr::Spoken;

// Longer texts are no equation the program prints; they are read plainly.
constexpr int kLongest = 2000;
// Brackets deeper than this are no printed equation either.
constexpr int kDeepest = 40;

struct Token {
    enum Kind { Number, Name, Word, Symbol, End } kind = End;
    QString text;
    double value = 0.0;
};

// "90", "minus 4.9": a value said alone, which an angle's unit may follow.
bool IsSaidNumber(const QString& said)
{
    // The sign is skipped first, so "minus 4.9" is tested as "4.9". Any space left over means a
    // longer phrase: "90 degrees" fails here and so does not get its unit twice.
    const QString digits = said.startsWith(QLatin1String("minus ")) ? said.mid(6) : said;
    return !digits.isEmpty() && !digits.contains(QLatin1Char(' ')) && digits.front().isDigit();
}

QString Degrees(const QString& said)
{
    return said + (said == QLatin1String("1") ? QStringLiteral(" degree") : QStringLiteral(" degrees"));
}

bool IsLetter(QChar c)
{
    // Plain Latin letters only. QChar's own test would also accept accented and Greek letters; in
    // Tokens these have to fall through, so that the whole text is read plainly.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Splits the printed text; nothing when it holds a character no formula the
// program prints has.
std::optional<std::vector<Token>> Tokens(const QString& text)
{
    std::vector<Token> tokens;
    const int size = static_cast<int>(text.size());
    for (int k = 0; k < size;) {
        const QChar c = text[k];
        if (c.isSpace()) {
            ++k;
        } else if (c.isDigit()) {
            int end = k;
            while (end < size && text[end].isDigit())
                ++end;
            // A point followed by a digit is a decimal point; otherwise it
            // is the printed product's dot ("5.Sin", "0.5.x").
            if (end + 1 < size && text[end] == QLatin1Char('.') && text[end + 1].isDigit()) {
                ++end;
                while (end < size && text[end].isDigit())
                    ++end;
            }
            // "1E+20"
            if (end + 1 < size && (text[end] == QLatin1Char('E') || text[end] == QLatin1Char('e'))) {
                // Looks ahead without moving end: the exponent is taken only once a digit is
                // found. So "2e3" is one number, while "2e" and "2E+x" leave a 2 followed by a
                // name.
                int digits = end + 1;
                if (digits < size && (text[digits] == QLatin1Char('+') || text[digits] == QLatin1Char('-')))
                    ++digits;
                if (digits < size && text[digits].isDigit()) {
                    end = digits;
                    while (end < size && text[end].isDigit())
                        ++end;
                }
            }
            Token t{Token::Number, text.mid(k, end - k)};
            t.value = ReadNumber(t.text.toStdString());
            tokens.push_back(t);
            k = end;
        } else if (IsLetter(c)) {
            int end = k;
            while (end < size && (IsLetter(text[end]) || text[end].isDigit()))
                ++end;
            // "Y-intercept": a hyphen inside a word.
            while (end + 2 < size && text[end] == QLatin1Char('-') && IsLetter(text[end + 1]) &&
                   IsLetter(text[end + 2])) {
                end += 1;
                while (end < size && IsLetter(text[end]))
                    ++end;
            }
            const QString name = text.mid(k, end - k);
            // A word of three letters or more that names no function is a
            // label ("Eccentricity", "Foci", "Maximum").
            const bool word = name.size() >= 3 && !expr::FunctionNamed(name.toStdString()) &&
                              name != QLatin1String("Infinity");
            // The kind decides where it may stand: a Word is accepted only at the start of an
            // item, by Labelled, while a Name can be a factor in any formula. Infinity stays a
            // Name for that reason.
            tokens.push_back({word ? Token::Word : Token::Name, name});
            k = end;
        } else if (QStringLiteral("+-.*/^()=,\u00b2\u00b3\u00b0\u2212").contains(c)) {
            tokens.push_back({Token::Symbol, c == QChar(0x2212) ? QStringLiteral("-") : QString(c)});
            ++k;
        } else {
            return std::nullopt;
        }
    }
    // A default token is the end mark. It keeps the list from being empty, which Peek relies on
    // when it stops at the last token.
    tokens.push_back({});
    return tokens;
}

Spoken Plain(const QString& text)
{
    Spoken s;
    s.text = text.toStdString();
    return s;
}

QString Text(const Spoken& s)
{
    return QString::fromStdString(s.text);
}

// A recursive descent over the printed notation, bounded in depth.
class Reader {
public:
    Reader(std::vector<Token> tokens, bool xInDegrees) : tokens_(std::move(tokens)), degrees_(xInDegrees) {}

    // Items apart by commas: equations, labelled values, points.
    std::optional<QString> All()
    {
        QStringList items;
        for (;;) {
            std::optional<QString> item = Item();
            if (!item)
                return std::nullopt;
            items << *item;
            if (!Take(QStringLiteral(",")))
                break;
        }
        // Leftover tokens mean the grammar stopped early, as at a closing bracket that was not
        // opened; half a reading is not returned.
        if (Peek().kind != Token::End)
            return std::nullopt;
        return items.join(QStringLiteral(", "));
    }

private:
    const Token& Peek(int ahead = 0) const
    {
        const std::size_t at = std::min(next_ + static_cast<std::size_t>(ahead), tokens_.size() - 1);
        return tokens_[at];
    }
    bool IsSymbol(const QString& symbol, int ahead = 0) const
    {
        return Peek(ahead).kind == Token::Symbol && Peek(ahead).text == symbol;
    }
    bool Take(const QString& symbol)
    {
        if (!IsSymbol(symbol))
            return false;
        ++next_;
        return true;
    }

    std::optional<QString> Item()
    {
        if (Peek().kind == Token::Word)
            return Labelled();
        return Relation();
    }

    // "Eccentricity = 0.70" is "eccentricity 0.7"; "Foci = (..), (..)" and
    // "Maximum (90, 5.0)" are "foci at .. and ..", "maximum at 90, 5".
    std::optional<QString> Labelled()
    {
        QStringList words;
        while (Peek().kind == Token::Word)
            words << tokens_[next_++].text.toLower();
        const QString label = words.join(QLatin1Char(' '));
        const bool equals = Take(QStringLiteral("="));
        if (Peek().kind == Token::End || IsSymbol(QStringLiteral(",")))
            return label;
        if (IsSymbol(QStringLiteral("("))) {
            QStringList points;
            do {
                // After a point, a comma is taken only if a bracket follows it. In "Foci = (1, 2),
                // x = 3" the second comma is left for All, which begins a new item there.
                std::optional<QString> point = Bracketed();
                if (!point)
                    return std::nullopt;
                points << *point;
            } while (IsSymbol(QStringLiteral(",")) && IsSymbol(QStringLiteral("("), 1) && Take(QStringLiteral(",")));
            return label + QStringLiteral(" at ") + points.join(QStringLiteral(" and "));
        }
        if (!equals)
            return std::nullopt;
        std::optional<Spoken> value = Sum();
        if (!value)
            return std::nullopt;
        return label + QLatin1Char(' ') + Text(*value);
    }

    // "x = 90" or "y - 4 = 0.5(x + 2)": sides joined by "equals".
    std::optional<QString> Relation()
    {
        QStringList sides;
        bool x = false;
        do {
            std::optional<Spoken> side = Sum();
            if (!side)
                return std::nullopt;
            QString said = Text(*side);
            // The value of x, where x is an angle.
            if (x && degrees_ && IsSaidNumber(said))
                said = Degrees(said);
            // Remembered for the next side only: in "x = 90" the 90 gets its unit, in "2x = 90" it
            // does not, since the side before it is more than x.
            x = said == QLatin1String("x");
            sides << said;
        } while (Take(QStringLiteral("=")));
        return sides.join(QStringLiteral(" equals "));
    }

    // The inside of a bracket that holds a point or readouts, "(90, 5.0)"
    // or "(x = 90, y = 5.0)"; with one part only, a bracketed formula.
    std::optional<QString> Bracketed()
    {
        if (!Take(QStringLiteral("(")) || ++depth_ > kDeepest)
            return std::nullopt;
        QStringList parts;
        for (int k = 0;; ++k) {
            // A part may itself be a relation, as in "(x = 90, y = 5.0)". With angles its first
            // part comes back with the unit already said and fails IsSaidNumber below, so the unit
            // is not added twice.
            std::optional<QString> part = Relation();
            if (!part)
                return std::nullopt;
            // The first coordinate of a point is an x.
            if (k == 0 && degrees_ && IsSaidNumber(*part))
                *part = Degrees(*part);
            parts << *part;
            if (!Take(QStringLiteral(",")))
                break;
        }
        --depth_;
        if (!Take(QStringLiteral(")")))
            return std::nullopt;
        return parts.join(QStringLiteral(", "));
    }

    std::optional<Spoken> Sum()
    {
        std::optional<Spoken> sum = Product();
        while (sum && (IsSymbol(QStringLiteral("+")) || IsSymbol(QStringLiteral("-")))) {
            const bool minus = tokens_[next_++].text == QLatin1String("-");
            std::optional<Spoken> term = Product();
            if (!term)
                return std::nullopt;
            // Folded from the left, so "a - b + c" is a minus b, and then plus c.
            sum = expr::SpokenSum(*sum, *term, minus);
        }
        return sum;
    }

    bool StartsFactor() const
    {
        const Token& t = Peek();
        // A minus does not start a factor: in "5 - x" it has to reach Sum as a subtraction, or the
        // 5 would be multiplied by minus x.
        return t.kind == Token::Number || t.kind == Token::Name || IsSymbol(QStringLiteral("("));
    }

    std::optional<Spoken> Product()
    {
        std::optional<Spoken> product = Signed();
        while (product) {
            if (Take(QStringLiteral("/"))) {
                std::optional<Spoken> divisor = Signed();
                if (!divisor)
                    return std::nullopt;
                // Division and multiplication share one rank and run left to right: "1/2x" is the
                // quotient of 1 and 2, then multiplied by x.
                product = expr::SpokenQuotient(*product, *divisor);
            } else if (Take(QStringLiteral(".")) || Take(QStringLiteral("*")) || StartsFactor()) {
                std::optional<Spoken> factor = Signed();
                if (!factor)
                    return std::nullopt;
                // "1x^2" is said "x squared", as a teacher reads it.
                const bool one = product->text == "1" && product->level == expr::kAtom && !factor->startsWithNumber;
                product = one ? *factor : expr::SpokenProduct(*product, *factor);
            } else {
                break;
            }
        }
        return product;
    }

    std::optional<Spoken> Signed()
    {
        if (!Take(QStringLiteral("-")))
            return Power();
        // A run of minus signs calls this method again for each sign, so signs count towards the
        // same limit as brackets.
        if (++depth_ > kDeepest)
            return std::nullopt;
        // The sign takes in the whole power after it: in "-x²" the x is squared first and the
        // result negated.
        std::optional<Spoken> operand = Signed();
        --depth_;
        if (!operand)
            return std::nullopt;
        // A signed number is one number: "minus 4.9".
        if (operand->level == expr::kAtom && operand->startsWithNumber) {
            Spoken number = *operand;
            number.text = "minus " + number.text;
            number.startsWithNumber = false;
            return number;
        }
        return expr::SpokenNegation(*operand);
    }

    std::optional<Spoken> Power()
    {
        std::optional<Spoken> base = Atom();
        while (base) {
            if (Take(QStringLiteral("\u00b2"))) {
                base = expr::SpokenPower(*base, expr::SpokenNumber(2));
            } else if (Take(QStringLiteral("\u00b3"))) {
                base = expr::SpokenPower(*base, expr::SpokenNumber(3));
            } else if (Take(QStringLiteral("\u00b0"))) {
                // Only the words change; the level and the number flag stay, so "-90°" still
                // passes the signed number test in Signed and is said "minus 90 degrees".
                base->text = Degrees(Text(*base)).toStdString();
            } else if (Take(QStringLiteral("^"))) {
                // Read through Signed, which allows "x^-2" and groups from the right: "x^2^3"
                // raises x to the power 2^3.
                std::optional<Spoken> exponent = Signed();
                if (!exponent)
                    return std::nullopt;
                base = expr::SpokenPower(*base, *exponent);
            } else {
                break;
            }
        }
        return base;
    }

    std::optional<Spoken> Atom()
    {
        const Token t = Peek();
        if (t.kind == Token::Number) {
            ++next_;
            return expr::SpokenNumber(t.value);
        }
        if (t.kind == Token::Name) {
            ++next_;
            const std::optional<expr::Op> function = expr::FunctionNamed(t.text.toStdString());
            // A function's name counts as one only before a bracket. The first x in "x(x + 2)"
            // names no function and becomes a symbol, which Product then multiplies by the
            // bracket.
            if (function && IsSymbol(QStringLiteral("("))) {
                std::optional<Spoken> argument = Inner();
                if (!argument)
                    return std::nullopt;
                return expr::SpokenFunction(*function, *argument);
            }
            return expr::SpokenSymbol(t.text.toStdString());
        }
        if (IsSymbol(QStringLiteral("("))) {
            // A point inside a formula is said as its coordinates.
            const std::size_t at = next_;
            if (std::optional<Spoken> inner = Inner())
                return inner;
            // Inner has moved past the bracket, and perhaps well beyond it, before it failed. The
            // second reading has to begin at the bracket again.
            next_ = at;
            std::optional<QString> point = Bracketed();
            if (!point)
                return std::nullopt;
            return Plain(*point);
        }
        return std::nullopt;
    }

    // A bracketed formula, heard as one part.
    std::optional<Spoken> Inner()
    {
        if (!Take(QStringLiteral("(")) || ++depth_ > kDeepest)
            return std::nullopt;
        // Sum stops at a comma, so "(90, 5)" fails at the closing bracket below, and Atom then
        // tries it as a point.
        std::optional<Spoken> inner = Sum();
        --depth_;
        if (!inner || !Take(QStringLiteral(")")))
            return std::nullopt;
        return inner;
    }

    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    int depth_ = 0;
    bool degrees_;
};

// A text that is no formula: its words as they are, its signs said.
QString ReadPlainly(const QString& printed)
{
    QString said = printed;
    // Only a minus with a space on both sides is replaced, so the hyphen in "Y-intercept" is left
    // alone.
    said.replace(QStringLiteral(" - "), QStringLiteral(" minus "));
    said.replace(QStringLiteral(" = "), QStringLiteral(" equals "));
    said.replace(QChar(0x00b2), QStringLiteral(" squared"));
    said.replace(QChar(0x00b3), QStringLiteral(" cubed"));
    return said.simplified();
}

} // namespace

QString SpokenMaths(const QString& printed, bool xInDegrees)
{
    const QString text = printed.simplified();
    // An empty text comes back empty. An overlong one does not reach the reader: its first
    // kLongest characters are read plainly and the rest is dropped.
    if (text.isEmpty() || text.size() > kLongest)
        return ReadPlainly(text.left(kLongest));
    std::optional<std::vector<Token>> tokens = Tokens(text);
    if (!tokens)
        return ReadPlainly(text);
    Reader reader(std::move(*tokens), xInDegrees);
    // The fallback starts again from the whole text, not from where the reader stopped, so no
    // words of a failed reading get into it.
    return reader.All().value_or(ReadPlainly(text));
}

} // namespace speech
