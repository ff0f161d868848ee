/*
 * Checks three functions against each other and against fixed tables: NumberText turns a double
 * into text, ReadNumber turns text into a double, and Format shows a double with the decimals a
 * pattern asks for. The table tests pin exact results for chosen edge cases. The random tests know
 * no expected text, so they check rules instead, such as reading back close to the start value or
 * agreeing with std::from_chars. Their generators have fixed seeds, so the engine draws the same
 * sequence on each run. A last test repeats a few cases under a German locale.
 */
#include "core/Numbers.h"

#include <QRegularExpression>
#include <QTest>

#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// Copies the text with its stored length, so the comparison macros can print both sides and
// embedded null bytes are kept.
QByteArray Bytes(const std::string& s)
{
    return QByteArray::fromStdString(s);
}

// The view borrows the array's memory, so the array must outlive it. The length is passed
// explicitly, which keeps null bytes and the empty array intact.
std::string_view View(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Writes the shortest text that reads back as exactly v. It uses std::to_chars rather than
// NumberText, so a failure message does not depend on the function being tested. The longest such
// text, as in -2.2250738585072014e-308, has 24 characters and fits the buffer.
QByteArray Describe(double v)
{
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return QByteArray(buf.data(), static_cast<qsizetype>(res.ptr - buf.data()));
}

// Exact comparison including the sign of zero: QCOMPARE on doubles is fuzzy
// and treats -0 and +0 as equal.
bool SameDouble(double a, double b)
{
    // NaN compares unequal even to itself, so a NaN result fails here whatever was expected.
    return a == b && std::signbit(a) == std::signbit(b);
}

// Draws raw 64-bit patterns, so exponents spread evenly over the whole range and very large, very
// small and subnormal values all turn up. A uniform draw over the numeric range would hardly ever
// give a small one.
double RandomFiniteDouble(std::mt19937_64& rng)
{
    for (;;) {
        const double v = std::bit_cast<double>(rng());
        // Patterns with all exponent bits set are infinities or NaNs. They are about 1 in 2048, so
        // the loop rarely repeats.
        if (std::isfinite(v))
            return v;
    }
}

// Restores the process locale even when a check fails half way.
class LocaleGuard {
public:
    LocaleGuard()
    {
        // A null second argument only queries the locale. The returned string may be overwritten
        // by the next setlocale call, so it is copied at once; if the query fails, the "C" default
        // stays.
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            saved_ = current;
    }
    // The QtTest check and skip macros leave a test by returning from it, so the destructor runs
    // on those paths too.
    ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }
    // A copy would restore the locale a second time, at a moment nobody expects.
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    std::string saved_ = "C";
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// QtTest runs each private slot as a test. A slot named like a test plus "_data" is called first
// to fill a table, and the test then runs once per row, so the two names must stay in step. A test
// without such a partner runs once.
class NumbersTest : public QObject {
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void readNumber_data();
    void readNumber();
    void readNumberLongInput_data();
    void readNumberLongInput();
    void format_data();
    void format();

    void numberTextReadsBackRandomDoubles();
    void numberTextIsStableUnderRetyping();
    void readNumberAgreesWithFromCharsOnWellFormedText();
    void readNumberRandomBytesGiveFiniteNonNegativeZero();
    void formatRandomDoublesNeverNegativeZeroAndStaysClose();
    void germanLocaleChangesNothing();
};

// Each row pairs a double with its exact text: at most 15 significant digits, no trailing fraction
// zeros, and an exponent of at least two digits where scientific notation applies.
void NumbersTest::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("expected");

    // Binary noise from everyday arithmetic must not show.
    QTest::newRow("0.1*3") << 0.1 * 3 << QByteArray("0.3");
    QTest::newRow("50*0.1") << 50 * 0.1 << QByteArray("5");
    QTest::newRow("0.1*-300") << 0.1 * -300 << QByteArray("-30");
    QTest::newRow("2*-300") << 2.0 * -300 << QByteArray("-600");
    QTest::newRow("0.0002*25") << 0.0002 * 25 << QByteArray("0.005");
    QTest::newRow("0.01*25") << 0.01 * 25 << QByteArray("0.25");
    QTest::newRow("leading zero") << -0.5 << QByteArray("-0.5");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("negative zero") << -0.0 << QByteArray("0");
    QTest::newRow("15 digits kept") << 3.14159265358979 << QByteArray("3.14159265358979");
    // 2/3 is about 0.66666666666666663, so cutting after 15 digits would end in 6; the expected 7
    // shows that the digits are rounded.
    QTest::newRow("16th digit rounds") << 2.0 / 3.0 << QByteArray("0.666666666666667");
    QTest::newRow("rounding carries") << 0.99999999999999999 << QByteArray("1");
    QTest::newRow("integer trailing zeros") << 1200.0 << QByteArray("1200");

    // Where plain notation gives way to scientific.
    QTest::newRow("1e-5 plain") << 0.00001 << QByteArray("0.00001");
    QTest::newRow("1.5e-5 plain") << -1.5e-5 << QByteArray("-0.000015");
    // The switch lies between 1e-5 and 1e-6: the two rows above stay plain, this one does not.
    QTest::newRow("1e-6 scientific") << 1e-6 << QByteArray("1E-06");
    QTest::newRow("largest plain") << 123456789012345.0 << QByteArray("123456789012345");
    // The value is below 1e15, but 15 digits turn it into 1000000000000000. The notation therefore
    // has to be chosen after rounding, not from the original magnitude.
    QTest::newRow("rounds up to 1e15") << 999999999999999.9 << QByteArray("1E+15");
    QTest::newRow("1e15") << 1e15 << QByteArray("1E+15");
    QTest::newRow("1e300") << 1e300 << QByteArray("1E+300");
    // Rounding up to 15 digits would leave the double range and read back as 0.
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << QByteArray("1.79769313486231E+308");
    // To 15 digits this would round to -1.79769313486232E+308, which lies beyond the limit of
    // about -1.7976931348623157E+308, so the expected last digit is 1 and not 2.
    QTest::newRow("most negative double") << -std::numeric_limits<double>::max()
                                          << QByteArray("-1.79769313486231E+308");
    QTest::newRow("1.5e-7") << 1.5e-7 << QByteArray("1.5E-07");
    QTest::newRow("-2.5e20") << -2.5e20 << QByteArray("-2.5E+20");
    // The value is about 2.2250738585072014E-308. Its 15th digit is a zero, which is trimmed, so
    // 14 digits remain.
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min()
                                     << QByteArray("2.2250738585072E-308");
    // Subnormals hold few digits. The stored value is nearer 9.99989E-321, and the next row's is
    // about 4.94E-324, yet the expected texts are the short forms that read back as the same
    // double, not 15 digits of the stored value.
    QTest::newRow("subnormal 1e-320") << 1e-320 << QByteArray("1E-320");
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min()
                                        << QByteArray("5E-324");

    // ReadNumber gives 0 for such words, so these three rows do not survive a round trip.
    QTest::newRow("+inf") << kInf << QByteArray("Infinity");
    QTest::newRow("-inf") << -kInf << QByteArray("-Infinity");
    QTest::newRow("nan") << kNaN << QByteArray("NaN");
}

void NumbersTest::numberText()
{
    QFETCH(double, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(NumberText(value)), expected);
    // A finite nonzero value must never turn into text that ReadNumber takes for zero, which is
    // what happens when rounding pushes it out of range. Infinities and NaN are left out because
    // their texts do read as 0.
    if (std::isfinite(value) && value != 0.0)
        QVERIFY(ReadNumber(NumberText(value)) != 0.0);
}

// The rows describe a prefix reader: skip spaces and tabs, take the longest valid number, ignore
// the rest. Text without a number gives 0, and so does a number outside the double range.
void NumbersTest::readNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << QByteArray("42") << 42.0;
    QTest::newRow("trailing letters") << QByteArray("2.5abc") << 2.5;
    QTest::newRow("leading blank") << QByteArray(" 3") << 3.0;
    QTest::newRow("leading tab and spaces") << QByteArray("\t  -7.25") << -7.25;
    QTest::newRow("plus, no integer digits") << QByteArray("+.5e-3") << 0.0005;
    // Only a point separates decimals, so reading stops at the comma and keeps the 1.
    QTest::newRow("decimal comma") << QByteArray("1,5") << 1.0;
    QTest::newRow("trailing point") << QByteArray("5.") << 5.0;
    QTest::newRow("upper E") << QByteArray("2.5E3") << 2500.0;
    QTest::newRow("exponent plus") << QByteArray("1e+2") << 100.0;
    QTest::newRow("exponent leading zeros") << QByteArray("1e-0003") << 0.001;
    QTest::newRow("exponent stops at point") << QByteArray("1e2.5") << 100.0;
    // An exponent counts only once it has a digit. Otherwise the "e" is treated as trailing text
    // and the mantissa stands.
    QTest::newRow("incomplete exponent") << QByteArray("1e") << 1.0;
    QTest::newRow("incomplete signed exponent") << QByteArray("1e+") << 1.0;
    QTest::newRow("exponent then letter") << QByteArray("3e-x") << 3.0;
    QTest::newRow("hex reads its zero") << QByteArray("0x10") << 0.0;
    QTest::newRow("leading zeros") << QByteArray("000123.4500") << 123.45;
    QTest::newRow("correctly rounded") << QByteArray("0.1") << 0.1;
    QTest::newRow("largest double") << QByteArray("1.7976931348623157e308")
                                    << std::numeric_limits<double>::max();
    QTest::newRow("subnormal") << QByteArray("1e-320") << 1e-320;
    QTest::newRow("smallest subnormal") << QByteArray("4.9406564584124654e-324")
                                        << std::numeric_limits<double>::denorm_min();
    // The smallest subnormal is about 4.94e-324 and half of it about 2.47e-324. 3e-324 lies above
    // that half and rounds up, while the 2e-324 row further down lies below it and gives 0.
    QTest::newRow("rounds up to smallest subnormal") << QByteArray("3e-324")
                                                     << std::numeric_limits<double>::denorm_min();

    // All of these give +0, never -0.
    QTest::newRow("minus zero") << QByteArray("-0") << 0.0;
    QTest::newRow("minus zero point zero") << QByteArray("-0.000e5") << 0.0;
    QTest::newRow("no number") << QByteArray("abc") << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("blanks only") << QByteArray("  \t") << 0.0;
    QTest::newRow("sign only") << QByteArray("-") << 0.0;
    QTest::newRow("point only") << QByteArray(".") << 0.0;
    QTest::newRow("sign and point") << QByteArray("-.e5") << 0.0;
    QTest::newRow("exponent without mantissa") << QByteArray("e5") << 0.0;
    QTest::newRow("two signs") << QByteArray("+-1") << 0.0;
    QTest::newRow("newline is not a blank") << QByteArray("\n1") << 0.0;
    QTest::newRow("inf") << QByteArray("inf") << 0.0;
    QTest::newRow("-inf") << QByteArray("-inf") << 0.0;
    QTest::newRow("nan") << QByteArray("nan") << 0.0;
    QTest::newRow("Infinity") << QByteArray("Infinity") << 0.0;
    // Overflow gives 0, not infinity, so a caller never receives a value that is not finite.
    QTest::newRow("overflow") << QByteArray("1e400") << 0.0;
    QTest::newRow("negative overflow") << QByteArray("-1e400") << 0.0;
    QTest::newRow("just past largest") << QByteArray("1.8e308") << 0.0;
    QTest::newRow("underflow") << QByteArray("1e-400") << 0.0;
    QTest::newRow("negative underflow") << QByteArray("-1e-400") << 0.0;
    QTest::newRow("below half smallest subnormal") << QByteArray("2e-324") << 0.0;
    // The exponent does not fit a 64-bit integer. Reading it must not wrap round to a small
    // number, which would give a believable but wrong result.
    QTest::newRow("huge exponent") << QByteArray("1e99999999999999999999999") << 0.0;
    QTest::newRow("huge negative exponent") << QByteArray("1e-99999999999999999999999") << 0.0;
}

void NumbersTest::readNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    const double actual = ReadNumber(View(text));
    QVERIFY2(SameDouble(actual, expected), Describe(actual).constData());
}

void NumbersTest::readNumberLongInput_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");

    constexpr qsizetype kLong = 100'000;
    QTest::newRow("400 nines overflow") << QByteArray(400, '9') << 0.0;
    // The mantissa alone would overflow and the exponent alone would underflow. Only both together
    // give 10^100000 * 10^-100000 = 1, so neither may be judged on its own.
    QTest::newRow("100k digits scaled back")
        << QByteArray("1") + QByteArray(kLong, '0') + "e-" + QByteArray::number(kLong) << 1.0;
    // The digits 25 end at decimal place 100002, so the value is 25 * 10^-100002 * 10^100001 =
    // 2.5. Leading fraction zeros must shift the exponent without using up room for significant
    // digits.
    QTest::newRow("100k leading fraction zeros")
        << QByteArray("0.") + QByteArray(kLong, '0') + "25e" + QByteArray::number(kLong + 1)
        << 2.5;
    QTest::newRow("100k fraction zeros underflow")
        << QByteArray("0.") + QByteArray(kLong, '0') + "1" << 0.0;
    QTest::newRow("100k digit integer overflow") << QByteArray(kLong, '7') << 0.0;
    QTest::newRow("100k trailing fraction digits") << QByteArray("2.") + QByteArray(kLong, '0') << 2.0;
    QTest::newRow("100k garbage after number") << QByteArray("6.5") + QByteArray(kLong, 'x') << 6.5;

    // Digits far beyond what a double can hold still decide the rounding:
    // 1 + 2^-53 is exactly halfway between 1 and the next double, so ties to
    // even give 1, while any nonzero digit after it, however far out, tips
    // the result up.
    const QByteArray halfway("1.00000000000000011102230246251565404236316680908203125");
    QTest::newRow("exact tie") << halfway << 1.0;
    QTest::newRow("tie broken far out")
        << halfway + QByteArray(kLong, '0') + "1" << std::nextafter(1.0, 2.0);
    // The counterpart of the row above: extra digits may tip the result only when one of them is
    // nonzero, so their mere presence must not count.
    QTest::newRow("tie kept by zeros") << halfway + QByteArray(kLong, '0') << 1.0;
}

void NumbersTest::readNumberLongInput()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    // The view points into text, which lives until the end of the test. On failure only the result
    // is described, since the input can be 100,000 characters long; the row name identifies it.
    const double actual = ReadNumber(View(text));
    QVERIFY2(SameDouble(actual, expected), Describe(actual).constData());
}

// Each row gives a value, a pattern and the exact text. The patterns "0", "0.0" and "0.00" ask for
// zero, one and two decimals.
void NumbersTest::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("expected");

    // Halves round away from zero as the value reads in decimal, even where
    // the binary value lies just below the half (2.675, 0.15).
    QTest::newRow("2.25") << 2.25 << QByteArray("0.0") << QByteArray("2.3");
    QTest::newRow("0.15") << 0.15 << QByteArray("0.0") << QByteArray("0.2");
    QTest::newRow("2.675") << 2.675 << QByteArray("0.00") << QByteArray("2.68");
    // 1.005 is stored as about 1.00499999999999989. Rounding the stored value would give 1.00;
    // rounding the decimal reading gives 1.01.
    QTest::newRow("1.005") << 1.005 << QByteArray("0.00") << QByteArray("1.01");
    QTest::newRow("-2.5") << -2.5 << QByteArray("0") << QByteArray("-3");
    QTest::newRow("0.5") << 0.5 << QByteArray("0") << QByteArray("1");
    QTest::newRow("0.49") << 0.49 << QByteArray("0") << QByteArray("0");
    QTest::newRow("0.005") << 0.005 << QByteArray("0.00") << QByteArray("0.01");
    QTest::newRow("0.004") << 0.004 << QByteArray("0.00") << QByteArray("0.00");
    QTest::newRow("70.7107") << 70.7107 << QByteArray("0.0") << QByteArray("70.7");
    QTest::newRow("-4.898979") << -4.898979 << QByteArray("0.0") << QByteArray("-4.9");
    // The carry runs through the point and lengthens the integer part: 9.96 becomes 10.0.
    QTest::newRow("carry into new digit") << 9.96 << QByteArray("0.0") << QByteArray("10.0");
    QTest::newRow("negative carry") << -99.5 << QByteArray("0") << QByteArray("-100");
    QTest::newRow("0.7 padded") << 0.7 << QByteArray("0.00") << QByteArray("0.70");
    QTest::newRow("3 padded") << 3.0 << QByteArray("0.0") << QByteArray("3.0");
    QTest::newRow("tiny positive") << 1e-300 << QByteArray("0.00") << QByteArray("0.00");
    QTest::newRow("binary noise") << 0.1 * 3 << QByteArray("0.00") << QByteArray("0.30");

    // A zero result carries no sign.
    QTest::newRow("-0.04") << -0.04 << QByteArray("0.0") << QByteArray("0.0");
    QTest::newRow("-0.0") << -0.0 << QByteArray("0") << QByteArray("0");
    QTest::newRow("-0.0 two places") << -0.0 << QByteArray("0.00") << QByteArray("0.00");
    QTest::newRow("-0.4") << -0.4 << QByteArray("0") << QByteArray("0");
    QTest::newRow("-0.001") << -0.001 << QByteArray("0.00") << QByteArray("0.00");
    QTest::newRow("-1e-300") << -1e-300 << QByteArray("0.0") << QByteArray("0.0");

    // The three decimals in this pattern are not honoured: 2.5 is rounded to a whole number, and
    // the half goes away from zero to 3.
    QTest::newRow("unknown pattern acts as 0") << 2.5 << QByteArray("#,##0.000") << QByteArray("3");
    QTest::newRow("empty pattern acts as 0") << 1.25 << QByteArray("") << QByteArray("1");

    // Huge values fall back to the general form instead of hundreds of digits.
    QTest::newRow("largest fixed") << 123456789012345.0 << QByteArray("0.00")
                                   << QByteArray("123456789012345.00");
    // From 1e15 on the pattern no longer matters and the text is the one NumberText gives, without
    // padded decimals. The row above, with 15 integer digits, is still fixed.
    QTest::newRow("1e15") << 1e15 << QByteArray("0.0") << QByteArray("1E+15");
    QTest::newRow("1e300") << 1e300 << QByteArray("0") << QByteArray("1E+300");
    QTest::newRow("-1e300") << -1e300 << QByteArray("0.00") << QByteArray("-1E+300");
    QTest::newRow("+inf") << kInf << QByteArray("0.0") << QByteArray("Infinity");
    QTest::newRow("-inf") << -kInf << QByteArray("0") << QByteArray("-Infinity");
    QTest::newRow("nan") << kNaN << QByteArray("0.00") << QByteArray("NaN");
}

void NumbersTest::format()
{
    QFETCH(double, value);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(Format(value, View(pattern))), expected);
}

void NumbersTest::numberTextReadsBackRandomDoubles()
{
    // Rounding to 15 digits moves a value by at most half a unit in the 15th
    // digit; anything more means digits or the exponent were mangled.
    static const QRegularExpression shape(
        QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?(E[+-][0-9]{2,3})?$"));
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 5000; ++i) {
        const double v = RandomFiniteDouble(rng);
        const std::string text = NumberText(v);
        const QByteArray context = Describe(v) + " -> " + Bytes(text);

        // The pattern rejects needless leading zeros, a fraction that ends in 0 or has no digits,
        // and an exponent without a sign or with fewer than two digits.
        QVERIFY2(shape.match(QString::fromStdString(text)).hasMatch(), context.constData());
        // Counts digits from the first nonzero one, so 0.000015 has two, while the zeros in 1200
        // do count. Stopping at the E keeps exponent digits out.
        std::size_t significant = 0;
        bool leading = true;
        for (char c : text) {
            if (c == 'E')
                break;
            if (c >= '1' && c <= '9')
                leading = false;
            if (c >= '0' && c <= '9' && !leading)
                ++significant;
        }
        QVERIFY2(significant <= 15, context.constData());

        const double back = ReadNumber(text);
        // Half a unit in the 15th digit is at most 5e-15 of the value, reached when the leading
        // digits are near 1, so 1e-14 leaves a factor of two. For the tiniest subnormals the
        // product itself rounds to 0 and the check demands an exact match.
        QVERIFY2(std::fabs(back - v) <= 1e-14 * std::fabs(v), context.constData());
        QVERIFY2(!(back == 0.0 && std::signbit(back)), context.constData());
    }
}

void NumbersTest::numberTextIsStableUnderRetyping()
{
    // Typing back what a text box shows must show the same text again, or
    // every edit-and-confirm would drift the value.
    std::mt19937_64 rng(77);
    for (int i = 0; i < 5000; ++i) {
        const double v = RandomFiniteDouble(rng);
        const std::string text = NumberText(v);
        // Compares texts, not doubles, because the first rounding may change the value: 0.1 * 3
        // shows as 0.3 and reads back as a slightly different double, but that one must show as
        // 0.3 again.
        const std::string again = NumberText(ReadNumber(text));
        QVERIFY2(again == text, (Bytes(text) + " -> " + Bytes(again)).constData());
    }
}

void NumbersTest::readNumberAgreesWithFromCharsOnWellFormedText()
{
    // Random number texts built from the pieces the reader accepts, with
    // lengths that straddle the point where digits get dropped, compared with
    // the standard library reading the same text.
    std::mt19937_64 rng(4242);
    // The generator is captured by reference, so each random digit advances the one shared
    // sequence. Runs of zeros draw nothing.
    const auto digits = [&rng](std::size_t count, bool zerosOnly) {
        std::string s;
        for (std::size_t k = 0; k < count; ++k)
            s += zerosOnly ? '0' : static_cast<char>('0' + rng() % 10);
        return s;
    };
    // The zero length lets the integer or fraction part be empty, giving texts such as ".5e3" or
    // "5.e3".
    const std::array<std::size_t, 6> lengths{0, 1, 3, 17, 780, 820};
    for (int i = 0; i < 3000; ++i) {
        std::string body = digits(rng() % 4, true);
        body += digits(lengths[rng() % lengths.size()], false);
        // About one fraction in three starts with up to 399 zeros, which the exponent added below
        // may or may not make up for.
        std::string fraction = digits(rng() % 3 == 0 ? rng() % 400 : 0, true);
        fraction += digits(lengths[rng() % lengths.size()], false);
        std::string text = body + "." + fraction;
        // A lone point is not a number, so std::from_chars would have nothing to read.
        if (body.empty() && fraction.empty())
            text = "0";
        // The exponent runs from -700 to 699, enough to reach overflow and underflow as well as
        // ordinary values. The cast comes before the subtraction because the generator's type is
        // unsigned and would wrap below zero.
        text += "e" + std::to_string(static_cast<int>(rng() % 1400) - 700);

        double reference = 0.0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), reference);
        // std::from_chars reports a number out of range as an error, where ReadNumber promises 0,
        // so the reference is brought to the same rule.
        if (res.ec != std::errc() || !std::isfinite(reference))
            reference = 0.0;
        // The sign is added only after the reference is read, because std::from_chars does not
        // accept a leading plus. A negative number that came out as 0 must stay +0, hence the
        // extra condition below.
        const bool negative = rng() % 2 == 0;
        const double expected = negative && reference != 0.0 ? -reference : reference;

        const double actual = ReadNumber((negative ? "-" : "+") + text);
        // The text can run to about 2,000 characters, so the message shows only its first 60.
        QVERIFY2(SameDouble(actual, expected),
                 (Bytes(text).left(60) + "... -> " + Describe(actual)).constData());
    }
}

void NumbersTest::readNumberRandomBytesGiveFiniteNonNegativeZero()
{
    // Half of the strings draw from the characters that make up numbers, so
    // the reader gets deep into its paths rather than stopping at byte one.
    static constexpr char kNumberish[] = "0123456789+-.eE \t9";
    std::mt19937_64 rng(99);
    for (int i = 0; i < 20000; ++i) {
        const bool numberish = i % 2 == 0;
        // Lengths run from 0 to 39, so the empty string is covered too. In the other half any byte
        // may occur, including null.
        std::string text(rng() % 40, '\0');
        for (char& c : text)
            c = numberish ? kNumberish[rng() % (sizeof kNumberish - 1)]
                          : static_cast<char>(rng() % 256);
        const double v = ReadNumber(text);
        // The input may hold unprintable bytes, so the message shows it in hex.
        QVERIFY2(std::isfinite(v), QByteArray::fromStdString(text).toHex().constData());
        QVERIFY2(!(v == 0.0 && std::signbit(v)), QByteArray::fromStdString(text).toHex().constData());
    }
}

void NumbersTest::formatRandomDoublesNeverNegativeZeroAndStaysClose()
{
    // Two draws: random bit patterns for the full range and small magnitudes
    // near zero, where a sign on a rounded-away value would show.
    const std::array<std::string_view, 3> patterns{"0", "0.0", "0.00"};
    std::mt19937_64 rng(5150);
    std::uniform_real_distribution<double> small(-0.02, 0.02);
    for (int i = 0; i < 6000; ++i) {
        const double v = i % 2 == 0 ? RandomFiniteDouble(rng) : small(rng);
        for (std::size_t places = 0; places < patterns.size(); ++places) {
            const std::string text = Format(v, patterns[places]);
            const QByteArray context = Describe(v) + " " + Bytes(std::string(patterns[places]))
                                       + " -> " + Bytes(text);
            const double shown = ReadNumber(text);
            // A minus sign is allowed only when the shown digits are not all zero: "-0.00" reads
            // back as 0 and fails.
            if (text.starts_with('-'))
                QVERIFY2(shown != 0.0, context.constData());
            // Well below 1e15, so the fixed form must apply with exactly the requested decimals.
            // Larger values get only the sign check.
            if (std::fabs(v) < 1e14) {
                const std::size_t point = text.find('.');
                const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
                QVERIFY2(decimals == places, context.constData());
                QVERIFY2(text.find('E') == std::string::npos, context.constData());
                const double halfStep = 0.5 * std::pow(10.0, -static_cast<double>(places));
                // Rounding may move the value by half a step. The small extras are needed because
                // halves follow the decimal reading: 2.675 is stored slightly too low, so showing
                // it as 2.68 moves it by a little more than 0.005.
                QVERIFY2(std::fabs(shown - v) <= halfStep * (1 + 1e-9) + std::fabs(v) * 1e-14,
                         context.constData());
            }
        }
    }
}

void NumbersTest::germanLocaleChangesNothing()
{
    // A German locale uses a decimal comma in printf, strtod and streams;
    // none of that may leak into the program's numbers.
    LocaleGuard guard;
    // setlocale returns null and changes nothing when a name is unknown, so the second spelling is
    // tried only if the first fails. Without either the test is skipped rather than passed, as it
    // would prove nothing.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        QSKIP("the de_DE.UTF-8 locale is not installed");

    QCOMPARE(Bytes(NumberText(2.5)), QByteArray("2.5"));
    QCOMPARE(Bytes(NumberText(-1.5e-7)), QByteArray("-1.5E-07"));
    QVERIFY(SameDouble(ReadNumber("2.5"), 2.5));
    // strtod would read 1.5 here under this locale; the result must still be 1, as in the
    // readNumber table.
    QVERIFY(SameDouble(ReadNumber("1,5"), 1.0));
    QCOMPARE(Bytes(Format(2.25, "0.0")), QByteArray("2.3"));
    QCOMPARE(Bytes(Format(1234.5, "0.00")), QByteArray("1234.50"));
}

// No application object is created, since none of the tests needs an event loop. The moc output is
// included after the class because Q_OBJECT is used in a source file, not a header.
QTEST_APPLESS_MAIN(NumbersTest)
#include "test_numbers.moc"
