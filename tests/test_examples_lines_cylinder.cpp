// Converging Lines, Hyperbolae and Cylinder, driven through the Examples menu,
// the coefficient boxes and the Replot button as a user drives them.
#include "Driver.h"
#include "TestSupport.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace {

// Superscript two, given by its code, so the expected texts do not depend on the encoding of the
// source file.
const QChar kSquared(0x00B2);

// Types the texts into slots 0, 1, ... and presses Replot.
double Slope(const QLineF& l) { return (l.y2() - l.y1()) / (l.x2() - l.x1()); }

// Rounded for use as a key; the values compared here are far coarser.
double Key(double v) { return std::round(v * 1e6) / 1e6; }

// All four labels must be hidden for this to be true; one that still shows makes it false.
bool AxisLabelsHidden(Driver& user)
{
    return user.Label(ShownText::PlusY)->isHidden() && user.Label(ShownText::MinusX)->isHidden() && user.Label(ShownText::PlusX)->isHidden() &&
           user.Label(ShownText::MinusY)->isHidden();
}

// Needs both grid colours, so a plot with just one of them counts as having no grid.
bool HasGrid(const DrawRecorder& r) { return !r.LinesOf(plot::kWhite).empty() && !r.LinesOf(plot::kBlue).empty(); }

} // namespace

// The tests read two things: the texts in the window, and the lines the recorder collected in plot
// units, where 10 units make one division and y grows downwards. The _data slots supply the rows
// that QtTest feeds to the test of the same name.
class ExamplesLinesCylinderTest : public QObject {
    Q_OBJECT
private slots:
    void convergingLinesSetUp();
    void fan_data();
    void fan();
    void fanReplotWithAndWithoutClear_data();
    void fanReplotWithAndWithoutClear();

    void hyperbolaeSetUp();
    void hyperbolaeDefaultsDrawTwentyFourMembers();
    void hyperbolaeBranchesEndInsideTheirVertices();
    void hyperbolaeResultText_data();
    void hyperbolaeResultText();
    void hyperbolaeWithoutMembers_data();
    void hyperbolaeWithoutMembers();
    void hyperbolaeReplotWithClearOff();

    void cylinder_data();
    void cylinder();
    void cylinderSidesDoNotFollowZoom();
    void cylinderWithoutRadius_data();
    void cylinderWithoutRadius();

    void typedValuesComplete_data();
    void typedValuesComplete();
};

// --- Converging Lines -----------------------------------------------------

void ExamplesLinesCylinderTest::convergingLinesSetUp()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(QStringLiteral("LinA")));
    QCOMPARE(w.currentTopic, QStringLiteral("LinA"));
    QCOMPARE(w.currentGroup, QStringLiteral("LinA"));
    QCOMPARE(user.Title(), QStringLiteral("Line:") + QChar(13) + QStringLiteral("Point-Slope Form"));
    QCOMPARE(user.GeneralForm(), QStringLiteral("y - y1 = m(x - x1)"));
    QCOMPARE(user.Label(ShownText::Scale)->Caption(),
             QStringLiteral("X:  1 unit/division") + QChar(13) + QStringLiteral("Y:  1 unit/division"));
    QCOMPARE(PrintedText(user.SlotName(0)), QStringLiteral("m ="));
    QCOMPARE(PrintedText(user.SlotName(1)), QStringLiteral("x1 ="));
    QCOMPARE(PrintedText(user.SlotName(2)), QStringLiteral("y1 ="));
    // The bars count tenths, so position 30 and text 3 are the same value of m.
    const int positions[] = {30, 0, 0};
    const char* texts[] = {"3", "0", "0"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(user.Bar(i)->value(), positions[i]);
        QCOMPARE(user.Box(i)->text(), QLatin1String(texts[i]));
        QVERIFY(!user.Bar(i)->isHidden());
    }
    QVERIFY(user.Bar(3)->isHidden());
    QVERIFY(PrintedText(user.TheoryText()).startsWith(QStringLiteral("     This picture of lines converging")));
    QVERIFY(HasGrid(user.plot));
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("LinA")), 1);
    // A value other than 0 would mean that setting the bars and boxes had left replotting switched
    // off.
    QCOMPARE(w.replotSuppressed, 0);
    // Slot 2 of this example is y1, not a phase in degrees.
    user.Bar(2)->setValue(-15);
    QCOMPARE(user.Box(2)->text(), QStringLiteral("-1.5"));
}

// The expected counts follow from the range. A level line has a sample at each unit from -180 to
// 180, which is 361. The steepest line through the origin keeps the samples with |3i| < 120, i
// from -39 to 39, which is 79.
void ExamplesLinesCylinderTest::fan_data()
{
    QTest::addColumn<QStringList>("typed"); // m, x1, y1; empty: the defaults
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QPointF>("through"); // plot units
    QTest::addColumn<double>("steepest");
    QTest::addColumn<int>("flatSegments"); // segments of the slope-0 line
    QTest::addColumn<int>("steepSegments"); // segments of each steepest line
    QTest::newRow("defaults") << QStringList() << 1.0 << "y = m.x" << QPointF(0, 0) << 3.0 << 361 << 79;
    // The slopes run from -|m| to |m|, so a negative m yields the same fan as a positive one.
    QTest::newRow("m = -3") << QStringList{"-3", "0", "0"} << 1.0 << "y = m.x" << QPointF(0, 0) << 3.0 << 361 << 79;
    // The point (2, -1) becomes (20, 10) in plot units: scaled by 10, with y turned over. The text
    // shows -1 as y + 1, the sign of the subtraction being resolved.
    QTest::newRow("x1 = 2, y1 = -1") << QStringList{"3", "2", "-1"} << 1.0 << "y + 1 = m(x - 2)" << QPointF(20, 10)
                                     << 3.0 << 361 << 79;
    QTest::newRow("x1 = -3, y1 = 2") << QStringList{"3", "-3", "2"} << 1.0 << "y - 2 = m(x + 3)"
                                     << QPointF(-30, -20) << 3.0 << 361 << 79;
    // Left ends inside the range at zoom 0.5: |3i| < 60, i from -19 to 19.
    QTest::newRow("zoom 0.5") << QStringList() << 0.5 << "y = m.x" << QPointF(0, 0) << 3.0 << 181 << 39;
}

void ExamplesLinesCylinderTest::fan()
{
    QFETCH(QStringList, typed);
    QFETCH(double, zoom);
    QFETCH(QString, result);
    QFETCH(QPointF, through);
    QFETCH(double, steepest);
    QFETCH(int, flatSegments);
    QFETCH(int, steepSegments);
    Driver user;
    // Zoom is set before the example is chosen, so that the very first plot already uses it.
    QVERIFY(user.ZoomTo(zoom));
    QVERIFY(user.Choose(QStringLiteral("LinA")));
    if (!typed.isEmpty())
        user.TypeAndReplot(typed);
    QCOMPARE(user.Result(), result);

    std::map<double, int> segmentsPerSlope;
    for (const auto& line : user.plot.LinesOf(plot::kCyan)) {
        // Tested on the requested segment, since clipping could move an end and change the slope
        // computed from it.
        const QLineF& l = line.requested;
        QCOMPARE(l.x2() - l.x1(), 1.0);
        // The left end is the one tested against the range.
        QVERIFY(std::abs(l.y1()) < 120 * zoom);
        // On a line through the point (plot y grows downwards).
        const double s = -Slope(l);
        // The line equation with all terms on one side. For slope 3 through (20, 10), a left end
        // at x = 10 must have y = 40: -3 · (20 - 10) + 40 - 10 = 0.
        QVERIFY(std::abs(-s * (through.x() - l.x1()) + l.y1() - through.y()) < 1e-9);
        ++segmentsPerSlope[Key(s)];
    }
    std::set<double> expected;
    // 41 slopes in steps of 0.15, from -3 to 3; k = 20 gives the level line. The step is fixed, so
    // the rows must all have a steepest slope of 3.
    for (int k = 0; k <= 40; ++k)
        expected.insert(Key(-steepest + 0.15 * k));
    std::set<double> slopes;
    for (const auto& [s, count] : segmentsPerSlope)
        slopes.insert(s);
    // Comparing whole sets catches both a missing and an extra slope. It must come before the
    // counts below, because operator[] on the map would quietly add an absent slope with a count
    // of 0.
    QCOMPARE(slopes, expected);
    QCOMPARE(segmentsPerSlope[0.0], flatSegments);
    // The count for the steepest lines holds just for a fan through the origin. Through (20, 10)
    // the range |10 - 3d| < 120 leaves d from -36 to 43, which is 80 samples and not 79.
    if (through == QPointF(0, 0)) {
        QCOMPARE(segmentsPerSlope[Key(steepest)], steepSegments);
        QCOMPARE(segmentsPerSlope[Key(-steepest)], steepSegments);
    }
}

void ExamplesLinesCylinderTest::fanReplotWithAndWithoutClear_data()
{
    QTest::addColumn<bool>("clearBeforePlot");
    QTest::newRow("Clear Before Plot on") << true;
    QTest::newRow("Clear Before Plot off") << false;
}

void ExamplesLinesCylinderTest::fanReplotWithAndWithoutClear()
{
    QFETCH(bool, clearBeforePlot);
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("LinA")));
    // The option is on after the choice, so one click turns it off.
    if (!clearBeforePlot)
        QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton);
    // Drops what the choice from the menu drew, grid included; otherwise the grid would be found
    // in both rows.
    user.plot.Reset();
    user.TypeAndReplot({"0", "0", "2"});
    // The area is cleared either way; only the grid depends on the option.
    QVERIFY(user.plot.clears >= 1);
    QCOMPARE(HasGrid(user.plot), clearBeforePlot);
    // m = 0: the fan is the single line y = y1, 41 times over.
    const auto fan = user.plot.LinesOf(plot::kCyan);
    // With m = 0 all 41 slopes are 0, so the same line is drawn 41 times. None of its samples
    // drops out, because y = -20 is within the range over the whole width.
    QCOMPARE(int(fan.size()), 41 * 361);
    for (const auto& line : fan)
        QCOMPARE(line.requested.y1(), -20.0);
    // Later lines cover earlier ones, so a cyan line at the end means that the grid was not drawn
    // over the fan.
    if (clearBeforePlot)
        QCOMPARE(user.plot.lines.back().colour, plot::kCyan); // the fan over the grid
}

// --- Hyperbolae -----------------------------------------------------------

void ExamplesLinesCylinderTest::hyperbolaeSetUp()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(QStringLiteral("Hyperbola1")));
    QCOMPARE(w.currentTopic, QStringLiteral("Hyperbola1"));
    QCOMPARE(w.currentGroup, QStringLiteral("Examples"));
    QCOMPARE(user.Title(), QStringLiteral("Conic - Hyperbola1"));
    QCOMPARE(user.GeneralForm(),
             QStringLiteral("x") + kSquared + QStringLiteral("/a - y") + kSquared + QStringLiteral("/b = 1"));
    // Tenths again: 30 and 120 stand for a = 3 and b = 12.
    QCOMPARE(user.Bar(0)->value(), 30);
    QCOMPARE(user.Bar(1)->value(), 120);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("3"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("12"));
    QVERIFY(!user.Bar(1)->isHidden());
    QVERIFY(user.Bar(2)->isHidden());
    QCOMPARE(PrintedText(user.SlotName(1)), QStringLiteral("b ="));
    QVERIFY(HasGrid(user.plot));
}

void ExamplesLinesCylinderTest::hyperbolaeDefaultsDrawTwentyFourMembers()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Hyperbola1")));
    // At x = 3 units, x²/a - 1 = 2: every member is inside the range there,
    // upper and lower half, B = 0.1 ... 1.2 and B = 1 ... 12.
    std::vector<double> found;
    // Takes the upper half, as negative plot y lies above the axis. The exact comparison with 30
    // is good because samples fall on whole units at zoom 1.
    for (const auto& line : user.plot.LinesOf(plot::kCyan))
        if (line.requested.x1() == 30.0 && line.requested.y1() < 0)
            found.push_back(Key(-line.requested.y1()));
    std::vector<double> expected;
    // Two families: B in tenths up to 1.2 and in whole numbers up to 12. The height at x = 3 is 10
    // · sqrt(2B), at most about 49, well inside the range. B = 1 belongs to both, so 14.14 occurs
    // twice, and a set would lose one of the 24 members.
    for (int k = 1; k <= 12; ++k) {
        expected.push_back(Key(10 * std::sqrt(2 * 0.1 * k)));
        expected.push_back(Key(10 * std::sqrt(2.0 * k)));
    }
    // Sorted, because the comparison is by value and the order in which the members are drawn is
    // not under test.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    // Has to precede the loop, which uses one index for both lists.
    QCOMPARE(found.size(), std::size_t(24));
    for (std::size_t i = 0; i < found.size(); ++i)
        QVERIFY2(std::abs(found[i] - expected[i]) < 1e-6, qPrintable(QString::number(found[i])));
    // Each member lies on x²/3 - y²/B = 1 and its mirror image.
    int lower = 0;
    // Adds 1 for each segment below the axis at the same x, so the mirrored half must have as many
    // members as the upper one.
    for (const auto& line : user.plot.LinesOf(plot::kCyan))
        lower += line.requested.x1() == 30.0 && line.requested.y1() > 0;
    QCOMPARE(lower, 24);
}

void ExamplesLinesCylinderTest::hyperbolaeBranchesEndInsideTheirVertices()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Hyperbola1")));
    // The branches start where x² = a, at about 17.32, which lies between the samples 17 and 18.
    const double vertex = 10 * std::sqrt(3.0); // 1.73 divisions
    bool rightEnd = false;
    bool leftEnd = false;
    for (const auto& line : user.plot.LinesOf(plot::kCyan)) {
        const QLineF& l = line.requested;
        QCOMPARE(l.x2() - l.x1(), 1.0);
        // Nothing starts between the branches except one unit inside each vertex.
        QVERIFY(l.x1() <= -vertex + 1 || l.x1() > vertex - 1);
        // The right branch is closed by a segment from (17, 0) to its curve at 18. On the left the
        // same segment runs the other way, from the curve at -18 to (-17, 0), so its second end is
        // the one on the axis.
        rightEnd |= l.x1() == 17.0 && l.y1() == 0.0 && l.y2() != 0.0;
        leftEnd |= l.x2() == -17.0 && l.y2() == 0.0 && l.y1() != 0.0;
    }
    QVERIFY(rightEnd);
    QVERIFY(leftEnd);
}

void ExamplesLinesCylinderTest::hyperbolaeResultText_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("result");
    // The pattern uses %1 twice, and a single arg() fills both places.
    const QString sq(kSquared);
    QTest::newRow("defaults") << QStringList() << QStringLiteral("x%1/3 - y%1/12 = 1").arg(sq);
    // The coefficients stand in the text as typed. Here a and b are themselves the divisors of x²
    // and y², so 2.5 must not appear as 6.25.
    QTest::newRow("not squared") << QStringList{"2.5", "7"} << QStringLiteral("x%1/2.5 - y%1/7 = 1").arg(sq);
    // The minus sign stays with the divisor and is not merged with the one before y².
    QTest::newRow("negative") << QStringList{"-4", "-0.5"} << QStringLiteral("x%1/-4 - y%1/-0.5 = 1").arg(sq);
}

void ExamplesLinesCylinderTest::hyperbolaeResultText()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, result);
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Hyperbola1")));
    if (!typed.isEmpty())
        user.TypeAndReplot(typed);
    QCOMPARE(user.Result(), result);
}

// Values that leave no curve to draw. The picture must then consist of the grid alone.
void ExamplesLinesCylinderTest::hyperbolaeWithoutMembers_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("a = 0") << "0" << "12";
    QTest::newRow("a < 0") << "-3" << "12";
    QTest::newRow("b = 0.5: only B = 0") << "3" << "0.5";
    QTest::newRow("b < 0") << "3" << "-2";
}

void ExamplesLinesCylinderTest::hyperbolaeWithoutMembers()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Hyperbola1")));
    // Without this the cyan members of the default picture, drawn by the choice, could be taken
    // for those of the replot.
    user.plot.Reset();
    user.TypeAndReplot({a, b});
    QVERIFY(user.plot.LinesOf(plot::kCyan).empty());
    QVERIFY(HasGrid(user.plot));
    // The text still shows the typed a, even though no member is drawn.
    QVERIFY(user.Result().contains(a));
}

void ExamplesLinesCylinderTest::hyperbolaeReplotWithClearOff()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Hyperbola1")));
    QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton);
    user.plot.Reset();
    user.Replot();
    // Exactly one clear: with the option off, the area is still emptied for the new picture, but
    // the grid is not put back.
    QCOMPARE(user.plot.clears, 1);
    QVERIFY(!HasGrid(user.plot));
    QVERIFY(!user.plot.LinesOf(plot::kCyan).empty());
}

// --- Cylinder ---------------------------------------------------------------

void ExamplesLinesCylinderTest::cylinder_data()
{
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QList<double>>("sideAngles"); // degrees of the side lines drawn
    // The side lines are 18 degrees apart and lie at 10 R · sin(angle). For R = 5 the outermost is
    // at 50, so all eleven are in range.
    QTest::newRow("R = 5") << "5" << QList<double>{-90, -72, -54, -36, -18, 0, 18, 36, 54, 72, 90};
    // |Y| >= 120 at +-72 and +-90 degrees.
    QTest::newRow("R = 13") << "13" << QList<double>{-54, -36, -18, 0, 18, 36, 54};
}

void ExamplesLinesCylinderTest::cylinder()
{
    QFETCH(QString, radius);
    QFETCH(QList<double>, sideAngles);
    Driver user;
    QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton); // off: the cylinder turns it on
    QVERIFY(user.Choose(QStringLiteral("Sine1")));
    user.TypeAndReplot({radius});
    const double R = radius.toDouble();
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), 1);
    // Option and light are tested separately, since the example changes the option without a click
    // on the light.
    QCOMPARE(user.Light(Tick::ClearBeforePlot)->Colour(), QColor(255, 0, 0));
    QVERIFY(AxisLabelsHidden(user));
    QCOMPARE(user.Title(), QStringLiteral("Shape - Cylinder"));
    QCOMPARE(user.GeneralForm(), QString());
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), QString());
    QCOMPARE(user.Result(), QString());
    QVERIFY(!HasGrid(user.plot));

    // The end view: one circle of radius 10 R around (100, 0).
    QCOMPARE(int(user.plot.circles.size()), 1);
    QCOMPARE(user.plot.circles[0].centre, QPointF(100, 0));
    QCOMPARE(user.plot.circles[0].radius, 10 * R);

    std::map<double, int> sideSegments; // height -> segments
    std::set<std::pair<double, double>> spokeEnds;
    int boxEdges = 0;
    for (const auto& line : user.plot.LinesOf(plot::kCyan)) {
        const QLineF& l = line.requested;
        // The order of the cases matters: spokes are recognised by their start at the centre of
        // the end view, side lines by being level and one unit wide, and what remains is taken as
        // the outline.
        if (l.p1() == QPointF(100, 0)) {
            spokeEnds.insert({Key(l.x2()), Key(l.y2())});
        } else if (l.x2() - l.x1() == 1.0 && l.y1() == l.y2()) {
            QVERIFY(l.x1() >= -150 && l.x1() <= 0);
            ++sideSegments[Key(l.y1())];
        } else {
            // Outline edges start at the left or right end of the side view, x = -150 or 0, at the
            // full radius above or below the axis.
            ++boxEdges;
            QVERIFY(l.x1() == -150 || l.x1() == 0);
            QVERIFY(std::abs(l.y1()) == 10 * R);
            // Past the edges of the area the outline is clipped.
            QVERIFY(std::abs(line.drawn.y1()) <= 121 && std::abs(line.drawn.y2()) <= 121);
        }
    }
    QVERIFY(boxEdges >= 2);
    std::map<double, int> expected;
    // Each side line has a sample at every unit from -150 to 0, both included, which is 151. Key
    // rounds the computed heights in the same way as the recorded ones, so the two maps can be
    // compared exactly.
    for (double degrees : sideAngles)
        expected[Key(-10 * R * std::sin(degrees * std::numbers::pi / 180))] = 151;
    QCOMPARE(sideSegments, expected);
    // 20 spokes around the circle (the pairs at +-90 coincide) and the short
    // line down to (100, 5 R).
    spokeEnds.erase({Key(100), Key(5 * R)});
    // Eleven angles drawn towards both sides make 22 ends. At 90 and at -90 degrees the two sides
    // meet in one point, which leaves 20, one for each 18 degrees of the circle.
    QCOMPARE(int(spokeEnds.size()), 20);
    for (const auto& [x, y] : spokeEnds)
        QVERIFY(std::abs(std::hypot(x - 100, y) - 10 * R) < 1e-6);
}

void ExamplesLinesCylinderTest::cylinderSidesDoNotFollowZoom()
{
    Driver user;
    // At zoom 1 the view and the fixed range both end at 120, so the difference shows just at
    // another zoom.
    QVERIFY(user.ZoomTo(2));
    QVERIFY(user.Choose(QStringLiteral("Sine1")));
    user.TypeAndReplot({"13"});
    // A set of heights, so the 151 segments of a side line count once.
    std::set<double> heights;
    for (const auto& line : user.plot.LinesOf(plot::kCyan))
        if (line.requested.x2() - line.requested.x1() == 1.0 && line.requested.y1() == line.requested.y2())
            heights.insert(Key(line.requested.y1()));
    // The range test stays at +-120 although the area now shows +-240.
    QCOMPARE(int(heights.size()), 7);
}

// Zero and negative radii, for which no end view circle may be drawn.
void ExamplesLinesCylinderTest::cylinderWithoutRadius_data()
{
    QTest::addColumn<QString>("radius");
    QTest::newRow("R = 0") << "0";
    QTest::newRow("R < 0") << "-3";
}

void ExamplesLinesCylinderTest::cylinderWithoutRadius()
{
    QFETCH(QString, radius);
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(QStringLiteral("Sine1")));
    user.TypeAndReplot({radius});
    // The default cylinder drew a circle when the example was chosen, so this depends on the
    // recorder holding just the replot.
    QVERIFY(user.plot.circles.empty());
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Sine1")), 1);
    QCOMPARE(w.replotSuppressed, 0);
}

// --- Whatever is typed ------------------------------------------------------

void ExamplesLinesCylinderTest::typedValuesComplete_data()
{
    QTest::addColumn<int>("example"); // 0 lines, 1 hyperbolae, 2 cylinder
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<double>("zoom");
    const QString digits400 = QString(400, QLatin1Char('9'));
    // Besides very large and very small numbers, the list has a negative zero, the word nan, text
    // that is no number, and a value of 400 digits, too large for a double.
    const QStringList values = {"1e308", "-1e308", "1e-300", "-0", "nan", "abc", digits400, "4.9e-324"};
    for (const QString& v : values) {
        const QByteArray name = v.left(12).toLatin1();
        QTest::newRow(("lines m " + name).constData()) << 0 << QStringList{v, "0", "0"} << 1.0;
        // Here the point is extreme while m stays at 3, so the whole fan is moved far away or to
        // an undefined place.
        QTest::newRow(("lines point " + name).constData()) << 0 << QStringList{"3", v, v} << 4.0;
        QTest::newRow(("hyperbolae a " + name).constData()) << 1 << QStringList{v, "12"} << 1.0;
        QTest::newRow(("hyperbolae b " + name).constData()) << 1 << QStringList{"3", v} << 4.0;
        QTest::newRow(("cylinder " + name).constData()) << 2 << QStringList{v} << 1.0;
    }
    // The root of 2.89 is 1.7, so the vertex lies at 17 plot units, right on a sample. There x²/a
    // - 1 is 0 apart from rounding, and a b of 1e15 blows that up: an error of 1e-16 becomes 0.1.
    QTest::newRow("hyperbolae near a sample") << 1 << QStringList{"2.89", "1e15"} << 0.25;
}

void ExamplesLinesCylinderTest::typedValuesComplete()
{
    QFETCH(int, example);
    QFETCH(QStringList, typed);
    QFETCH(double, zoom);
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.ZoomTo(zoom));
    // The example column is the index here, so the order has to agree with the numbers in the
    // rows.
    const char* keys[] = {"LinA", "Hyperbola1", "Sine1"};
    QVERIFY(user.Choose(QLatin1String(keys[example])));
    user.TypeAndReplot(typed);
    // Unusual input must not end the replot early with the suppression still in force, or later
    // changes would no longer be plotted.
    QCOMPARE(w.replotSuppressed, 0);
    // Nothing reaches the painter outside the area, however far off it lies.
    QVERIFY(LinesDrawnWithinView(user.plot, zoom));
}

// Provides main() and runs the slots; the .moc include after it holds the meta-object code for the
// class declared in this source file.
QTEST_MAIN(ExamplesLinesCylinderTest)
#include "test_examples_lines_cylinder.moc"
