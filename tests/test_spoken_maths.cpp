// Every equation the program prints, as a teacher says it aloud: the
// general forms, each format of result, the readouts and the key points.
#include "speech/SpokenMaths.h"

#include <QtTest>

// Checks that speech::SpokenMaths turns a printed equation or readout into exactly the expected
// words. spoken_data fills a table of printed text, degrees flag and expected sentence. Qt Test
// then runs spoken once for each row, which fetches the three values by column name and makes one
// call. The rows share no state, so their order is free, but a change of one word, comma or number
// format in the speech makes a row fail.
class SpokenMathsTest : public QObject {
    Q_OBJECT
private slots:
    void spoken_data();
    void spoken();
};

void SpokenMathsTest::spoken_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<QString>("said");
    // The flag adds words only where an x value is read out, as in the pointer and key point rows
    // below. The sine or tangent formulas pass it too and are said without "degrees".
    const bool deg = true;
    const bool units = false;
    // General forms.
    QTest::newRow("sine form") << "y = a.Sin(b.x + c)" << deg << "y equals a sine of the quantity b x plus c";
    // The plus sign has no space after it here, and the words must come out as they do for the
    // sine form.
    QTest::newRow("cosecant form") << "y = a.Csc(b.x +c)" << deg << "y equals a cosecant of the quantity b x plus c";
    QTest::newRow("exponential form") << "y = a.Exp(b.x)" << units << "y equals a times the exponential of b x";
    QTest::newRow("logarithm form") << "y = a.Log(b.x)" << units << "y equals a times the log of b x";
    // A digit straight after a letter is said as a separate number, so a0 becomes "a 0". The
    // powers 1 to 4 become "to the first", "squared", "cubed" and "to the fourth".
    QTest::newRow("polynomial form") << "y = a0 + a1.x^1 + a2.x^2 + a3.x^3 + a4.x^4" << units
                                     << "y equals a 0 plus a 1 x to the first plus a 2 x squared plus a 3 x cubed "
                                        "plus a 4 x to the fourth";
    QTest::newRow("point-slope form") << "y - y1 = m(x - x1)" << units
                                      << "y minus y 1 equals m times the quantity x minus x 1";
    QTest::newRow("slope-intercept form") << "y = m.x + b" << units << "y equals m x plus b";
    // The comma before "over" tells the listener that the whole product is the numerator, not just
    // its last factor.
    QTest::newRow("two-point form") << "y - y1 = (x - x1)(y2 - y1)/(x2 - x1)" << units
                                    << "y minus y 1 equals the quantity x minus x 1 times the quantity y 2 minus y 1, "
                                       "over x 2 minus x 1";
    // The comma after "x 1" makes the square belong to the whole bracket. Without it the words
    // would mean x minus the square of x 1.
    QTest::newRow("circle form") << "(x - x1)\u00b2 + (y - y1)\u00b2 = R\u00b2" << units
                                 << "the quantity x minus x 1, squared plus the quantity y minus y 1, squared equals "
                                    "R squared";
    // A squared letter below the line is followed by a comma before the next sign. The plain
    // number 49 in the ellipse result further down gets none.
    QTest::newRow("ellipse form") << "(x - x1)\u00b2/a\u00b2 + (y - y1)\u00b2/b\u00b2 = 1" << units
                                  << "the quantity x minus x 1, squared over a squared, plus the quantity y minus y 1, "
                                     "squared over b squared equals 1";
    QTest::newRow("parabola form") << "y = a.x\u00b2 + b.x + c" << units << "y equals a x squared plus b x plus c";
    QTest::newRow("hyperbola form") << "x\u00b2/a\u00b2 - y\u00b2/b\u00b2 = 1" << units
                                    << "x squared over a squared, minus y squared over b squared equals 1";
    QTest::newRow("mirror form") << "Focal Length, f = 1/4a" << units << "focal length, f equals 1 over 4 a";
    // Results.
    QTest::newRow("sine") << "y = 5.Sin(x)" << deg << "y equals 5 sine of x";
    QTest::newRow("tangent, phase") << "y = -2.Tan(-3x - 20)" << deg
                                    << "y equals minus 2 tangent of the quantity minus 3 x minus 20";
    // The first dot in 0.3.Sec is a decimal point and the second a multiplication, so only the
    // first is said, as part of 0.3.
    QTest::newRow("secant") << "y = 0.3.Sec(0.5x + 2.5)" << deg
                            << "y equals 0.3 secant of the quantity 0.5 x plus 2.5";
    QTest::newRow("flat") << "y = 0" << units << "y equals 0";
    QTest::newRow("exponential") << "y = -0.3.Exp(2.5.x)" << units
                                 << "y equals minus 0.3 times the exponential of 2.5 x";
    // Both factors of 1 go unsaid, and with them the "times" that other factors before Exp are
    // given.
    QTest::newRow("exponential of one") << "y = 1.Exp(1.x)" << units << "y equals the exponential of x";
    // A 1 standing alone as a term is said, while the 1 in 1x^2 is dropped.
    QTest::newRow("polynomial") << "y = 1 + 5x + 1x^2 - 0.5x^3 - 0.1x^4" << units
                                << "y equals 1 plus 5 x plus x squared minus 0.5 x cubed minus 0.1 x to the fourth";
    // The doubled space after the equals sign must not disturb the reading of the minus sign as
    // part of the first term.
    QTest::newRow("polynomial, negative first") << "y =  -2 + 3x^2 - 1x^4" << units
                                                << "y equals minus 2 plus 3 x squared minus x to the fourth";
    QTest::newRow("line through a point") << "y - 4 = 0.5(x + 2)" << units
                                          << "y minus 4 equals 0.5 times the quantity x plus 2";
    QTest::newRow("line, slope and intercept") << "y =  - 2x + 3" << units << "y equals minus 2 x plus 3";
    QTest::newRow("line through two points") << "y - 1 = (x - 1)( - 1 - 1)/( - 1 - 1)" << units
                                             << "y minus 1 equals the quantity x minus 1 times the quantity minus 1 "
                                                "minus 1, over minus 1 minus 1";
    // With a difference above the line and no product, the words name numerator and denominator,
    // so that "x minus 1 over 2" cannot be heard instead.
    QTest::newRow("line, a fraction") << "y = (x - 1)/(2 - 1)" << units
                                      << "y equals the fraction with numerator x minus 1 and denominator 2 minus 1";
    QTest::newRow("circle") << "(x - 1)\u00b2 + y\u00b2 = 25" << units
                            << "the quantity x minus 1, squared plus y squared equals 25";
    // The plus inside 1E+20 belongs to the number and must not be said as an operator.
    QTest::newRow("circle, huge") << "x\u00b2 + y\u00b2 = 1E+20" << units << "x squared plus y squared equals 1E+20";
    QTest::newRow("ellipse") << "x\u00b2/49 + y\u00b2/25 = 1" << units
                             << "x squared over 49 plus y squared over 25 equals 1";
    QTest::newRow("hyperbola, endless") << "x\u00b2/Infinity - y\u00b2/25 = 1" << units
                                        << "x squared over Infinity minus y squared over 25 equals 1";
    QTest::newRow("parabola") << "y = -0.5x\u00b2 + 1" << units << "y equals minus 0.5 x squared plus 1";
    QTest::newRow("mirror") << "f = 0.3" << units << "f equals 0.3";
    // Readouts and key points.
    QTest::newRow("eccentricity") << "Eccentricity = 0.70" << units << "eccentricity 0.7";
    // With no value after the equals sign, the label alone is said, without "equals".
    QTest::newRow("no eccentricity") << "Eccentricity =" << units << "eccentricity";
    // Trailing zeros are dropped, so 0.0 is said as 0, and the equals sign before a point becomes
    // "at".
    QTest::newRow("foci") << "Foci = (-4.9, 0.0), (4.9, 0.0)" << units << "foci at minus 4.9, 0 and 4.9, 0";
    QTest::newRow("strip") << "Eccentricity = 0.70, Foci = (-4.9, 0.0), (4.9, 0.0)" << units
                           << "eccentricity 0.7, foci at minus 4.9, 0 and 4.9, 0";
    QTest::newRow("focus and directrix") << "Focus = (0.0, 0.3), Directrix = -0.3" << units
                                         << "focus at 0, 0.3, directrix minus 0.3";
    // Only x is an angle: 90 gets "degrees", while the y of 5.0 is said as plain 5.
    QTest::newRow("pointer, angle") << "(x = 90, y = 5.0)" << deg << "x equals 90 degrees, y equals 5";
    QTest::newRow("pointer, units") << "(x = -1.5, y = -2.0)" << units << "x equals minus 1.5, y equals minus 2";
    QTest::newRow("maximum") << "Maximum (90, 5.0)" << deg << "maximum at 90 degrees, 5";
    // The comma between the two names is kept, and "at" comes once, before the point they share.
    QTest::newRow("two names") << "Root, Y-intercept (0.0, 0.0)" << units << "root, y-intercept at 0, 0";
    QTest::newRow("pole") << "Pole (x = -90)" << deg << "pole at x equals minus 90 degrees";
    QTest::newRow("directrix crossing") << "Directrix crossing (-1.0, 0.0)" << units
                                        << "directrix crossing at minus 1, 0";
    // What is no formula is still read, its signs said.
    QTest::newRow("not a formula") << "x \u20ac 2 - 1 = y" << units << "x \u20ac 2 minus 1 equals y";
    // A bracket that never closes cannot become "the quantity", so it stays in the text as printed
    // while the signs around it are still said.
    QTest::newRow("unclosed") << "y = (x - 1" << units << "y equals (x minus 1";
}

void SpokenMathsTest::spoken()
{
    QFETCH(QString, printed);
    QFETCH(bool, degrees);
    QFETCH(QString, said);
    QCOMPARE(speech::SpokenMaths(printed, degrees), said);
}

// The test passes only strings and a flag, so it runs without an application object.
QTEST_APPLESS_MAIN(SpokenMathsTest)
#include "test_spoken_maths.moc"
