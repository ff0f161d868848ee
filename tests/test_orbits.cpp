// The Orbits example: the elliptical orbit, the hyperbolic path, and the
// switch between them as the theory text is scrolled.
#include "Driver.h"
#include "TestSupport.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "theory/TheoryTexts.h"

#include <QtTest>

#include <cmath>

namespace {

// Superscript two, held as a character code so that the expected texts do not depend on the
// encoding of the source file.
const QChar kSquared(0x00B2);

// The main window with recorders on the plot area and on the title strip.
struct OrbitsFixture {
    OrbitsFixture() { f.TitleStrip()->SetObserver(&title); }
    // This body runs before any member is destroyed, so the title strip has let go of the recorder
    // by the time the Driver, and then the recorder, are torn down.
    ~OrbitsFixture() { f.TitleStrip()->SetObserver(nullptr); }
    FunctionWindow& w() { return f.w(); }
    DrawRecorder& plot() { return f.plot; }
    // Declared before the Driver on purpose: members are built in this order and destroyed in
    // reverse, so the recorder exists during the whole life of the window that reports to it.
    DrawRecorder title;
    Driver f;
};

// The three scroll helpers use triggerAction() rather than setValue(), because the slider then
// emits actionTriggered with the kind of step, as it does for a real click. The tests rely on the
// difference between a single step and a page step.
void ArrowDown(Driver& user)
{
    user.TheoryBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}
void ArrowUp(Driver& user)
{
    user.TheoryBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}
// A page step moves the bar several lines at once; from 0 it lands on 3, past the value 2 at which
// single steps switch the figure.
void TroughDown(Driver& user)
{
    user.TheoryBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

// Builds the expected equation. The first arg() fills both %1 places, the later ones the remaining
// places in rising order, so Equation('+', "49", "25") gives x²/49 + y²/25 = 1. A percent sign
// followed by a digit inside x would be taken as a place marker by the later calls.
QString Equation(QChar sign, const QString& x, const QString& y)
{
    return QStringLiteral("x%1/%2 %3 y%1/%4 = 1").arg(kSquared).arg(x).arg(sign).arg(y);
}

// The texts printed on the title strip since it was last cleared.
QStringList TitleTexts(const DrawRecorder& title)
{
    QStringList texts;
    for (const auto& t : title.texts)
        texts << t.text;
    return texts;
}

// The theory lines from line `from` (1-based) to the end, as the box shows them.
QString OrbitsTextFrom(int from)
{
    const theory::Text* text = theory::FindText(QStringLiteral("Orbits"));
    QStringList lines;
    // The bar position v corresponds to from = v + 1. A start past the last line leaves the list
    // empty, and the joined result is then an empty string.
    for (int k = from; k <= static_cast<int>(text->lines.size()); ++k)
        lines << text->lines[k - 1].runs[0].text;
    return lines.join(QLatin1Char('\n'));
}

// Checks the body at the origin, drawn as two concentric blue circles. The count is compared first
// because QCOMPARE returns on a mismatch, which keeps the indexing below within range. That return
// leaves only this helper; the calling test goes on, though it is already marked as failed.
void ExpectBody(const DrawRecorder& plot)
{
    QCOMPARE(int(plot.circles.size()), 2);
    for (const auto& c : plot.circles) {
        QCOMPARE(c.centre, QPointF(0, 0));
        QCOMPARE(c.colour, plot::kBlue);
    }
    QCOMPARE(plot.circles[0].radius, 1.0);
    QCOMPARE(plot.circles[1].radius, 2.0);
}

// Every segment with a non-zero left end lies on the curve; the upper half
// is cyan and its mirror image blue.
template <typename OnCurve>
void ExpectHalves(const DrawRecorder& plot, OnCurve onCurve)
{
    const auto upper = plot.LinesOf(plot::kCyan);
    const auto lower = plot.LinesOf(plot::kBlue);
    // Without this check an empty drawing would pass, since the loop below would have nothing to
    // look at.
    QVERIFY(!upper.empty());
    QCOMPARE(upper.size(), lower.size());
    for (std::size_t n = 0; n < upper.size(); ++n) {
        const QLineF& u = upper[n].requested;
        // Plot coordinates grow downwards, so the upper half has ordinates of zero or less and the
        // mirrored half has the sign turned.
        QVERIFY(u.y1() <= 0 && u.y2() <= 0);
        QCOMPARE(lower[n].requested, QLineF(u.x1(), -u.y1(), u.x2(), -u.y2()));
        // Samples with an ordinate of exactly 0 are left out: beyond the ends of the curve the
        // ordinate is taken as 0, and such a point need not satisfy the equation. For the others
        // onCurve returns the remainder of the curve's equation, which has to vanish up to
        // rounding.
        if (u.y1() != 0)
            QVERIFY2(std::abs(onCurve(u.x1(), u.y1())) < 1e-9, qPrintable(QString::number(u.x1())));
    }
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself; it fills the table for its namesake, which then runs once for each row. Each test builds
// its own fixture, so no window state passes from one to the next.
class OrbitsTest : public QObject {
    Q_OBJECT
private slots:
    void ellipseDefaults();
    void hyperbolaDefaults();
    void ellipseKeepsMajorAxis_data();
    void ellipseKeepsMajorAxis();
    void typedValueReplacedByScrollPosition();
    void ellipseWithoutAxes();
    void arrowClicksSwitchFigures();
    void troughClickKeepsEllipseUntilReplot();
    void examplesMenuAlwaysGivesEllipse();
    void samplesAtZoom_data();
    void samplesAtZoom();
    void hyperbolaWithoutA();
    void typedHyperbolaValuesComplete_data();
    void typedHyperbolaValuesComplete();
};

void OrbitsTest::ellipseDefaults()
{
    OrbitsFixture o;
    Driver& user = o.f;
    FunctionWindow& w = o.w();
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits"));
    QCOMPARE(w.currentGroup, QStringLiteral("Examples"));
    QCOMPARE(user.Title(), QStringLiteral("Orbits"));
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), QString());
    QCOMPARE(user.GeneralForm(),
             Equation('+', QStringLiteral("a%1").arg(kSquared), QStringLiteral("b%1").arg(kSquared)));
    // The result shows the squares of the coefficients, 7 and 5 by default, not the coefficients
    // themselves.
    QCOMPARE(user.Result(), Equation('+', "49", "25"));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("7"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("5"));
    QCOMPARE(PrintedText(user.SlotName(1)), QStringLiteral("b ="));
    QVERIFY(!user.Bar(1)->isHidden());
    // The ellipse has two coefficients, so the third scroll bar has to be out of sight.
    QVERIFY(user.Bar(2)->isHidden());
    QVERIFY(user.Label(ShownText::PlusY)->isHidden() && user.Label(ShownText::MinusY)->isHidden());
    QVERIFY(o.plot().LinesOf(plot::kWhite).empty());
    QCOMPARE(PrintedText(user.TheoryText()), OrbitsTextFrom(1));

    // Centred at (-c, 0) so that the body is its right focus.
    const double c = std::sqrt(24.0);
    // One unit is ten plot units, hence semi-axes of 70 and 50 for a = 7 and b = 5. With c =
    // sqrt(49 - 25), about 4.90, the centre lies near -48.99 in plot units, which is why 10 c is
    // added to the abscissa.
    ExpectHalves(o.plot(), [&](double i, double y) {
        return std::pow((i + 10 * c) / 70, 2) + std::pow(y / 50, 2) - 1;
    });
    // The samples run 0.1 a past each end: from -11.9 to 2.1 units.
    const auto upper = o.plot().LinesOf(plot::kCyan);
    // The overshoot is 0.1 a counted in plot units, 0.7 here, so the half-width is 70.7 and the
    // first sample lies at about -119.69.
    QVERIFY(std::abs(upper.front().requested.x1() - (-70.7 - 10 * c)) < 1e-9);
    // Samples are one unit apart and start at the left end, so the last one can fall short of the
    // right end by less than a step: -119.69 + 141 = 21.31, with the end at 21.71.
    QVERIFY(upper.back().requested.x1() <= 70.7 - 10 * c);
    QVERIFY(upper.back().requested.x1() > 70.7 - 10 * c - 1);
    ExpectBody(o.plot());

    // c / a = 4.899 / 7 = 0.69985, shown with two decimals. It has to be the last text on the
    // strip, after whatever the set-up printed there.
    QCOMPARE(TitleTexts(o.title).last(), QStringLiteral("Eccentricity = 0.70"));
    QCOMPARE(o.title.texts.back().colour, plot::kRed);
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Orbits")), 1);
}

void OrbitsTest::hyperbolaDefaults()
{
    OrbitsFixture o;
    Driver& user = o.f;
    FunctionWindow& w = o.w();
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    // Two single steps take the theory bar from 0 to 2, and the second one switches to the
    // hyperbola.
    ArrowDown(user);
    ArrowDown(user);
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits1"));
    QCOMPARE(user.Title(), QStringLiteral("Orbits"));
    QCOMPARE(user.GeneralForm(),
             Equation('-', QStringLiteral("a%1").arg(kSquared), QStringLiteral("b%1").arg(kSquared)));
    QCOMPARE(user.Result(), Equation('-', "25", "25"));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("5"));
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), QString());

    // The left branch, focus at the body, from the left edge to its vertex.
    const double focus = std::sqrt(50.0);
    // With a = b = 5 the focal distance is sqrt(25 + 25), about 7.07, so the centre lies at +70.71
    // plot units and the left focus falls on the origin. The left vertex is then at 70.71 - 50 =
    // 20.71.
    ExpectHalves(o.plot(), [&](double i, double y) {
        return std::pow((i - 10 * focus) / 50, 2) - std::pow(y / 50, 2) - 1;
    });
    const auto upper = o.plot().LinesOf(plot::kCyan);
    // Sampled from the left edge; the first segment in range is where the
    // branch comes in over the top.
    const double entry = upper.front().requested.x1();
    // The left edge is at -180, so at zoom 1 the samples fall on whole numbers and the remainder
    // is exactly zero.
    QCOMPARE(std::fmod(entry + 180, 1.0), 0.0);
    QVERIFY(std::abs(upper.front().requested.y1()) < 120);
    // One sample further left the branch is still outside the area. The height 120 is reached at
    // 70.71 - 130 = -59.29, so the entry is at -59, where the ordinate is about 119.7; at -60 it
    // would be about 120.8.
    QVERIFY(std::abs(std::sqrt(std::pow((entry - 1 - 10 * focus) / 50, 2) - 1) * 50) >= 120);
    // The last sample is the last grid point not beyond the vertex: 20, for a vertex at 20.71.
    QVERIFY(upper.back().requested.x1() <= 10 * focus - 50);
    QVERIFY(upper.back().requested.x1() > 10 * focus - 51);
    for (const auto& line : upper)
        QCOMPARE(line.requested.x2() - line.requested.x1(), 1.0);
    ExpectBody(o.plot());
    // The set-up redrew the title strip; no readout since.
    for (const QString& text : TitleTexts(o.title))
        QVERIFY(!text.contains(QStringLiteral("Eccentricity")));
    QVERIFY(TitleTexts(o.title).contains(QStringLiteral(" Orrindale")));
}

// Each row moves one slider; positions are ten times the coefficient. A major axis shorter than
// the minor one is not kept: the slider that was moved wins and the other follows, so a = 4 pulls
// b down from 5 to 4, and b = 9 lifts a from 7 to 9.
void OrbitsTest::ellipseKeepsMajorAxis_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("plotOnChange"); // otherwise Replot is pressed
    QTest::addColumn<int>("a");             // scroll positions afterwards
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("eccentricity");
    QTest::newRow("a to 4, Plot On Change") << 0 << 40 << true << 40 << 40 << "0.00";
    QTest::newRow("a to 4, Replot") << 0 << 40 << false << 40 << 40 << "0.00";
    QTest::newRow("b to 9, Plot On Change") << 1 << 90 << true << 90 << 90 << "0.00";
    QTest::newRow("b to 9, Replot") << 1 << 90 << false << 90 << 90 << "0.00";
    // No adjustment is needed while b stays below a. The eccentricity is sqrt(49 - 9) / 7 =
    // 0.9035.
    QTest::newRow("b to 3: a stays") << 1 << 30 << false << 70 << 30 << "0.90";
    // Here sqrt(100 - 25) / 10 = 0.866, shown as 0.87.
    QTest::newRow("a to 10: b stays") << 0 << 100 << true << 100 << 50 << "0.87";
}

void OrbitsTest::ellipseKeepsMajorAxis()
{
    QFETCH(int, slot);
    QFETCH(int, position);
    QFETCH(bool, plotOnChange);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, eccentricity);
    OrbitsFixture o;
    Driver& user = o.f;
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    // With the light switched on, moving the slider alone has to redraw; otherwise Replot does it
    // below. Both ways must end in the same state.
    if (plotOnChange)
        QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
    user.Bar(slot)->setValue(position);
    if (!plotOnChange)
        user.Replot();
    QCOMPARE(user.Bar(0)->value(), a);
    QCOMPARE(user.Bar(1)->value(), b);
    QCOMPARE(user.Box(0)->text(), Text(0.1 * a));
    QCOMPARE(user.Box(1)->text(), Text(0.1 * b));
    QCOMPARE(TitleTexts(o.title).last(), QStringLiteral("Eccentricity = ") + eccentricity);
    // Equal axes put both foci at the centre, so the centre moves onto the body. A slider position
    // is also the radius in plot units, 40 for a = 4, which lets a serve directly in the equation.
    if (a == b) {
        // A circle around the body.
        ExpectHalves(o.plot(), [&](double i, double y) { return std::hypot(i, y) / a - 1; });
    }
}

void OrbitsTest::typedValueReplacedByScrollPosition()
{
    OrbitsFixture o;
    Driver& user = o.f;
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    // Typing does not move the scroll bar, which stays at 70. For the ellipse the Replot takes the
    // bar's value and writes 7 back into the box, unlike the hyperbola, which accepts typed
    // numbers.
    user.Type(0, QStringLiteral("3"));
    user.Replot();
    QCOMPARE(user.Box(0)->text(), QStringLiteral("7"));
    QCOMPARE(user.Result(), Equation('+', "49", "25"));
}

void OrbitsTest::ellipseWithoutAxes()
{
    OrbitsFixture o;
    Driver& user = o.f;
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    user.Bar(1)->setValue(0);
    user.Bar(0)->setValue(0);
    user.Replot();
    // a = 0: a one-unit piece of the x axis and the body.
    QCOMPARE(int(o.plot().LinesOf(plot::kCyan).size()), 1);
    QCOMPARE(o.plot().LinesOf(plot::kCyan)[0].requested, QLineF(0, 0, 1, 0));
    ExpectBody(o.plot());
    // The quotient cannot be computed: only the blank label stands.
    const QStringList texts = TitleTexts(o.title);
    // With a = 0 the quotient would be 0 / 0, so no value is printed over the label and the strip
    // holds a single text.
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].startsWith(QStringLiteral("Eccentricity =    ")));
    QCOMPARE(user.Result(), Equation('+', "0", "0"));
}

void OrbitsTest::arrowClicksSwitchFigures()
{
    OrbitsFixture o;
    Driver& user = o.f;
    FunctionWindow& w = o.w();
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    // Change the ellipse, so that its defaults can be seen coming back.
    user.Bar(0)->setValue(100);
    user.Replot();
    QCOMPARE(user.Box(0)->text(), QStringLiteral("10"));

    ArrowDown(user); // 0 -> 1: no switch, nothing redrawn
    QCOMPARE(user.TheoryBar()->value(), 1);
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits"));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("10"));
    QCOMPARE(PrintedText(user.TheoryText()), OrbitsTextFrom(2));

    ArrowDown(user); // 1 -> 2: the hyperbola with its defaults
    QCOMPARE(user.TheoryBar()->value(), 2);
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits1"));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("5"));
    QCOMPARE(PrintedText(user.TheoryText()), OrbitsTextFrom(3));
    // Leaving a figure clears its mark of being initialised. That is what makes the defaults
    // return on the way back, instead of the 10 set above.
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Orbits")), 0);

    ArrowUp(user); // 2 -> 1: the ellipse, set up again
    QCOMPARE(user.TheoryBar()->value(), 1);
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits"));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("7"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("5"));
    QCOMPARE(user.Result(), Equation('+', "49", "25"));
    QCOMPARE(PrintedText(user.TheoryText()), OrbitsTextFrom(2));
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Orbits1")), 0);
    // The window remembers the theory position it last handled, which has to follow the bar back
    // to 1.
    QCOMPARE(w.theoryPagePrevious, 1);
}

void OrbitsTest::troughClickKeepsEllipseUntilReplot()
{
    OrbitsFixture o;
    Driver& user = o.f;
    FunctionWindow& w = o.w();
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    // Forgets the drawing made by the menu choice, so that any clearing or line counted below
    // could only come from the click in the trough.
    o.plot().Reset();
    TroughDown(user); // 0 -> 3 passes over the boundary without stopping
    QCOMPARE(user.TheoryBar()->value(), 3);
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits"));
    QCOMPARE(o.plot().clears, 0);
    QVERIFY(o.plot().lines.empty());
    // At 3 the box starts with the fourth line, and nothing is printed from there on.
    QCOMPARE(PrintedText(user.TheoryText()), QString());
    // Replot chooses the figure by the current position of the theory bar, so the switch that was
    // passed over is made up for here.
    user.Replot();
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits1"));
    QCOMPARE(user.Result(), Equation('-', "25", "25"));
}

void OrbitsTest::examplesMenuAlwaysGivesEllipse()
{
    OrbitsFixture o;
    Driver& user = o.f;
    FunctionWindow& w = o.w();
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    ArrowDown(user);
    ArrowDown(user);
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits1"));
    // Choosing the topic again has to put the bar back to 0 as well; left at 2 it would stand for
    // the hyperbola.
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    QCOMPARE(user.TheoryBar()->value(), 0);
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits"));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("7"));
}

void OrbitsTest::samplesAtZoom_data()
{
    QTest::addColumn<bool>("hyperbola");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("span"); // plot units across one segment
    // The ellipse's segments stay one unit across: dashes at zoom 2 and 4.
    QTest::newRow("ellipse, zoom 0.5") << false << 0.5 << 1.0;
    QTest::newRow("ellipse, zoom 2") << false << 2.0 << 1.0;
    QTest::newRow("ellipse, zoom 4") << false << 4.0 << 1.0;
    QTest::newRow("hyperbola, zoom 0.25") << true << 0.25 << 0.25;
    QTest::newRow("hyperbola, zoom 4") << true << 4.0 << 4.0;
}

void OrbitsTest::samplesAtZoom()
{
    QFETCH(bool, hyperbola);
    QFETCH(double, zoom);
    QFETCH(double, span);
    OrbitsFixture o;
    Driver& user = o.f;
    // The zoom is set before the topic is chosen, so the first drawing of the figure already uses
    // it.
    QVERIFY(user.ZoomTo(zoom));
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    if (hyperbola) {
        ArrowDown(user);
        ArrowDown(user);
    }
    const auto upper = o.plot().LinesOf(plot::kCyan);
    QVERIFY(upper.size() > 2);
    for (std::size_t n = 0; n < upper.size(); ++n) {
        const QLineF& l = upper[n].requested;
        // Length and spacing are checked apart. An ellipse at zoom 4 has starts 4 apart and
        // segments 1 long, leaving gaps of 3; at zoom 0.5 the segments overlap by half. The
        // hyperbola's segments are as long as the step and join up.
        QCOMPARE(l.x2() - l.x1(), span);
        if (n > 0)
            QVERIFY(std::abs(l.x1() - upper[n - 1].requested.x1() - zoom) < 1e-9);
    }
    if (hyperbola) // on the grid of samples from the left edge
        QCOMPARE(std::fmod(upper.front().requested.x1() + 180 * zoom, zoom), 0.0);
}

void OrbitsTest::hyperbolaWithoutA()
{
    OrbitsFixture o;
    Driver& user = o.f;
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    ArrowDown(user);
    ArrowDown(user);
    user.Type(0, QStringLiteral("0"));
    user.Replot();
    // The ordinates cannot be computed and are taken as 0: the path runs
    // along the x axis from the left edge to c' - a = 5 units.
    const auto upper = o.plot().LinesOf(plot::kCyan);
    // Samples at every whole number from -180 to 50, both included, make 231. The end is 50
    // because c' = sqrt(0 + 25) = 5 units.
    QCOMPARE(int(upper.size()), 231);
    for (const auto& line : upper)
        QVERIFY(line.requested.y1() == 0 && line.requested.y2() == 0);
    QCOMPARE(upper.back().requested.x1(), 50.0);
}

// Numbers at the edges of a double and texts that are no number. The square of 1e308 overflows to
// infinity, that of 1e-300 underflows to 0, and 400 digits exceed the range before any squaring.
// Each value is tried for a, for b and for both, at three different zooms.
void OrbitsTest::typedHyperbolaValuesComplete_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("zoom");
    const QString digits400 = QString(400, QLatin1Char('3'));
    const QStringList values = {"1e308", "-1e308", "1e-300", "4.9e-324", "-0", "nan", "abc", digits400, "-5"};
    for (const QString& v : values) {
        // Cut to twelve characters so that the 400-digit value does not fill the test log.
        const QByteArray name = v.left(12).toLatin1();
        QTest::newRow(("a " + name).constData()) << v << "5" << 1.0;
        QTest::newRow(("b " + name).constData()) << "5" << v << 0.25;
        QTest::newRow(("both " + name).constData()) << v << v << 4.0;
    }
}

void OrbitsTest::typedHyperbolaValuesComplete()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, zoom);
    OrbitsFixture o;
    Driver& user = o.f;
    FunctionWindow& w = o.w();
    QVERIFY(user.ZoomTo(zoom));
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    ArrowDown(user);
    ArrowDown(user);
    user.Type(0, a);
    user.Type(1, b);
    user.Replot();
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits1"));
    // The suppression must not stay set after an odd value, so the replot has to have put it back
    // to 0.
    QCOMPARE(w.replotSuppressed, 0);
    // No more samples than the area is wide, whatever the vertex.
    QVERIFY(o.plot().LinesOf(plot::kCyan).size() <= 363);
    // Looks at the coordinates as drawn, not as requested: whatever the curve yields, no infinity
    // or NaN may arrive at the drawing.
    for (const auto& line : o.plot().lines)
        QVERIFY(std::isfinite(line.drawn.x1()) && std::isfinite(line.drawn.y2()));
}

// Supplies main() with an application object, which the widgets need. Because the class with
// Q_OBJECT is defined in this source file, the moc output has to be included after it.
QTEST_MAIN(OrbitsTest)
#include "test_orbits.moc"
