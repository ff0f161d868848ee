// The typed-function module: the language read, printed and spoken, its
// values checked against an independent evaluator on generated functions,
// derivatives against difference quotients, and the curve's breaks and key
// points against hand-computed tables.
#include "expr/Calculus.h"
#include "expr/Curve.h"
#include "expr/Expression.h"
#include "expr/Print.h"
#include "expr/Program.h"

#include <QtTest>

#include <muParser.h>

#include <cmath>
#include <list>
#include <numbers>
#include <random>
#include <string>

using namespace expr;

namespace {

constexpr double kPi = std::numbers::pi;

// For input that a test expects to parse. A failure is only logged and the tree is returned as it
// is, so the tests of faults call Parse themselves and look at Ok().
Tree Parsed(const char* text)
{
    ParseResult r = Parse(text);
    if (!r.Ok())
        qWarning("not parsed: %s: %s", text, r.error.c_str());
    return r.tree;
}

// The five values belong to a, b, c, d and k in that order, as the rows of valuesFilledIn_data
// show.
const Params kOnes{1, 1, 1, 1, 1};

// The tolerance is relative to the larger of the two sizes: at 1e-12, values near 1000 may differ
// by 1e-9. Two values that are not finite agree whatever they are, so NaN matches infinity, but a
// finite value does not agree with one that is not.
bool Agree(double u, double v, double relative)
{
    if (!std::isfinite(u) || !std::isfinite(v))
        return !std::isfinite(u) && !std::isfinite(v);
    return std::abs(u - v) <= relative * std::max({std::abs(u), std::abs(v), 1e-300});
}

// ---- A generator of random functions, written twice: once in this
// program's language (with its implicit products and Unicode forms), once
// fully bracketed for the reference evaluator.
struct Generated {
    std::string ours;
    std::string reference;
};

// A fixed seed gives the same run of functions each time with the same standard library. Every
// draw moves the engine on, so adding, removing or reordering a Pick changes the functions that
// follow, and with them what the seeded tests cover.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // Grows a function from the outside in. Nested parts are made with depth - 1, and at depth 0
    // only a leaf is possible, so the recursion ends: Make(4) has at most four operations above a
    // leaf. The brackets put around the parts keep both forms independent of operator precedence.
    Generated Make(int depth)
    {
        if (depth <= 0 || Pick(4) == 0)
            return Leaf();
        // Of nine equal draws, one gives a negation, two a call, one a power and the other five a
        // sum, difference, product or quotient.
        switch (Pick(9)) {
        case 0: {
            Generated a = Make(depth - 1);
            return {(Pick(2) ? "\u2212(" : "-(") + a.ours + ")", "(-(" + a.reference + "))"};
        }
        case 1:
        case 2: return Call(depth);
        case 3: return Power(depth);
        default: return Binary(depth);
        }
    }

private:
    std::mt19937 rng_;

    // Both bounds of the distribution are included, hence n - 1. The result can index an array of
    // n entries, and Pick(2) serves as a coin toss.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    Generated Leaf()
    {
        // The lengths of these two arrays are repeated by hand in Pick(9) and Pick(6); an entry
        // added at the end is not drawn until the number there is raised too.
        static const char* numbers[] = {"2", "0.5", "3", "1.25", "7", "2.5e-1", "1e-3", "10", "0.1"};
        static const char* names[] = {"x", "a", "b", "c", "d", "k"};
        switch (Pick(5)) {
        case 0:
        case 1: {
            const char* n = numbers[Pick(9)];
            return {n, n};
        }
        // PI and EULER are not muParser's own names: the test defines them as constants under
        // these spellings before evaluating.
        case 2: return {"pi", "PI"};
        case 3: return {"e", "EULER"};
        default: {
            const char* n = names[Pick(6)];
            return {n, n};
        }
        }
    }

    Generated Call(int depth)
    {
        static const char* functions[] = {"sin",  "cos",  "tan",  "csc",  "sec", "cot",  "asin",
                                          "acos", "atan", "sinh", "cosh", "tanh", "exp", "ln",
                                          "log",  "sqrt", "abs",  "floor", "ceil", "sign"};
        const char* f = functions[Pick(20)];
        const Generated a = Make(depth - 1);
        // The language's log is the base 10 logarithm, with ln as the natural one, so the
        // reference gets it as log10.
        const std::string reference = std::string(f) == "log" ? "log10" : f;
        if (std::string(f) == "sqrt" && Pick(3) == 0)
            return {"\u221a(" + a.ours + ")", "sqrt(" + a.reference + ")"};
        return {std::string(f) + "(" + a.ours + ")", "(" + reference + "(" + a.reference + "))"};
    }

    // Three fixed exponents cover the superscript two, a plain power and a negative exponent
    // without brackets; the fourth case draws a whole function as the exponent. A negative base
    // may then have no real value, which Agree accepts if both sides are undefined.
    Generated Power(int depth)
    {
        const Generated base = Make(depth - 1);
        switch (Pick(4)) {
        case 0: return {"(" + base.ours + ")\u00b2", "((" + base.reference + ")^2)"};
        case 1: return {"(" + base.ours + ")^3", "((" + base.reference + ")^3)"};
        case 2: return {"(" + base.ours + ")^-1", "((" + base.reference + ")^(-1))"};
        default: {
            const Generated e = Make(depth - 1);
            return {"(" + base.ours + ")^(" + e.ours + ")", "((" + base.reference + ")^(" + e.reference + "))"};
        }
        }
    }

    Generated Binary(int depth)
    {
        // The operands are made in separate statements, which fixes the order of their draws. As
        // arguments of one call they could be evaluated in either order, and the same seed could
        // give other functions.
        const Generated a = Make(depth - 1);
        const Generated b = Make(depth - 1);
        switch (Pick(4)) {
        case 0: return {"(" + a.ours + ") + (" + b.ours + ")", "((" + a.reference + ")+(" + b.reference + "))"};
        case 1: {
            const char* minus = Pick(2) ? " \u2212 " : " - ";
            return {"(" + a.ours + ")" + minus + "(" + b.ours + ")",
                    "((" + a.reference + ")-(" + b.reference + "))"};
        }
        case 2: {
            // The empty entry writes a product as two brackets side by side: x and 2 become (x)(2)
            // here and ((x)*(2)) in the reference.
            static const char* times[] = {"*", "\u00d7", "\u00b7", ""};
            return {"(" + a.ours + ")" + times[Pick(4)] + "(" + b.ours + ")",
                    "((" + a.reference + ")*(" + b.reference + "))"};
        }
        default: return {"(" + a.ours + ")/(" + b.ours + ")", "((" + a.reference + ")/(" + b.reference + "))"};
        }
    }
};

double Csc(double v) { return 1.0 / std::sin(v); }
double Sec(double v) { return 1.0 / std::cos(v); }
double Cot(double v) { return 1.0 / std::tan(v); }
// std::floor and std::ceil are overloaded, so their bare names do not select one function to hand
// to DefineFun; these wrappers fix the double version.
double Floor(double v) { return std::floor(v); }
double Ceil(double v) { return std::ceil(v); }

// ---- Key point tables ----

unsigned KindsOf(const QString& names)
{
    // Turns a list such as Root,Y,Infl into one mask by combining the bits of its names. A name
    // that matches no branch adds no bit, and an empty string gives 0.
    unsigned k = 0;
    for (const QString& n : names.split(QLatin1Char(','))) {
        if (n == QLatin1String("Root"))
            k |= static_cast<unsigned>(Kind::Root);
        else if (n == QLatin1String("Y"))
            k |= static_cast<unsigned>(Kind::YIntercept);
        else if (n == QLatin1String("Max"))
            k |= static_cast<unsigned>(Kind::Maximum);
        else if (n == QLatin1String("Min"))
            k |= static_cast<unsigned>(Kind::Minimum);
        else if (n == QLatin1String("Infl"))
            k |= static_cast<unsigned>(Kind::Inflection);
        else if (n == QLatin1String("Pole"))
            k |= static_cast<unsigned>(Kind::Pole);
    }
    return k;
}

// Rows must stand in order of rising x, since the test compares them with the found points index
// by index. For a pole, y is a filler that is not compared.
struct Expected {
    double x;
    double y;
    // Not owned: the characters must outlive the table, which holds for string literals and for
    // the strings that Odd keeps.
    const char* kinds;
};
using Table = std::vector<Expected>;

// Points of an even function given for x > 0, and their mirror images.
Table Even(const Table& right, const Table& middle)
{
    // Walks the right side backwards so that the mirrored points come out in rising x: 1 and 2
    // become -2 and -1, then the middle follows, then 1 and 2.
    Table t;
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        t.push_back({-it->x, it->y, it->kinds});
    t.insert(t.end(), middle.begin(), middle.end());
    t.insert(t.end(), right.begin(), right.end());
    return t;
}

// Points of an odd function given for x > 0, and their images through 0.
Table Odd(const Table& right, const Table& middle)
{
    // The same walk as in Even, but the height changes sign as well, which turns a minimum into a
    // maximum: (1, -2) on x^3 - 3x becomes (-1, 2).
    Table t;
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        QString kinds = QString::fromLatin1(it->kinds);
        // Swaps Max and Min by way of the placeholder MIN. Replacing Max by Min directly would
        // leave nothing to tell old minima from new ones. This relies on replace being
        // case-sensitive, its default.
        kinds.replace(QLatin1String("Max"), QLatin1String("MIN")).replace(QLatin1String("Min"), QLatin1String("Max"));
        kinds.replace(QLatin1String("MIN"), QLatin1String("Min"));
        // Owns the texts that the table points at. A list does not move its elements as it grows,
        // so earlier c_str() pointers stay valid; in a vector, short strings would move and leave
        // them dangling. Being static, it lasts until the program ends.
        static std::list<std::string> keep;
        keep.push_back(kinds.toStdString());
        t.push_back({-it->x, -it->y, keep.back().c_str()});
    }
    t.insert(t.end(), middle.begin(), middle.end());
    t.insert(t.end(), right.begin(), right.end());
    return t;
}

// The view of the plot area at zoom 1, at one sample per 100th of a unit.
const View kView{-18.0, 18.0, -12.0, 12.0, 720, 480};

// Tells whether a drawn segment crosses x, that is, whether two neighbours of one piece lie
// strictly on either side of it. A gap between two pieces does not count, nor does a sample
// exactly at x.
bool Joined(const Samples& s, double x)
{
    for (const auto& piece : s.pieces)
        for (std::size_t i = 0; i + 1 < piece.size(); ++i)
            if (piece[i].x < x && x < piece[i + 1].x)
                return true;
    return false;
}

} // namespace

// Makes Table a type that a Qt Test column can hold. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(Table)

class TestExpr : public QObject {
    Q_OBJECT

private slots:
    void printsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        QTest::newRow("product") << "2x" << "2x";
        QTest::newRow("number before function") << "3 sin x" << "3 sin(x)";
        QTest::newRow("parameter and square") << "a x^2" << "a x^2";
        QTest::newRow("two brackets") << "(x + 1)(x - 1)" << "(x + 1)(x - 1)";
        QTest::newRow("two pi x") << "2 pi x" << "2 pi x";
        QTest::newRow("minus square") << "-x^2" << "-x^2";
        // Powers group to the right: at x = 2 this is 2^9 = 512, where grouping to the left would
        // give 8^2 = 64.
        QTest::newRow("power to the right") << "2^3^x" << "2^(3^x)";
        QTest::newRow("bracketed base") << "(-x)^2" << "(-x)^2";
        // Without brackets a function takes the whole product after it, here 2x, but the next row
        // shows that it stops before another function name.
        QTest::newRow("function argument product") << "sin 2x" << "sin(2x)";
        QTest::newRow("two functions") << "sin x cos x" << "sin(x) cos(x)";
        QTest::newRow("function of a power") << "sin x^2" << "sin(x^2)";
        QTest::newRow("power of a function") << "sin(x)^2" << "sin(x)^2";
        QTest::newRow("square of a function") << "sin\u00b2 x" << "sin(x)^2";
        QTest::newRow("quotient") << "a/(x - b) + c" << "a/(x - b) + c";
        QTest::newRow("unicode") << "x\u00b2\u00b7sin x \u2212 3\u00d7\u03c0" << "x^2 sin(x) - 3 pi";
        QTest::newRow("root sign") << "\u221a(4 \u2212 x\u00b2)" << "sqrt(4 - x^2)";
        // The e in 1e-3x belongs to the number, giving 0.001 times x. In the next row the e is
        // followed by a blank and is read as the constant.
        QTest::newRow("exponent form") << "1e-3x + 2.5E2" << "0.001x + 250";
        QTest::newRow("e times x") << "2e x" << "2e x";
        QTest::newRow("letters together") << "ax + bx" << "a x + b x";
        QTest::newRow("capitals") << "SIN(X) + PI" << "sin(x) + pi";
        QTest::newRow("leading point") << ".5x" << "0.5x";
        QTest::newRow("minus in sum") << "x + -2" << "x - 2";
        QTest::newRow("sign before bracket") << "-(x + 1)" << "-(x + 1)";
        QTest::newRow("difference of sum") << "x - (1 - x)" << "x - (1 - x)";
        QTest::newRow("quotient of product") << "x/(2x)" << "x/(2x)";
        QTest::newRow("negative exponent") << "x^-2" << "x^-2";
    }
    void printsWhatWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        const ParseResult r = Parse(typed.toStdString());
        QVERIFY2(r.Ok(), r.error.c_str());
        QCOMPARE(QString::fromStdString(Print(r.tree)), printed);
        // What is printed reads back as the same function.
        const ParseResult again = Parse(Print(r.tree));
        QVERIFY2(again.Ok(), again.error.c_str());
        // The two trees need not have the same shape, so their values are compared. sqrt(4 - x^2)
        // has no value at x = -2.5, and there both must be undefined.
        const Program p1 = Program::Compile(r.tree);
        const Program p2 = Program::Compile(again.tree);
        for (double x : {-2.5, -0.3, 0.7, 1.9})
            QVERIFY(Agree(p1(kOnes, x), p2(kOnes, x), 1e-14));
    }

    // Filling in the numbers also tidies the function: a factor 1 and a term 0 disappear, a factor
    // 0 takes its term with it, and subtracting a negative number becomes adding, so x - b with b
    // = -1.5 prints as x + 1.5.
    void valuesFilledIn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("printed");
        QTest::newRow("trig") << "a sin(b x)" << QList<double>{2, 3, 1, 1, 1} << "2 sin(3x)";
        QTest::newRow("ones vanish") << "a sin(b x) + c" << QList<double>{1, 1, 0, 1, 1} << "sin(x)";
        QTest::newRow("negative value") << "a/(x - b) + c" << QList<double>{2, -1.5, -3, 1, 1}
                                        << "2/(x + 1.5) - 3";
        QTest::newRow("zero factor") << "a x^2 + b x + c" << QList<double>{0, -2, 0.25, 1, 1} << "-2x + 0.25";
        // As a double, 0.1 + 0.2 is 0.30000000000000004; the expected text shows that printing
        // rounds such tails away.
        QTest::newRow("general number form") << "k x" << QList<double>{1, 1, 1, 1, 0.1 + 0.2} << "0.3x";
        QTest::newRow("large") << "d x" << QList<double>{1, 1, 1, 2e20, 1} << "2E+20x";
    }
    void valuesFilledIn()
    {
        QFETCH(QString, typed);
        QFETCH(QList<double>, values);
        QFETCH(QString, printed);
        Params p{};
        for (int i = 0; i < kParams; ++i)
            p[static_cast<std::size_t>(i)] = values[i];
        QCOMPARE(QString::fromStdString(Print(WithValues(Parsed(typed.toUtf8().constData()), p))), printed);
    }

    // Most messages quote the input up to the place of the fault, without trailing blanks. For a
    // missing closing bracket the quote starts at the function whose bracket is still open, so 3 +
    // sin(2x + 1 is reported from sin on.
    void faultsNameThePlace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("unclosed") << "sin(2x" << "a closing bracket is missing after sin(2x";
        QTest::newRow("unclosed later") << "3 + sin(2x + 1" << "a closing bracket is missing after sin(2x + 1";
        QTest::newRow("run together") << "sinx" << "unknown name 'sinx': did you mean sin x?";
        QTest::newRow("run together longer") << "3 cosax" << "unknown name 'cosax': did you mean cos a x?";
        QTest::newRow("unknown") << "2 + foo" << "unknown name 'foo'";
        QTest::newRow("dangling") << "2 +" << "something is missing after 2 +";
        QTest::newRow("two operators") << "2 + * x" << "unexpected '*' after 2 +";
        QTest::newRow("stray closing") << "x + 1)" << "there is no opening bracket for the closing bracket after x + 1";
        QTest::newRow("empty brackets") << "2()" << "empty brackets after 2(";
        QTest::newRow("stray character") << "2 $ x" << "unexpected '$' after 2";
        QTest::newRow("stray unicode") << "x \u20ac 2" << "unexpected '\u20ac' after x";
        QTest::newRow("at the start") << "*x" << "unexpected '*' at the start";
        QTest::newRow("two points") << "1.2.3" << "a number has two decimal points: 1.2.";
        QTest::newRow("too large") << "1e999 x" << "the number 1e999 is too large";
        QTest::newRow("function without argument") << "2 sin" << "the sin of what is missing after 2 sin";
        QTest::newRow("nothing") << "   " << "type a function of x, for example 2 sin(3x)";
        QTest::newRow("too long") << QString(1001, QLatin1Char('x')) << "the function is longer than 1,000 characters";
        QTest::newRow("unicode counted as characters")
            << QString(1001, QChar(0x03c0)) << "the function is longer than 1,000 characters";
        // 101 levels is one more than allowed. The quote keeps the last 40 characters with three
        // dots in front: prepend acts on the 40 brackets before + joins the parts, so the dots
        // land right before them.
        QTest::newRow("deep brackets") << QString(101, QLatin1Char('(')) + "x" + QString(101, QLatin1Char(')'))
                                       << "more than 100 levels of brackets after " + QString(40, QLatin1Char('('))
                                              .prepend(QLatin1String("..."));
        QTest::newRow("tower of powers") << QString("x^").repeated(101) + "x"
                                         << "more than 100 levels of nesting after ..." +
                                                QString("^x").repeated(20);
        QTest::newRow("chain of signs") << QString("-").repeated(101) + "x"
                                        << "more than 100 levels of nesting after ..." + QString(40, QLatin1Char('-'));
    }
    void faultsNameThePlace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const ParseResult r = Parse(typed.toStdString());
        QVERIFY(!r.Ok());
        QCOMPARE(QString::fromStdString(r.error), message);
    }

    // As much as the bounds allow still reads: long sums, 100 brackets.
    void longInputWithinBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value"); // at x = 1
        // 499 times x+ and a last x make 999 characters, just inside the limit of 1,000, and 500
        // ones add up to 500.
        QTest::newRow("long sum") << QString("x+").repeated(499) + "x" << 500.0;
        QTest::newRow("100 brackets") << QString(100, QLatin1Char('(')) + "x" + QString(100, QLatin1Char(')')) << 1.0;
        QTest::newRow("nested functions") << QString("abs(").repeated(100) + "x" + QString(100, QLatin1Char(')'))
                                          << 1.0;
    }
    void longInputWithinBounds()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        const ParseResult r = Parse(typed.toStdString());
        QVERIFY2(r.Ok(), r.error.c_str());
        QCOMPARE(Program::Compile(r.tree)(kOnes, 1.0), value);
        // Every pass over the tree copes: printing, derivatives, speech.
        QVERIFY(!Print(r.tree).empty());
        QVERIFY(!Speak(r.tree).empty());
        QVERIFY(!Derivative(Derivative(r.tree)).Empty());
    }

    // Speech has no brackets, so words carry the grouping: "the quantity" opens a sum inside a
    // product or root, and a sum as numerator calls for the longer wording with numerator and
    // denominator.
    void speaksMaths_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("trig") << "2 sin(3x)" << "2 sine of 3 x";
        QTest::newRow("square") << "x^2" << "x squared";
        QTest::newRow("cube") << "x\u00b3" << "x cubed";
        QTest::newRow("simple fraction") << "1/(x - b)" << "1 over x minus b";
        // The comma closes the fraction; without it, c would sound like part of the denominator.
        QTest::newRow("fraction then more") << "a/(x - b) + c" << "a over x minus b, plus c";
        QTest::newRow("negative square") << "-x^2" << "minus x squared";
        QTest::newRow("power") << "x^4" << "x to the fourth";
        QTest::newRow("power past the ordinals") << "x^12" << "x to the power 12";
        QTest::newRow("power of a name") << "x^a" << "x to the power a";
        QTest::newRow("product of sums") << "(x + 1)(x - 1)"
                                         << "the quantity x plus 1 times the quantity x minus 1";
        QTest::newRow("root") << "sqrt(4 - x^2)" << "the square root of the quantity 4 minus x squared";
        QTest::newRow("numerator sum") << "(x + 1)/x" << "the fraction with numerator x plus 1 and denominator x";
        QTest::newRow("logs") << "ln x + log x" << "the natural log of x plus the log of x";
        QTest::newRow("negative number") << "x - -2" << "x minus minus 2";
        QTest::newRow("constants") << "2 pi x + e" << "2 pi x plus e";
        QTest::newRow("inverse") << "asin x" << "inverse sine of x";
    }
    void speaksMaths()
    {
        QFETCH(QString, typed);
        QFETCH(QString, spoken);
        QCOMPARE(QString::fromStdString(Speak(Parsed(typed.toUtf8().constData()))), spoken);
    }

    // Against muparser, which reads the fully bracketed form on its own.
    void agreesWithAnIndependentEvaluator()
    {
        // One engine draws the functions and another the sample points, so changing the number of
        // samples leaves the functions as they were.
        Generator generator(20261226);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> anywhere(-6.0, 6.0);
        int compared = 0;
        int defined = 0;
        for (int round = 0; round < 1500; ++round) {
            const Generated g = generator.Make(1 + round % 4);
            const ParseResult r = Parse(g.ours);
            QVERIFY2(r.Ok(), (g.ours + ": " + r.error).c_str());
            const Program program = Program::Compile(r.tree);
            // The reference parser keeps the addresses of x and p, not their values. Both must
            // live as long as it does, and writing new values to them is all it takes to move to
            // the next sample.
            double x = 0.0;
            Params p{};
            mu::Parser reference;
            reference.DefineVar("x", &x);
            for (int i = 0; i < kParams; ++i)
                reference.DefineVar(std::string(1, kParamLetters[static_cast<std::size_t>(i)]),
                                    &p[static_cast<std::size_t>(i)]);
            // Its own pi is cut short to 13 digits on this compiler.
            reference.DefineConst("PI", kPi);
            reference.DefineConst("EULER", std::numbers::e);
            reference.DefineFun("csc", Csc);
            reference.DefineFun("sec", Sec);
            reference.DefineFun("cot", Cot);
            reference.DefineFun("floor", Floor);
            reference.DefineFun("ceil", Ceil);
            reference.SetExpr(g.reference);
            for (int sample = 0; sample < 8; ++sample) {
                x = anywhere(rng);
                for (double& v : p)
                    v = anywhere(rng);
                double expected = 0.0;
                // muParser parses on the first Eval, so a syntax error in the reference text
                // surfaces here too. It points to the generator, not to the module under test.
                try {
                    expected = reference.Eval();
                } catch (const mu::Parser::exception_type& e) {
                    QFAIL(("reference failed on " + g.reference + ": " + e.GetMsg()).c_str());
                }
                const double got = program(p, x);
                ++compared;
                // Adds 1 for a finite result. Agree is satisfied when both sides are undefined, so
                // without this count a run of undefined functions would pass while testing next to
                // nothing.
                defined += std::isfinite(got);
                if (!Agree(got, expected, 1e-12))
                    QFAIL(qPrintable(QStringLiteral("%1 at x = %2: %3, reference %4")
                                         .arg(QString::fromStdString(g.ours))
                                         .arg(x, 0, 'g', 17)
                                         .arg(got, 0, 'g', 17)
                                         .arg(expected, 0, 'g', 17)));
            }
        }
        // The generator must not make mostly undefined functions.
        QVERIFY2(defined > compared / 2, qPrintable(QStringLiteral("%1 of %2 defined").arg(defined).arg(compared)));
    }

    // Printing, then reading back, keeps the value of any generated function.
    void printingReadsBack()
    {
        Generator generator(99);
        for (int round = 0; round < 800; ++round) {
            const Generated g = generator.Make(1 + round % 4);
            // Compares the first reading with the second. Whether the first is right in itself is
            // the business of agreesWithAnIndependentEvaluator.
            const Tree t = Parsed(g.ours.c_str());
            const std::string printed = Print(t);
            const ParseResult again = Parse(printed);
            QVERIFY2(again.Ok(), (g.ours + " printed " + printed + ": " + again.error).c_str());
            const Program a = Program::Compile(t);
            const Program b = Program::Compile(again.tree);
            for (double x : {-2.7, -0.4, 0.9, 3.3}) {
                const Params p{1.5, -0.5, 2.0, 0.25, -3.0};
                QVERIFY2(Agree(a(p, x), b(p, x), 1e-9), (g.ours + " printed " + printed).c_str());
            }
        }
    }

    void derivatives_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("derivative");
        QTest::newRow("polynomial") << "x^3 - 3x" << "3x^2 - 3";
        QTest::newRow("product") << "x^2 sin x" << "2x sin(x) + x^2 cos(x)";
        QTest::newRow("chain") << "a sin(b x)" << "a cos(b x) b";
        QTest::newRow("quotient") << "1/x" << "-1/x^2";
        QTest::newRow("exponential") << "e^(2x)" << "2e^(2x)";
        QTest::newRow("root") << "sqrt x" << "1/(2 sqrt(x))";
        QTest::newRow("steps are flat") << "floor x + sign x" << "0";
        QTest::newRow("abs") << "abs(x)" << "sign(x)";
        QTest::newRow("constant") << "a b + pi" << "0";
    }
    void derivatives()
    {
        QFETCH(QString, typed);
        QFETCH(QString, derivative);
        const Tree f = Parsed(typed.toUtf8().constData());
        const Tree d = Derivative(f);
        QCOMPARE(QString::fromStdString(Print(d)), derivative);
        // And its values are the slope of the function.
        const Program pf = Program::Compile(f);
        const Program pd = Program::Compile(d);
        const Params p{1.5, 0.75, 1, 1, 1};
        // The points are positive and away from whole numbers, so sqrt and 1/x are defined and
        // floor x does not step between x - h and x + h.
        for (double x : {0.6, 1.3, 2.2}) {
            const double h = 1e-5;
            // The error of a central difference falls with h squared, about 1e-10 here, and
            // rounding adds some 1e-11, so the 1e-6 allowed leaves ample room.
            const double quotient = (pf(p, x + h) - pf(p, x - h)) / (2 * h);
            QVERIFY2(std::abs(quotient - pd(p, x)) <= 1e-6 * (1 + std::abs(quotient)), qPrintable(typed));
        }
    }

    // Derivatives of generated functions against difference quotients.
    void derivativesOfGeneratedFunctions()
    {
        Generator generator(4242);
        int checked = 0;
        for (int round = 0; round < 600; ++round) {
            const Generated g = generator.Make(1 + round % 3);
            if (g.ours.find("floor") != std::string::npos || g.ours.find("ceil") != std::string::npos ||
                g.ours.find("sign") != std::string::npos || g.ours.find("abs") != std::string::npos)
                continue; // steps and corners have no slope at their breaks
            const Tree f = Parsed(g.ours.c_str());
            const Program pf = Program::Compile(f);
            const Program pd = Program::Compile(Derivative(f));
            const Params p{1.5, -0.5, 2.0, 0.25, -3.0};
            for (double x : {-1.7, 0.35, 1.1}) {
                const double h = 1e-6 * (1 + std::abs(x));
                const double l = pf(p, x - h), m = pf(p, x), r = pf(p, x + h);
                const double d = pd(p, x);
                if (!std::isfinite(l) || !std::isfinite(m) || !std::isfinite(r) || !std::isfinite(d))
                    continue;
                const double quotient = (r - l) / (2 * h);
                // Only where the curve is smooth at this scale is a quotient a slope.
                const double curvature = std::abs(r - 2 * m + l) / (h * h);
                // curvature * h is roughly the change of slope over one step, and too large a
                // change skips the point. At sizes beyond 1e6, neighbouring doubles are over 1e-10
                // apart; divided by 2h, about 2e-6, that becomes 5e-5, close to the tolerance of
                // 1e-4.
                if (curvature * h > 1e-3 * (1 + std::abs(quotient)) || std::abs(m) > 1e6)
                    continue;
                ++checked;
                QVERIFY2(std::abs(quotient - d) <= 1e-4 * (1 + std::abs(d)),
                         qPrintable(QStringLiteral("%1 at %2: %3 vs %4")
                                        .arg(QString::fromStdString(g.ours))
                                        .arg(x)
                                        .arg(d, 0, 'g', 12)
                                        .arg(quotient, 0, 'g', 12)));
            }
        }
        // Of 1,800 possible points more than 300 must get past the filters, so the test cannot
        // pass by skipping nearly all of them.
        QVERIFY(checked > 300);
    }

    // The second argument of Compiled::Of selects degrees, for the argument of sin as well as the
    // result of asin: sin 90 = 1 and asin 0.5 = 30 make 31. The slope at 0 is cos 0 times the
    // chain factor pi / 180, about 0.01745.
    void degrees()
    {
        const Compiled c = Compiled::Of(Parsed("sin x + asin(0.5)"), true);
        QVERIFY(std::abs(c.Value(kOnes, 90.0) - 31.0) < 1e-12);
        // The slope per degree.
        QVERIFY(std::abs(c.Slope(kOnes, 0.0) - kPi / 180.0) < 1e-15);
    }

    void breaks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<double>>("at");
        QTest::addColumn<QString>("kinds"); // P pole, J jump, E edge
        QTest::newRow("1/x") << "1/x" << QList<double>{0} << "P";
        QTest::newRow("1/x^2") << "1/x^2" << QList<double>{0} << "P";
        QTest::newRow("shifted pole") << "1/(x - 0.7)" << QList<double>{0.7} << "P";
        // Odd multiples of pi / 2 up to 5.5 pi = 17.28; the next, 6.5 pi = 20.4, lies outside the
        // view.
        QTest::newRow("tan x") << "tan x" << QList<double>{-5.5 * kPi, -4.5 * kPi, -3.5 * kPi, -2.5 * kPi, -1.5 * kPi,
                                                           -0.5 * kPi, 0.5 * kPi, 1.5 * kPi, 2.5 * kPi, 3.5 * kPi,
                                                           4.5 * kPi, 5.5 * kPi}
                               << "PPPPPPPPPPPP";
        QTest::newRow("sqrt x") << "sqrt x" << QList<double>{0} << "E";
        QTest::newRow("ln x") << "ln x" << QList<double>{0} << "E";
        QTest::newRow("floor x") << "floor(x/4)" << QList<double>{-16, -12, -8, -4, 0, 4, 8, 12, 16}
                                 << "JJJJJJJJJ";
        QTest::newRow("x/|x|") << "x/abs(x)" << QList<double>{0} << "J";
        QTest::newRow("sign") << "sign(x - 1)" << QList<double>{1} << "J";
        // At x = 0 this is 0/0, but it tends to 1 from both sides, so no break is expected.
        QTest::newRow("removable") << "sin(x)/x" << QList<double>{} << "";
        QTest::newRow("a circle's half") << "sqrt(4 - x^2)" << QList<double>{-2, 2} << "EE";
        // A denominator that reaches zero only as a sum, touching it or
        // crossing it: what the tree says is a denominator counts, not its form.
        QTest::newRow("square as a sum") << "1/(x^2 - 2x + 1)" << QList<double>{1} << "P";
        // x^2 + 1 rounds to 1 for |x| below about 1e-8, so worked out from left to right the
        // denominator is exactly 0 over a stretch wider than the 1e-9 the test allows. The pole
        // must still be placed at 0 within that tolerance.
        QTest::newRow("x^2 as a sum") << "1/(x^2 + 1 - 1)" << QList<double>{0} << "P";
        QTest::newRow("two crossings as a sum") << "1/(x^2 + 2x + 1 - 1)" << QList<double>{-2, 0} << "PP";
        QTest::newRow("sum under a power") << "1/(x^2 - 2x + 1)^2" << QList<double>{1} << "P";
        QTest::newRow("touching cosine") << "1/(1 - cos x)" << QList<double>{-4 * kPi, -2 * kPi, 0, 2 * kPi, 4 * kPi}
                                         << "PPPPP";
    }
    void breaks()
    {
        QFETCH(QString, typed);
        QFETCH(QList<double>, at);
        QFETCH(QString, kinds);
        const Compiled c = Compiled::Of(Parsed(typed.toUtf8().constData()), false);
        const Samples s = Sample(c, kOnes, kView);
        QString got;
        for (const Break& b : s.breaks)
            got += b.kind == BreakKind::Pole ? 'P' : b.kind == BreakKind::Jump ? 'J' : 'E';
        // This must stay ahead of the loop. It returns on a mismatch, so the breaks indexed below
        // are known to be as many as the letters in kinds.
        QCOMPARE(got, kinds);
        for (qsizetype i = 0; i < at.size(); ++i) {
            QVERIFY2(std::abs(s.breaks[static_cast<std::size_t>(i)].x - at[i]) < 1e-9,
                     qPrintable(QString::number(s.breaks[static_cast<std::size_t>(i)].x, 'g', 17)));
            // No segment is drawn across it.
            QVERIFY(!Joined(s, at[i]));
        }
        // At least one sample per device pixel column where it is defined.
        std::size_t points = 0;
        for (const auto& piece : s.pieces)
            points += piece.size();
        // The functions left out are defined on part of the view: sqrt x and ln x on half of it,
        // sqrt(4 - x^2) on 4 of its 36 units. They cannot be held to 720 samples.
        if (typed != QLatin1String("sqrt x") && typed != QLatin1String("ln x") && !typed.startsWith(QLatin1String("sqrt(4")))
            QVERIFY(points >= static_cast<std::size_t>(kView.columns));
    }

    // Denser where it bends: the chord between neighbours stays within half a
    // device pixel of the curve.
    void samplesFollowTheBend()
    {
        const Compiled c = Compiled::Of(Parsed("8 sin(3x)"), false);
        const Samples s = Sample(c, kOnes, kView);
        QCOMPARE(s.pieces.size(), std::size_t(1));
        // 24 units over 480 rows make one pixel 0.05 units high. The check at the middle of each
        // chord allows that full height.
        const double pixel = (kView.top - kView.bottom) / kView.rows;
        const auto& piece = s.pieces.front();
        QVERIFY(piece.size() > 2 * static_cast<std::size_t>(kView.columns));
        for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
            const double mid = 0.5 * (piece[i].x + piece[i + 1].x);
            QVERIFY(std::abs(c.Value(kOnes, mid) - 0.5 * (piece[i].y + piece[i + 1].y)) <= pixel);
        }
    }

    void keyPoints_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Table>("expected");
        const double r3 = std::sqrt(3.0);
        QTest::newRow("1/x") << "1/x" << Table{{0, 0, "Pole"}};
        // Poles and zeros take turns: for each k the pole half a period before k pi, then the zero
        // at k pi. The last pole follows the loop, which makes 23 rows in rising x.
        Table tan;
        for (int k = -5; k <= 5; ++k) {
            tan.push_back({(k - 0.5) * kPi, 0, "Pole"});
            tan.push_back({k * kPi, 0, k == 0 ? "Root,Y,Infl" : "Root,Infl"});
        }
        tan.push_back({5.5 * kPi, 0, "Pole"});
        QTest::newRow("tan x") << "tan x" << tan;
        QTest::newRow("x^3 - 3x") << "x^3 - 3x"
                                  << Odd({{1, -2, "Min"}, {r3, 0, "Root"}}, {{0, 0, "Root,Y,Infl"}});
        // Multiplied out this is x^3 - 3x + 2. It touches the axis at 1 without crossing, so that
        // one point is both root and minimum.
        QTest::newRow("(x - 1)^2(x + 2)")
            << "(x - 1)^2(x + 2)"
            << Table{{-2, 0, "Root"}, {-1, 4, "Max"}, {0, 2, "Y,Infl"}, {1, 0, "Root,Min"}};
        QTest::newRow("sqrt(4 - x^2)") << "sqrt(4 - x^2)" << Table{{-2, 0, "Root"}, {0, 2, "Y,Max"}, {2, 0, "Root"}};
        // floor x is 0 all the way from 0 up to 1. Such a stretch of zeros gives no root, and the
        // flat steps give no extremes.
        QTest::newRow("floor x") << "floor x" << Table{{0, 0, "Y"}};
        // Extremes lie where tan x = x, and inflections where (2 - x^2) sin x = 2x cos x. At 0 the
        // quotient is 0/0, so the expected height is the limit, 1.
        QTest::newRow("sin(x)/x") << "sin(x)/x"
                                  << Even({{2.081575977818, 0.41908805820161577, "Infl"},
                                           {kPi, 0, "Root"},
                                           {4.493409457909063, -0.21723362821122166, "Min"},
                                           {5.940369990573, -0.05658568749496346, "Infl"},
                                           {2 * kPi, 0, "Root"},
                                           {7.725251836937707, 0.12837455352589913, "Max"},
                                           {9.205840142937, 0.023592949250585905, "Infl"},
                                           {3 * kPi, 0, "Root"},
                                           {10.904121659428899, -0.09132520282305767, "Min"},
                                           {12.404445021902, -0.012996865816794748, "Infl"},
                                           {4 * kPi, 0, "Root"},
                                           {14.066193912831473, 0.07091345945046215, "Max"},
                                           {15.579236410387, 0.00823991850375252, "Infl"},
                                           {5 * kPi, 0, "Root"},
                                           {17.22075527193077, -0.057971802346153886, "Min"}},
                                          {{0, 1, "Y,Max"}});
        QTest::newRow("repeated roots") << "x^2 (x - 3)^3" << Table{}; // worked out in the test
        QTest::newRow("corner") << "abs(x - 2) - 1" << Table{{0, 1, "Y"}, {1, 0, "Root"}, {2, -1, "Min"}, {3, 0, "Root"}};
        QTest::newRow("stationary inflection") << "(x - 1)^3" << Table{{0, -1, "Y"}, {1, 0, "Root,Infl"}};
        // The second derivative 12x^2 is 0 at x = 0 but does not change sign, so the point is a
        // minimum and not an inflection.
        QTest::newRow("flat minimum") << "x^4 - 1" << Table{{-1, 0, "Root"}, {0, -1, "Y,Min"}, {1, 0, "Root"}};
        QTest::newRow("pole of a square as a sum") << "1/(x^2 - 2x + 1)" << Table{{0, 1, "Y"}, {1, 0, "Pole"}};
        QTest::newRow("poles of a sum that crosses")
            << "1/(x^2 + 2x + 1 - 1)" << Table{{-2, 0, "Pole"}, {-1, -1, "Max"}, {0, 0, "Pole"}};
        QTest::newRow("touching cosine") << "1/(1 - cos x)"
                                         << Table{{-5 * kPi, 0.5, "Min"}, {-4 * kPi, 0, "Pole"}, {-3 * kPi, 0.5, "Min"},
                                                  {-2 * kPi, 0, "Pole"},  {-kPi, 0.5, "Min"},      {0, 0, "Pole"},
                                                  {kPi, 0.5, "Min"},      {2 * kPi, 0, "Pole"},    {3 * kPi, 0.5, "Min"},
                                                  {4 * kPi, 0, "Pole"},   {5 * kPi, 0.5, "Min"}};
    }
    void keyPoints()
    {
        QFETCH(QString, typed);
        QFETCH(Table, expected);
        // f' is 0 at 0, 6/5 and 3. The root of 24^2 - 360 = 216 is 14.70, so two inflections lie
        // at 9.30 / 20 = 0.465 and 38.70 / 20 = 1.935. The third is at 3, where f' touches 0
        // without changing sign.
        if (typed == QLatin1String("x^2 (x - 3)^3")) {
            // f = x^2 (x - 3)^3: f' = x (x - 3)^2 (5x - 6), f'' = 2(x - 3)(10x^2 - 24x + 9).
            const double s = std::sqrt(24.0 * 24.0 - 4 * 10 * 9);
            const double i1 = (24 - s) / 20, i2 = (24 + s) / 20;
            auto f = [](double x) { return x * x * std::pow(x - 3, 3); };
            expected = {{0, 0, "Root,Y,Max"}, {i1, f(i1), "Infl"}, {1.2, f(1.2), "Min"}, {i2, f(i2), "Infl"},
                        {3, 0, "Root,Infl"}};
        }
        const Compiled c = Compiled::Of(Parsed(typed.toUtf8().constData()), false);
        std::vector<KeyPoint> got = KeyPoints(c, kOnes, kView);
        QString listing;
        for (const KeyPoint& k : got)
            listing += QStringLiteral("(%1, %2: %3) ").arg(k.x, 0, 'g', 14).arg(k.y, 0, 'g', 14).arg(k.kinds);
        QCOMPARE(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            QVERIFY2(std::abs(got[i].x - expected[i].x) < 1e-8, qPrintable(listing));
            if (!got[i].Has(Kind::Pole))
                QVERIFY2(std::abs(got[i].y - expected[i].y) < 1e-8, qPrintable(listing));
            // The whole mask has to match, so a kind too many fails just as a missing one does.
            QVERIFY2(got[i].kinds == KindsOf(QString::fromLatin1(expected[i].kinds)), qPrintable(listing));
        }
    }

    // Hostile values: huge parameters, a view of nothing, keep every pass
    // bounded and finite.
    void hostileValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("a");
        // One period is about 6.3e-12 wide against columns of 0.05, so no sampling can follow this
        // curve; what counts is that the work stays within its budget.
        QTest::newRow("huge frequency") << "sin(a x)" << 1e12;
        QTest::newRow("huge step count") << "floor(a x)" << 1e9;
        // 1e308 x leaves the double range beyond |x| = 1.8, so infinities turn up over most of the
        // view and must not get into a piece.
        QTest::newRow("huge value") << "a x" << 1e308;
        QTest::newRow("dense poles") << "tan(a x)" << 1e6;
        QTest::newRow("nowhere defined") << "sqrt(-a - x^2)" << 1.0;
    }
    void hostileValues()
    {
        QFETCH(QString, typed);
        QFETCH(double, a);
        const Compiled c = Compiled::Of(Parsed(typed.toUtf8().constData()), false);
        const Params p{a, 1, 1, 1, 1};
        // With 720 columns the limits below come to 46,080 samples and 5,760 key points, whatever
        // the parameter.
        const Samples s = Sample(c, p, kView);
        std::size_t points = 0;
        for (const auto& piece : s.pieces) {
            points += piece.size();
            for (const Point& q : piece)
                QVERIFY(std::isfinite(q.x) && std::isfinite(q.y));
        }
        // Bounded by the budget: tens of samples per column at most.
        QVERIFY(points <= 64u * static_cast<std::size_t>(kView.columns));
        const std::vector<KeyPoint> points2 = KeyPoints(c, p, kView);
        QVERIFY(points2.size() <= 8u * static_cast<std::size_t>(kView.columns));
    }
};

// No application object is created, since these tests use no widgets or event loop.
QTEST_APPLESS_MAIN(TestExpr)
#include "test_expr.moc"
