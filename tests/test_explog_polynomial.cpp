/*
 * Drives the function window through its menu, coefficient boxes, bars and replot button, then
 * checks the labels shown and the curve lines recorded while it drew. Each test builds its own
 * Driver, so no state passes between tests; where a zoom is set, it comes before the function is
 * chosen, and typing and replotting follow. Recorded ordinates grow downwards at 10 plot units to
 * 1, with one segment per step of 0.1 in x, so y = 1 is expected at -10 and x = 18 at abscissa
 * 180. Zoom widens the sweep: 180 steps to either side at zoom 1, 720 at zoom 4.
 */
#include "Driver.h"
#include "TestSupport.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"

#include <QtTest>

#include <cmath>

namespace {

// Chooses one of this family's functions through the Function menu.
void ChooseFunction(Driver& user, const QString& topic)
{
    // A topic outside these three ends in QFAIL. By default a failed check here returns from this
    // helper alone, so the calling test goes on with its next statement after the failure is
    // recorded.
    if (topic == QLatin1String("Exponential"))
        QVERIFY(user.Choose(QStringLiteral("Exponential")));
    else if (topic == QLatin1String("Logarithmic"))
        QVERIFY(user.Choose(QStringLiteral("Logarithmic")));
    else if (topic == QLatin1String("Polynomial"))
        QVERIFY(user.Choose(QStringLiteral("Polynomial")));
    else
        QFAIL("unknown topic");
}

// Picks the curve out of the recorded lines by its colour, so that grid lines do not count towards
// the sizes compared below.
std::vector<DrawRecorder::DrawnLine> Curve(const Driver& user) { return user.plot.LinesOf(plot::kCyan); }

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test: it
// fills the table for the slot of the same name without the suffix, which then runs once per row.
// The two names must stay paired, or QFETCH finds no column to read.
class ExpLogPolynomialTest : public QObject {
    Q_OBJECT
private slots:
    void firstSelection_data();
    void firstSelection();
    void resultTexts_data();
    void resultTexts();
    void exponentialHorizontalAtHeightA_data();
    void exponentialHorizontalAtHeightA();
    void exponentialLeavesTheTopOnce();
    void logarithmStartsRightOfTheAxis();
    void logarithmWithoutDomainDrawsNothing_data();
    void logarithmWithoutDomainDrawsNothing();
    void logarithmSweepAtZoomFour();
    void logarithmOfHugeOrTinyB_data();
    void logarithmOfHugeOrTinyB();
    void exponentialOverflowIsNotDrawn_data();
    void exponentialOverflowIsNotDrawn();
    void polynomialAllZeroIsTheAxis();
    void exponentialAfterPolynomialKeepsExtraSlots();
    void polynomialAlwaysResetsTheSlots();
    void groupsAfterTrigonometric();
    void replotByMouseOnTheButton();
    void typedExtremesLeaveTheProgramResponsive_data();
    void typedExtremesLeaveTheProgramResponsive();
};

// Each row describes the panel straight after the menu choice, before anything is typed. The names
// and texts have five entries for the five slots, empty where the function does not use one;
// slotCount is the number of scroll bars that should be shown.
void ExpLogPolynomialTest::firstSelection_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("slotCount");
    const QChar cr(13);
    QTest::newRow("Exponential") << "Exponential" << "Exponential" << "y = a.Exp(b.x)"
                                 << QString("X: 1 unit/division" + QString(cr) + "Y: 1 unit/division")
                                 << QStringList{"a =", "b =", "", "", ""} << QStringList{"1", "1", "", "", ""}
                                 << "y = 1.Exp(1.x)" << 2;
    QTest::newRow("Logarithmic") << "Logarithmic" << "Logarithmic" << "y = a.Log(b.x)"
                                 << QString("X: 1 unit/division" + QString(cr) + "Y: 1 unit/division")
                                 << QStringList{"a =", "b =", "", "", ""} << QStringList{"1", "1", "", "", ""}
                                 << "y = 1.Log(1.x)" << 2;
    // The polynomial's scale caption has two spaces after each colon where the other two functions
    // have one. Strings are compared exactly, so the spacing matters.
    QTest::newRow("Polynomial") << "Polynomial" << "Polynomial" << "y = a0 + a1.x^1 + a2.x^2 + a3.x^3 + a4.x^4"
                                << QString("X:  1 unit/division" + QString(cr) + "Y:  1 unit/division")
                                << QStringList{"a0 =", "a1 =", "a2 =", "a3 =", "a4 ="}
                                << QStringList{"1", "5", "1", "-0.5", "-0.1"}
                                << "y = 1 + 5x + 1x^2 - 0.5x^3 - 0.1x^4" << 5;
}

void ExpLogPolynomialTest::firstSelection()
{
    QFETCH(QString, topic);
    QFETCH(QString, title);
    QFETCH(QString, form);
    QFETCH(QString, scale);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QFETCH(QString, result);
    QFETCH(int, slotCount);
    Driver user;
    ChooseFunction(user, topic);
    QCOMPARE(user.w().currentTopic, topic);
    QCOMPARE(user.Title(), title);
    QCOMPARE(user.GeneralForm(), form);
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), scale);
    QCOMPARE(CoefficientNames(user.w()), names);
    QCOMPARE(CoefficientTexts(user.w()), texts);
    QCOMPARE(user.Result(), result);
    QCOMPARE(static_cast<int>(user.BarsShown().count(true)), slotCount);
    QCOMPARE(user.w().CoeffsInitialised(topic), 1);
    QCOMPARE(user.w().replotSuppressed, 0);
    QVERIFY(!Curve(user).empty());
}

// Exponential and logarithmic results put two numbers into a fixed pattern, so zeros and minus
// signs stay in place. The polynomial text is built from its terms: a zero coefficient drops its
// term, a coefficient of 1 is still written, as in 1x^2, and with no term left the text is y = 0.
void ExpLogPolynomialTest::resultTexts_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("exp defaults") << "Exponential" << QStringList{"1", "1"} << "y = 1.Exp(1.x)";
    QTest::newRow("exp b -2") << "Exponential" << QStringList{"1", "-2"} << "y = 1.Exp(-2.x)";
    QTest::newRow("exp a 0") << "Exponential" << QStringList{"0", "1"} << "y = 0.Exp(1.x)";
    QTest::newRow("exp b 0") << "Exponential" << QStringList{"1", "0"} << "y = 1.Exp(0.x)";
    QTest::newRow("exp fractions") << "Exponential" << QStringList{"-0.3", "2.5"} << "y = -0.3.Exp(2.5.x)";
    QTest::newRow("log defaults") << "Logarithmic" << QStringList{"1", "1"} << "y = 1.Log(1.x)";
    QTest::newRow("log b -1") << "Logarithmic" << QStringList{"1", "-1"} << "y = 1.Log(-1.x)";
    // Text that does not start with a number counts as 0, while a leading number is used without
    // what follows it: abc gives 0 and 2x gives 2.
    QTest::newRow("log text not a number") << "Logarithmic" << QStringList{"abc", "2x"} << "y = 0.Log(2.x)";
    QTest::newRow("poly 1 5 1 0 -2") << "Polynomial" << QStringList{"1", "5", "1", "0", "-2"}
                                     << "y = 1 + 5x + 1x^2 - 2x^4";
    QTest::newRow("poly only a2") << "Polynomial" << QStringList{"0", "0", "3", "0", "0"} << "y = 3x^2";
    QTest::newRow("poly a0 negative") << "Polynomial" << QStringList{"-2", "0", "3", "0", "-1"}
                                      << "y =  -2 + 3x^2 - 1x^4";
    QTest::newRow("poly only a1 negative") << "Polynomial" << QStringList{"0", "-3", "0", "0", "0"} << "y =  - 3x";
    QTest::newRow("poly only a3 negative") << "Polynomial" << QStringList{"0", "0", "0", "-2", "0"}
                                           << "y =  - 2x^3";
    QTest::newRow("poly all zero") << "Polynomial" << QStringList{"0", "0", "0", "0", "0"} << "y = 0";
    QTest::newRow("poly empty boxes") << "Polynomial" << QStringList{"", "", "", "", ""} << "y = 0";
    QTest::newRow("poly defaults") << "Polynomial" << QStringList{"1", "5", "1", "-0.5", "-0.1"}
                                   << "y = 1 + 5x + 1x^2 - 0.5x^3 - 0.1x^4";
    QTest::newRow("poly only a4 positive") << "Polynomial" << QStringList{"0", "0", "0", "0", "0.25"}
                                           << "y = 0.25x^4";
    QTest::newRow("poly a0 zero then plus") << "Polynomial" << QStringList{"0", "2", "0", "1", "0"}
                                            << "y = 2x + 1x^3";
}

void ExpLogPolynomialTest::resultTexts()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, typed);
    QFETCH(QString, result);
    Driver user;
    ChooseFunction(user, topic);
    user.TypeAndReplot(typed);
    QCOMPARE(user.Result(), result);
}

// With b = 0 the factor e^(0.x) is 1, so y = a along the whole sweep. The expected ordinate is -10
// times a: 1 gives -10, and -2 gives 20.
void ExpLogPolynomialTest::exponentialHorizontalAtHeightA_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<double>("plotY");
    QTest::newRow("a 1 above the axis") << "1" << -10.0;
    QTest::newRow("a -2 below the axis") << "-2" << 20.0;
    QTest::newRow("a 0 on the axis") << "0" << 0.0;
}

void ExpLogPolynomialTest::exponentialHorizontalAtHeightA()
{
    QFETCH(QString, a);
    QFETCH(double, plotY);
    Driver user;
    ChooseFunction(user, QStringLiteral("Exponential"));
    user.TypeAndReplot({a, "0"});
    const auto curve = Curve(user);
    QCOMPARE(static_cast<int>(curve.size()), 361);
    for (const auto& line : curve) {
        // QCOMPARE on doubles is a relative comparison, which near 0 accepts hardly anything but
        // an exact match. Adding 1000 to both sides turns it into an absolute tolerance of about
        // 1e-9, so the row with a = 0 works like the others.
        QCOMPARE(line.requested.y1() + 1000.0, plotY + 1000.0);
        QCOMPARE(line.requested.y2() + 1000.0, plotY + 1000.0);
    }
}

void ExpLogPolynomialTest::exponentialLeavesTheTopOnce()
{
    Driver user;
    ChooseFunction(user, QStringLiteral("Exponential"));
    const auto curve = Curve(user);
    // e^x passes 12 between x = 2.4 and 2.5: the segment from i = 24 crosses
    // the top edge and is the last one drawn.
    QCOMPARE(static_cast<int>(curve.size()), 24 + 180 + 1);
    // At i = 24 the value is e^2.4 = 11.02, so y1 is about -110 and still below the top edge at
    // -120; at i = 25 it is e^2.5 = 12.18, so y2 is about -122 and past it.
    const auto& last = curve.back();
    QCOMPARE(last.requested.x1(), 24.0);
    QVERIFY(last.requested.y1() > -120.0);
    QVERIFY(last.requested.y2() < -120.0);
    QVERIFY(last.drawn.y2() <= -120.0);
    for (const auto& line : curve)
        QVERIFY(line.requested.x1() <= 24.0);
}

void ExpLogPolynomialTest::logarithmStartsRightOfTheAxis()
{
    Driver user;
    ChooseFunction(user, QStringLiteral("Logarithmic"));
    const auto curve = Curve(user);
    // ln x has no finite value at x = 0 or to its left, which leaves the segments from i = 1 to
    // 180. The first starts at x = 0.1, where ln 0.1 = -2.303 is drawn at 23.03, below the axis.
    QCOMPARE(static_cast<int>(curve.size()), 180);
    QCOMPARE(curve.front().requested.x1(), 1.0);
    QCOMPARE(curve.front().requested.y1(), -10.0 * std::log(0.1));
    for (const auto& line : curve)
        QVERIFY(line.requested.x1() >= 1.0);
}

// No curve is expected for b at or below 0, not even on the left side, where a negative b would
// make b.x positive.
void ExpLogPolynomialTest::logarithmWithoutDomainDrawsNothing_data()
{
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::newRow("b -1") << "-1" << "y = 1.Log(-1.x)";
    QTest::newRow("b 0") << "0" << "y = 1.Log(0.x)";
    QTest::newRow("b -1e308") << "-1e308" << QString("y = 1.Log(" + Text(-1e308) + ".x)");
}

void ExpLogPolynomialTest::logarithmWithoutDomainDrawsNothing()
{
    QFETCH(QString, b);
    QFETCH(QString, result);
    Driver user;
    ChooseFunction(user, QStringLiteral("Logarithmic"));
    // Choosing the function has already drawn its default curve. Reset drops that record, so the
    // clear count and the lines checked below belong to the replot alone.
    user.plot.Reset();
    user.TypeAndReplot({"1", b});
    QCOMPARE(user.plot.clears, 1); // the grid is redrawn, the curve is not
    QVERIFY(Curve(user).empty());
    QCOMPARE(user.Result(), result);
    QCOMPARE(user.w().CoeffsInitialised(QStringLiteral("Logarithmic")), 1);
}

void ExpLogPolynomialTest::logarithmSweepAtZoomFour()
{
    Driver user;
    // Zoom 4 carries the sweep to x = 72, which is i = 720, while the steps stay 0.1 wide. Hence
    // 720 lines, the last starting at ln 72 = 4.277, drawn at -42.77.
    QVERIFY(user.ZoomTo(4.0));
    ChooseFunction(user, QStringLiteral("Logarithmic"));
    const auto curve = Curve(user);
    QCOMPARE(static_cast<int>(curve.size()), 720);
    QCOMPARE(curve.front().requested.x1(), 1.0);
    QCOMPARE(curve.back().requested.x1(), 720.0);
    QCOMPARE(curve.back().requested.y1(), -10.0 * std::log(72.0));
}

void ExpLogPolynomialTest::logarithmOfHugeOrTinyB_data()
{
    // a.ln(b.x) is finite for every positive b, even where b.x itself would
    // leave the double range; with a small a these curves are on screen.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("av");
    QTest::addColumn<double>("bv");
    // At x = 18 the product b.x overflows, but ln 1e308 + ln 18 = 709.2 + 2.9 = 712.1. Times 0.01
    // this is 7.12, drawn at -71.2 and so inside the top edge at -120.
    QTest::newRow("b near the largest double") << "0.01" << "1e308" << 0.01 << 1e308;
    // Here b.x rounds to 0 at x = 0.1, and the logarithm of that product would be minus infinity.
    // As a sum of logarithms the value at x = 18 is -744.4 + 2.9 = -741.5, drawn at -74.2 with a =
    // -0.01.
    QTest::newRow("b the smallest subnormal") << "-0.01" << "5e-324" << -0.01 << 5e-324;
}

void ExpLogPolynomialTest::logarithmOfHugeOrTinyB()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, av);
    QFETCH(double, bv);
    Driver user;
    ChooseFunction(user, QStringLiteral("Logarithmic"));
    user.TypeAndReplot({a, b});
    const auto curve = Curve(user);
    QCOMPARE(static_cast<int>(curve.size()), 180);
    const double expected = -10.0 * av * (std::log(bv) + std::log(18.0));
    QVERIFY(std::abs(curve.back().requested.y1() - expected) < 1e-9);
}

void ExpLogPolynomialTest::exponentialOverflowIsNotDrawn_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("result");
    // e^(30x) leaves the double range from x = 23.7 on, inside the sweep at
    // zoom 4; only the samples with 10.e^(30x) < 480 are drawn (i <= 1).
    QTest::newRow("b 30 at zoom 4") << 4.0 << "1" << "30" << 722 << "y = 1.Exp(30.x)";
    // The edge is at 240 for zoom 2, and 10.e^3 = 201 at i = 1 still lies inside it, so the
    // segments from i = -360 to 1 make 362.
    QTest::newRow("b 30 at zoom 2") << 2.0 << "1" << "30" << 362 << "y = 1.Exp(30.x)";
    // With a = 0 the curve is the x axis all the way, overflow or not.
    QTest::newRow("a 0 b 30 at zoom 4") << 4.0 << "0" << "30" << 1441 << "y = 0.Exp(30.x)";
    QTest::newRow("b -30 at zoom 4") << 4.0 << "1" << "-30" << 722 << "y = 1.Exp(-30.x)";
    // Even at the left end, x = -18, the value is about 1.5e300. That is finite but far outside
    // the view, so nothing is drawn there either.
    QTest::newRow("a 1e308 overflows everywhere") << 1.0 << "1e308" << "1" << 0
                                                  << QString("y = " + Text(1e308) + ".Exp(1.x)");
}

void ExpLogPolynomialTest::exponentialOverflowIsNotDrawn()
{
    QFETCH(double, zoom);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, lines);
    QFETCH(QString, result);
    Driver user;
    QVERIFY(user.ZoomTo(zoom));
    ChooseFunction(user, QStringLiteral("Exponential"));
    user.TypeAndReplot({a, b});
    const auto curve = Curve(user);
    QCOMPARE(static_cast<int>(curve.size()), lines);
    for (const auto& line : curve)
        QVERIFY(std::isfinite(line.requested.y1()) && std::isfinite(line.requested.y2()));
    QCOMPARE(user.Result(), result);
    QCOMPARE(user.w().CoeffsInitialised(QStringLiteral("Exponential")), 1);
}

void ExpLogPolynomialTest::polynomialAllZeroIsTheAxis()
{
    Driver user;
    ChooseFunction(user, QStringLiteral("Polynomial"));
    user.TypeAndReplot({"0", "0", "0", "0", "0"});
    const auto curve = Curve(user);
    QCOMPARE(static_cast<int>(curve.size()), 361);
    for (const auto& line : curve)
        QVERIFY(line.requested.y1() == 0.0 && line.requested.y2() == 0.0);
}

// With the clear tick off, choosing Exponential writes its own two slots and leaves the other
// three as the polynomial had them, names and texts alike. The result text uses the first two
// slots alone.
void ExpLogPolynomialTest::exponentialAfterPolynomialKeepsExtraSlots()
{
    Driver user;
    FunctionWindow& w = user.w();
    ChooseFunction(user, QStringLiteral("Polynomial"));
    user.Toggle(Tick::ClearBeforePlot);
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), 0);
    ChooseFunction(user, QStringLiteral("Exponential"));
    QCOMPARE(CoefficientNames(w), (QStringList{"a =", "b =", "a2 =", "a3 =", "a4 ="}));
    QCOMPARE(CoefficientTexts(w), (QStringList{"1", "1", "1", "-0.5", "-0.1"}));
    QCOMPARE(user.Result(), QStringLiteral("y = 1.Exp(1.x)"));
    // The plot area is still cleared for the new function: only its curve is on it.
    QCOMPARE(static_cast<int>(Curve(user).size()), 205);
}

// Sine comes first to leave other names in the slots, and the tick is turned off so that it does
// not ask for them to be cleared. Polynomial must replace all five names and texts regardless.
void ExpLogPolynomialTest::polynomialAlwaysResetsTheSlots()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    user.Toggle(Tick::ClearBeforePlot);
    ChooseFunction(user, QStringLiteral("Polynomial"));
    // Printed over an old "c =", the third box would read both names.
    QCOMPARE(CoefficientNames(w), (QStringList{"a0 =", "a1 =", "a2 =", "a3 =", "a4 ="}));
    QCOMPARE(CoefficientTexts(w), (QStringList{"1", "5", "1", "-0.5", "-0.1"}));
}

// Exponential and Logarithmic leave currentGroup as the earlier function set it, while Polynomial
// sets its own, so the order of the choices matters here. The group decides how a bar maps to its
// box: 25 shows as 2.5 under Polynomial, where Sinusoid would make it 50.
void ExpLogPolynomialTest::groupsAfterTrigonometric()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    ChooseFunction(user, QStringLiteral("Exponential"));
    QCOMPARE(w.currentGroup, QStringLiteral("Sinusoid"));
    ChooseFunction(user, QStringLiteral("Logarithmic"));
    QCOMPARE(w.currentGroup, QStringLiteral("Sinusoid"));
    ChooseFunction(user, QStringLiteral("Polynomial"));
    QCOMPARE(w.currentGroup, QStringLiteral("Polynomial"));
    // Slot 2 now maps to 0.1 x the scroll value, not to 2 x as for Sinusoid.
    user.Bar(2)->setValue(25);
    QCOMPARE(user.Box(2)->text(), QStringLiteral("2.5"));
}

void ExpLogPolynomialTest::replotByMouseOnTheButton()
{
    Driver user;
    ChooseFunction(user, QStringLiteral("Polynomial"));
    user.Type(0, QStringLiteral("-2"));
    user.Type(1, QStringLiteral("0"));
    user.Type(2, QStringLiteral("3"));
    user.Type(3, QStringLiteral("0"));
    user.Type(4, QStringLiteral("-1"));
    QTest::mousePress(user.ReplotButton(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(user.ReplotButton(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(user.Result(), QStringLiteral("y =  -2 + 3x^2 - 1x^4"));
    const auto curve = Curve(user);
    QVERIFY(!curve.empty());
    // y(0) = -2 is drawn at plot ordinate 20.
    bool atZero = false;
    // One segment should start at abscissa 0. atZero stays false if none does, so a gap there
    // fails the test just as a wrong height does.
    for (const auto& line : curve)
        if (line.requested.x1() == 0.0)
            atZero = line.requested.y1() == 20.0;
    QVERIFY(atZero);
}

// The rows are the full product of 2 + 2 + 5 slots, 8 texts and 2 zooms, 144 in all. The 400 nines
// stand for a number beyond the double range; row names cut them to 12 characters.
void ExpLogPolynomialTest::typedExtremesLeaveTheProgramResponsive_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("zoom");
    const QStringList typed = {"1e308", "-1e308", "nan", "inf", "abc", "-0", "1e-320", QString(400, QLatin1Char('9'))};
    const struct {
        const char* topic;
        int slotCount;
    } functions[] = {{"Exponential", 2}, {"Logarithmic", 2}, {"Polynomial", 5}};
    for (const auto& fn : functions)
        for (int slot = 0; slot < fn.slotCount; ++slot)
            for (const QString& t : typed)
                for (double zoom : {1.0, 4.0})
                    QTest::addRow("%s slot %d %s zoom %g", fn.topic, slot, qPrintable(t.left(12)), zoom)
                        << QString::fromLatin1(fn.topic) << slot << t << zoom;
}

// No particular curve is expected, since what is visible differs from row to row. What must hold
// for any input is that the lines stay within the view, a result text is shown and
// replotSuppressed is back at 0.
void ExpLogPolynomialTest::typedExtremesLeaveTheProgramResponsive()
{
    QFETCH(QString, topic);
    QFETCH(int, slot);
    QFETCH(QString, typed);
    QFETCH(double, zoom);
    Driver user;
    QVERIFY(user.ZoomTo(zoom));
    ChooseFunction(user, topic);
    user.Type(slot, typed);
    user.Replot();
    QVERIFY(LinesDrawnWithinView(user.plot, zoom));
    QVERIFY(user.Result().startsWith(QStringLiteral("y = ")));
    QCOMPARE(user.w().CoeffsInitialised(topic), 1);
    QCOMPARE(user.w().replotSuppressed, 0);
}

QTEST_MAIN(ExpLogPolynomialTest)
#include "test_explog_polynomial.moc"
