/*
 * Checks the parabola and hyperbola topics from typed coefficients to the result text, the
 * recorded curve, the foci and the readout in the title strip. Each test makes a ConicFixture,
 * which holds the driven window and the recorders for plot and title, chooses a topic, replots and
 * compares the requested lines. Expected positions are in plot units, ten to one axis unit, with y
 * growing downwards, so a point 2.5 above the axis has y = -25. Curves are cyan and the helper
 * lines, directrix or asymptotes, are red. The plot recorder is read after a replot, so the counts
 * stand for one complete picture.
 */
#include "Driver.h"
#include "ConicTesting.h"
#include "app/Topics.h"
#include "ui/Fonts.h"

#include <QtTest>

#include <cmath>

namespace {

void ChooseParabola(Driver& user)
{
    QVERIFY(user.Choose(QStringLiteral("Parabola")));
}
void ChooseHyperbola(Driver& user)
{
    QVERIFY(user.Choose(QStringLiteral("Hyperbola")));
}

// Compares the quotient with the nearest whole number, so the tolerance is a fraction of the step:
// -44.75 with step 0.25 gives -179 and passes. The step must not be 0.
bool IsMultipleOf(double v, double step) { return Near(v / step, std::round(v / step), 1e-9); }

} // namespace

// QtTest calls a table-driven slot once for each row, and the fixture is built inside the slot, so
// one row's typed values cannot leak into the next.
class ParabolaHyperbolaTest : public QObject {
    Q_OBJECT
private slots:
    void parabolaDefaults();
    void parabolaCases_data();
    void parabolaCases();
    void parabolaSampling_data();
    void parabolaSampling();
    void parabolaFinerFirstSlot();
    void hyperbolaDefaults();
    void hyperbolaCases_data();
    void hyperbolaCases();
    void hyperbolaSampling_data();
    void hyperbolaSampling();
    void extremeTypedValues_data();
    void extremeTypedValues();
};

void ParabolaHyperbolaTest::parabolaDefaults()
{
    ConicFixture c;
    Driver& user = c.user();
    ChooseParabola(user);
    QCOMPARE(user.Title(), QStringLiteral("Conic - Parabola"));
    // WithSquares lets the expected texts use ^ where the window shows a superscript two.
    QCOMPARE(user.GeneralForm(), WithSquares(QStringLiteral("y = a.x^ + b.x + c")));
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), QStringLiteral("X:  1 unit/division\rY:  1 unit/division"));
    QCOMPARE(user.Result(), QStringLiteral("y = 0.1x\u00B2"));
    const QStringList names{QStringLiteral("a ="), QStringLiteral("b ="), QStringLiteral("c =")};
    const QStringList texts{QStringLiteral("0.1"), QStringLiteral("0"), QStringLiteral("0")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(PrintedText(user.SlotName(i)), names[i]);
        QCOMPARE(user.Box(i)->text(), texts[i]);
        QVERIFY(!user.Bar(i)->isHidden());
    }
    QVERIFY(user.Bar(3)->isHidden());
    // Slot 0 counts in hundredths for this topic, so the text 0.1 stands at bar value 10.
    QCOMPARE(user.Bar(0)->value(), 10);

    // The curve: every sample whose left end is in view, y = 0.1 x^2.
    const auto curve = c.plot().LinesOf(plot::kCyan);
    // The view reaches 120 units up and down. A sample at i has y = -i*i/100, which is -118.81 at
    // 109 but -121 at 110, so 2 * 109 + 1 lines remain.
    QCOMPARE(int(curve.size()), 219); // i = -109 ... 109
    QVERIFY(Near(curve.front().requested.p1(), QPointF(-109, -118.81)));
    QVERIFY(Near(curve.front().requested.p2(), QPointF(-108, -116.64)));
    // The samples start at -109, so index 109 is the vertex.
    QVERIFY(Near(curve[109].requested.p1(), QPointF(0, 0)));

    // The focus (0, 2.5) with its marker, the directrix y = -2.5 in red.
    QCOMPARE(CentresOfRadius(c.plot(), 1), std::vector<QPointF>{QPointF(0, -25)});
    QCOMPARE(CentresOfRadius(c.plot(), 2), std::vector<QPointF>{QPointF(0, -25)});
    QCOMPARE(c.plot().circles.front().colour, plot::kCyan);
    // The directrix lies as far below the vertex as the focus lies above it: 1/(4a) = 1/0.4 = 2.5
    // axis units, or 25 plot units.
    const auto red = c.plot().LinesOf(plot::kRed);
    QCOMPARE(int(red.size()), 1);
    QCOMPARE(red.front().requested, QLineF(-180, 25, 180, 25));
    // Looks at the painted colour and not just at the request. The curve is at y = -100 for this
    // x, so it cannot cover the spot.
    QCOMPARE(user.PlotArea()->ColourAt(QPointF(-100, 25)), plot::kRed);

    QCOMPARE(c.TitleLines(), (QStringList{QStringLiteral("Focus = (0.0, 2.5)"), QStringLiteral("Directrix = -2.5")}));
    QCOMPARE(c.title.texts[0].at, QPointF(0, 0));
    QCOMPARE(c.title.texts[1].at, QPointF(0, 16));
    QCOMPARE(c.title.texts[0].colour, plot::kRed);
    QCOMPARE(user.TitleStrip()->TextFont().pixelSize(), ui::PointsToPixels(9.75));
}

void ParabolaHyperbolaTest::parabolaCases_data()
{
    // The vertex is at x = -b/(2a), y = c - b*b/(4a); the focus lies 1/(4a) above it and the
    // directrix as far below. With 1, -2, 3 the vertex is (1, 2) and the distance 0.25, so the
    // focus is (1, 2.25) and the directrix 1.75, which in plot units are (10, -22.5) and -17.5.
    QTest::addColumn<QStringList>("typed"); // a, b, c
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("readout");
    QTest::addColumn<bool>("inView"); // focus and directrix drawn in view
    QTest::addColumn<QPointF>("focus");
    QTest::addColumn<double>("directrix"); // plot y

    QTest::newRow("defaults") << QStringList{"0.1", "0", "0"} << "y = 0.1x^"
                              << QStringList{"Focus = (0.0, 2.5)", "Directrix = -2.5"} << true << QPointF(0, -25)
                              << 25.0;
    // Focus (1, 2.25) rounds half away from zero; directrix 1.75 likewise.
    QTest::newRow("a 1, b -2, c 3") << QStringList{"1", "-2", "3"} << "y = 1x^ - 2x + 3"
                                    << QStringList{"Focus = (1.0, 2.3)", "Directrix = 1.8"} << true
                                    << QPointF(10, -22.5) << -17.5;
    // With a negative a the distance 1/(4a) is -0.5, so the focus drops below the vertex at 1 and
    // the directrix rises above it.
    QTest::newRow("a -0.5, c 1") << QStringList{"-0.5", "0", "1"} << "y = -0.5x^ + 1"
                                 << QStringList{"Focus = (0.0, 0.5)", "Directrix = 1.5"} << true << QPointF(0, -5)
                                 << -15.0;
    // The vertex is (-2, -1) and the distance 1, which puts the focus on the x axis. A coefficient
    // of 1 is written out, as in "1x".
    QTest::newRow("a 0.25, b 1") << QStringList{"0.25", "1", "0"} << "y = 0.25x^ + 1x"
                                 << QStringList{"Focus = (-2.0, 0.0)", "Directrix = -2.0"} << true
                                 << QPointF(-20, 0) << 20.0;
    // The readout is rounded but the drawing is not: the focus at -0.875 is shown as -0.9 and
    // drawn at 8.75.
    QTest::newRow("a 2, c -1") << QStringList{"2", "0", "-1"} << "y = 2x^ - 1"
                               << QStringList{"Focus = (0.0, -0.9)", "Directrix = -1.1"} << true
                               << QPointF(0, 8.75) << 11.25;
    // Straight lines: no focus, no directrix, the bare labels.
    QTest::newRow("a 0, b -2, c 3") << QStringList{"0", "-2", "3"} << "y =  - 2x + 3"
                                    << QStringList{"Focus =", "Directrix ="} << false << QPointF() << 0.0;
    // A negative term keeps its " - " even when nothing precedes it, hence the two blanks after
    // the equals sign. A positive first term gets no sign, as in "y = 2x".
    QTest::newRow("a 0, b 0, c -3") << QStringList{"0", "0", "-3"} << "y =  - 3"
                                    << QStringList{"Focus =", "Directrix ="} << false << QPointF() << 0.0;
    // With no term left to print, the text is still "y = 0" and the line along the axis is still
    // drawn.
    QTest::newRow("all 0") << QStringList{"0", "0", "0"} << "y = 0" << QStringList{"Focus =", "Directrix ="}
                           << false << QPointF() << 0.0;
    QTest::newRow("a 0, b 2") << QStringList{"0", "2", "0"} << "y = 2x" << QStringList{"Focus =", "Directrix ="}
                              << false << QPointF() << 0.0;
    QTest::newRow("a 0, c 3") << QStringList{"0", "0", "3"} << "y = 3" << QStringList{"Focus =", "Directrix ="}
                              << false << QPointF() << 0.0;
    QTest::newRow("a 0, b 2, c -3") << QStringList{"0", "2", "-3"} << "y = 2x - 3"
                                    << QStringList{"Focus =", "Directrix ="} << false << QPointF() << 0.0;
    QTest::newRow("empty texts read as 0") << QStringList{"", "", ""} << "y = 0"
                                           << QStringList{"Focus =", "Directrix ="} << false << QPointF() << 0.0;
    // A quotient beyond the double range is shown as written and not drawn.
    QTest::newRow("a 1e-320") << QStringList{"1e-320", "0", "0"} << "y = 1E-320x^"
                              << QStringList{"Focus = (0.0, Infinity)", "Directrix = -Infinity"} << false
                              << QPointF() << 0.0;
}

void ParabolaHyperbolaTest::parabolaCases()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, result);
    QFETCH(QStringList, readout);
    QFETCH(bool, inView);
    QFETCH(QPointF, focus);
    QFETCH(double, directrix);
    ConicFixture c;
    Driver& user = c.user();
    ChooseParabola(user);
    c.TypeAndReplot(typed);
    QCOMPARE(user.Result(), WithSquares(result));
    QCOMPARE(c.TitleLines(), readout);
    // A straight line is plotted like a parabola, so each row leaves some cyan in view, even with
    // a = 0.
    QVERIFY(!c.plot().LinesOf(plot::kCyan).empty());
    const auto red = c.plot().LinesOf(plot::kRed);
    if (inView) {
        // The focus is drawn as two circles around one centre, so both must agree with the
        // expected point.
        QCOMPARE(int(c.plot().circles.size()), 2);
        QVERIFY(Near(c.plot().circles[0].centre, focus));
        QVERIFY(Near(c.plot().circles[1].centre, focus));
        QCOMPARE(int(red.size()), 1);
        QVERIFY(Near(red.front().requested.p1(), QPointF(-180, directrix)));
        QVERIFY(Near(red.front().requested.p2(), QPointF(180, directrix)));
    } else {
        // Two kinds of row get here: those with a = 0, which have no focus, and a = 1e-320, which
        // is not 0 but makes 1/(4a) about 2.5e319, more than a double can hold.
        QVERIFY(c.plot().circles.empty());
        QVERIFY(red.empty());
    }
}

void ParabolaHyperbolaTest::parabolaSampling_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("0.25") << 0.25;
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
    QTest::newRow("4") << 4.0;
}

void ParabolaHyperbolaTest::parabolaSampling()
{
    QFETCH(double, zoom);
    ConicFixture c;
    Driver& user = c.user();
    ChooseParabola(user);
    // The zoom is set before the replot, because the step and range of the samples are derived
    // from it.
    QVERIFY(user.ZoomTo(zoom));
    // y = 0 keeps every sample in view: 361 of them at every zoom, from
    // -180 zoom to 180 zoom in steps of zoom, each line zoom units wide.
    c.TypeAndReplot({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    const auto curve = c.plot().LinesOf(plot::kCyan);
    QCOMPARE(int(curve.size()), 361);
    for (int k = 0; k < 361; ++k) {
        // QCOMPARE allows a relative error for doubles, which is no slack at all around 0. The
        // zooms are powers of two, so these products are exact. At zoom 0.25 the first line runs
        // from -45 to -44.75.
        QCOMPARE(curve[k].requested.x1(), (k - 180) * zoom);
        QCOMPARE(curve[k].requested.x2(), (k - 180) * zoom + zoom);
    }
    // At the defaults the directrix spans the visible width.
    c.TypeAndReplot({QStringLiteral("0.1"), QStringLiteral("0"), QStringLiteral("0")});
    const auto red = c.plot().LinesOf(plot::kRed);
    QCOMPARE(int(red.size()), 1);
    // Only the ends follow the zoom; y stays 25, since plot units per axis unit do not change.
    QCOMPARE(red.front().requested, QLineF(-180 * zoom, 25, 180 * zoom, 25));
    // The curve's ordinates follow h = 0.1 zoom for the right end.
    for (const auto& line : c.plot().LinesOf(plot::kCyan)) {
        // Turns the right end into axis units. For x2 = -108 that is -10.8; y is then 0.1 * 116.64
        // axis units, or 116.64 plot units upwards.
        const double x = 0.1 * line.requested.x2();
        QVERIFY(Near(line.requested.y2(), -x * x, 1e-9));
    }
}

void ParabolaHyperbolaTest::parabolaFinerFirstSlot()
{
    ConicFixture c;
    Driver& user = c.user();
    ChooseParabola(user);
    // The same bar value gives 0.25 in slot 0 and 2.5 in slot 1, so the finer scale belongs to the
    // first coefficient alone. The lower end of the bar, -300, therefore stands for -3.
    user.Bar(0)->setValue(25);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("0.25"));
    user.Bar(0)->setValue(-300);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("-3"));
    user.Bar(1)->setValue(25);
    QCOMPARE(user.Box(1)->text(), QStringLiteral("2.5"));
}

void ParabolaHyperbolaTest::hyperbolaDefaults()
{
    ConicFixture c;
    Driver& user = c.user();
    ChooseHyperbola(user);
    QCOMPARE(user.Title(), QStringLiteral("Conic - Hyperbola"));
    QCOMPARE(user.GeneralForm(), WithSquares(QStringLiteral("x^/a^ - y^/b^ = 1")));
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), QStringLiteral("X:  1 unit/division\rY:  1 unit/division"));
    QCOMPARE(user.Result(), WithSquares(QStringLiteral("x^/25 - y^/25 = 1")));
    QCOMPARE(PrintedText(user.SlotName(0)), QStringLiteral("a ="));
    QCOMPARE(PrintedText(user.SlotName(1)), QStringLiteral("b ="));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("5"));
    QVERIFY(!user.Bar(1)->isHidden());
    QVERIFY(user.Bar(2)->isHidden());

    // Asymptotes of slope -1, then 1: left ends in view for |i| < 120.
    const auto red = c.plot().LinesOf(plot::kRed);
    // Each asymptote has 2 * 119 + 1 samples, since at slope 1 the left end leaves the view at
    // 120.
    QCOMPARE(int(red.size()), 2 * 239);
    QCOMPARE(red.front().requested, QLineF(-119, -119, -118, -118));
    // The first asymptote is complete before the second starts, so index 238 ends one and 239
    // begins the other.
    QCOMPARE(red[238].requested, QLineF(119, 119, 120, 120));
    QCOMPARE(red[239].requested, QLineF(-119, 119, -118, 118));

    // Branches from the vertices at x = +-50 outwards, each sample with its
    // mirror; the left one has a unit of slack inside its vertex.
    const auto curve = c.plot().LinesOf(plot::kCyan);
    // The curve follows y*y = x*x - 2500 in plot units. At x = 129 that gives about 118.9, still
    // in view, and at 130 exactly 120, which is not. Left ends thus run from -129 to -49, 81 of
    // them, and from 50 to 129, 80 of them, each drawn above and below the axis.
    QCOMPARE(int(curve.size()), 2 * (81 + 80));
    bool leftVertex = false;
    bool rightVertex = false;
    // Lines come in pairs, the upper half first and its mirror straight after, so the loop goes in
    // twos and reads the mirror at k + 1.
    for (std::size_t k = 0; k < curve.size(); k += 2) {
        const QLineF line = curve[k].requested;
        QCOMPARE(curve[k + 1].requested, QLineF(line.x1(), -line.y1(), line.x2(), -line.y2()));
        QVERIFY(line.x1() <= -49 || line.x1() >= 50);
        QVERIFY(line.y1() <= 0);
        // The left vertex is the right end of a line and the right vertex the left end of one.
        // Near a vertex the ordinate is the root of a difference close to 0, where an error of
        // 1e-12 grows to 1e-6, so the tolerance is wide.
        leftVertex = leftVertex || Near(line.p2(), QPointF(-50, 0), 1e-4);
        rightVertex = rightVertex || Near(line.p1(), QPointF(50, 0), 1e-4);
    }
    QVERIFY(leftVertex);
    QVERIFY(rightVertex);
    QCOMPARE(curve.front().requested.x1(), -129.0);
    QCOMPARE(curve.back().requested.x1(), 129.0);

    // Foci at +-sqrt(50) units, the right one first.
    const double f = 10 * std::sqrt(50.0);
    const auto& circles = c.plot().circles;
    QCOMPARE(int(circles.size()), 4);
    // Two circles for the right focus, then two for the left. The readout below names them in the
    // opposite order, left first.
    const QPointF expected[] = {{f, 0}, {f, 0}, {-f, 0}, {-f, 0}};
    const double radii[] = {1, 2, 1, 2};
    for (int k = 0; k < 4; ++k) {
        QVERIFY(Near(circles[k].centre, expected[k]));
        QCOMPARE(circles[k].radius, radii[k]);
        QCOMPARE(circles[k].colour, plot::kCyan);
    }
    QVERIFY(Near(f, 70.71, 0.001));

    // One line, ending with a blank.
    QCOMPARE(c.TitleLines(), QStringList{QStringLiteral("Foci = (-7.1, 0.0), (7.1, 0.0) ")});
    QCOMPARE(c.title.texts[0].at, QPointF(0, 0));
    QCOMPARE(c.title.texts[0].colour, plot::kRed);
    QCOMPARE(user.TitleStrip()->TextFont().pixelSize(), ui::PointsToPixels(9.75));
}

void ParabolaHyperbolaTest::hyperbolaCases_data()
{
    QTest::addColumn<QStringList>("typed"); // a, b
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("readout");
    // Counts both asymptotes together. A value of -1 tells the test to skip the count.
    QTest::addColumn<int>("asymptoteLines"); // red lines in view
    QTest::addColumn<bool>("branches");
    QTest::addColumn<double>("focus"); // plot x of the right focus

    QTest::newRow("defaults") << QStringList{"5", "5"} << "x^/25 - y^/25 = 1" << "Foci = (-7.1, 0.0), (7.1, 0.0) "
                              << 478 << true << 10 * std::sqrt(50.0);
    // Slopes -+7/5: left ends in view for |i| < 85.7.
    QTest::newRow("a 5, b 7") << QStringList{"5", "7"} << "x^/25 - y^/49 = 1" << "Foci = (-8.6, 0.0), (8.6, 0.0) "
                              << 2 * 171 << true << 10 * std::sqrt(74.0);
    // At slope 4/3 the sample at 90 falls exactly on the edge, 90 * 4/3 = 120, so rounding decides
    // whether it is in view.
    QTest::newRow("a 3, b 4") << QStringList{"3", "4"} << "x^/9 - y^/16 = 1" << "Foci = (-5.0, 0.0), (5.0, 0.0) "
                              << -1 << true << 50.0;
    // Both asymptotes on the x axis, every sample in view.
    QTest::newRow("b 0") << QStringList{"5", "0"} << "x^/25 - y^/0 = 1" << "Foci = (-5.0, 0.0), (5.0, 0.0) "
                         << 2 * 361 << false << 50.0;
    // The slope b/a does not exist for a = 0, so neither asymptotes nor branches appear, yet the
    // foci remain at the root of 0 + 25.
    QTest::newRow("a 0: no asymptotes") << QStringList{"0", "5"} << "x^/0 - y^/25 = 1"
                                        << "Foci = (-5.0, 0.0), (5.0, 0.0) " << 0 << false << 50.0;
    QTest::newRow("a 0, b -3") << QStringList{"0", "-3"} << "x^/0 - y^/9 = 1" << "Foci = (-3.0, 0.0), (3.0, 0.0) "
                               << 0 << false << 30.0;
    // The sign disappears in the squares, so result, foci and asymptotes match the defaults; only
    // the branches are left out. A negative b in the row for -5 does the same.
    QTest::newRow("a -5") << QStringList{"-5", "5"} << "x^/25 - y^/25 = 1" << "Foci = (-7.1, 0.0), (7.1, 0.0) "
                          << 478 << false << 10 * std::sqrt(50.0);
    QTest::newRow("b -5") << QStringList{"5", "-5"} << "x^/25 - y^/25 = 1" << "Foci = (-7.1, 0.0), (7.1, 0.0) "
                          << 478 << false << 10 * std::sqrt(50.0);
    // Both foci fall on the centre but are still drawn separately, so the test finds two markers
    // there.
    QTest::newRow("a = b = 0") << QStringList{"0", "0"} << "x^/0 - y^/0 = 1" << "Foci = (0.0, 0.0), (0.0, 0.0) " << 0
                               << false << 0.0;
    // Slopes -+4: left ends in view for |i| < 30.
    QTest::newRow("a 0.5, b 2") << QStringList{"0.5", "2"} << "x^/0.25 - y^/4 = 1"
                                << "Foci = (-2.1, 0.0), (2.1, 0.0) " << 2 * 59 << true << 10 * std::sqrt(4.25);
    // Squares beyond the double range show as written; the foci stay finite.
    QTest::newRow("a 1e300") << QStringList{"1e300", "5"} << "x^/Infinity - y^/25 = 1"
                             << "Foci = (-1E+300, 0.0), (1E+300, 0.0) " << 2 * 361 << false << 1e301;
}

void ParabolaHyperbolaTest::hyperbolaCases()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, result);
    QFETCH(QString, readout);
    QFETCH(int, asymptoteLines);
    QFETCH(bool, branches);
    QFETCH(double, focus);
    ConicFixture c;
    Driver& user = c.user();
    ChooseHyperbola(user);
    c.TypeAndReplot(typed);
    QCOMPARE(user.Result(), WithSquares(result));
    QCOMPARE(c.TitleLines(), QStringList{readout});
    if (asymptoteLines >= 0) // -1: samples on the edge of the view, left uncounted
        QCOMPARE(int(c.plot().LinesOf(plot::kRed).size()), asymptoteLines);
    // Checks both directions: branches must appear where they are expected and no cyan line may
    // appear elsewhere.
    QCOMPARE(c.plot().LinesOf(plot::kCyan).empty(), !branches);
    // With b = 0 the asymptotes lie flat on the axis. If a is 0 too there are no red lines, and
    // the loop has nothing to check.
    if (typed[1] == QLatin1String("0")) {
        for (const auto& line : c.plot().LinesOf(plot::kRed))
            QVERIFY(line.requested.y1() == 0 && line.requested.y2() == 0);
    }
    const std::vector<QPointF> small = CentresOfRadius(c.plot(), 1);
    // The view is 180 plot units to either side. In the row a = 1e300 the focus lies at 1e301, so
    // no marker is drawn although the readout still names it.
    if (std::abs(focus) < 180) {
        QCOMPARE(int(small.size()), 2);
        QVERIFY(Near(small[0], QPointF(focus, 0)));
        QVERIFY(Near(small[1], QPointF(-focus, 0)));
    } else {
        QVERIFY(small.empty());
    }
}

void ParabolaHyperbolaTest::hyperbolaSampling_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("0.25") << 0.25;
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("2") << 2.0;
    QTest::newRow("4") << 4.0;
}

void ParabolaHyperbolaTest::hyperbolaSampling()
{
    QFETCH(double, zoom);
    ConicFixture c;
    Driver& user = c.user();
    ChooseHyperbola(user);
    QVERIFY(user.ZoomTo(zoom));
    // With a = 2 the vertices are at -20 and 20, which gives the bounds of 19 below. They allow
    // one unit of slack and do not scale with the zoom.
    c.TypeAndReplot({QStringLiteral("2"), QStringLiteral("1")});
    // The branches: samples every zoom units, each line zoom units wide.
    const auto curve = c.plot().LinesOf(plot::kCyan);
    QVERIFY(!curve.empty());
    for (const auto& line : curve) {
        QVERIFY(IsMultipleOf(line.requested.x1(), zoom));
        QCOMPARE(line.requested.x2() - line.requested.x1(), zoom);
        QVERIFY(line.requested.x1() <= -19 || line.requested.x1() > 19);
        // The range of samples grows with the zoom: 45 to either side at 0.25 and 720 at 4.
        QVERIFY(std::abs(line.requested.x1()) <= 180 * zoom);
    }
    // The asymptotes keep steps of 1 at every zoom.
    const auto red = c.plot().LinesOf(plot::kRed);
    QVERIFY(!red.empty());
    for (const auto& line : red) {
        // Unlike the branches, an asymptote sample moves on by one plot unit whatever the zoom, so
        // at zoom 4 four red lines cover the width of one cyan line.
        QVERIFY(IsMultipleOf(line.requested.x1(), 1));
        QCOMPARE(line.requested.x2() - line.requested.x1(), 1.0);
    }
}

void ParabolaHyperbolaTest::extremeTypedValues_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    // Four hundred nines are plain digits but exceed the double range, so overflow is also tried
    // without an exponent.
    const QString digits400 = QString(400, QLatin1Char('9'));
    const QString texts[] = {QStringLiteral("1e300"), QStringLiteral("-1e300"), QStringLiteral("1.7976931348623157e308"),
                             QStringLiteral("4.9e-324"), QStringLiteral("-0"), QStringLiteral("nan"),
                             QStringLiteral("abc"), digits400};
    for (const char* topic : {"Parabola", "Hyperbola"}) {
        // One slot is made extreme at a time. Eight texts over three parabola and two hyperbola
        // slots give 40 rows, named by the first 24 characters so that the long digits stay out of
        // the log.
        const int slotCount = QLatin1String(topic) == QLatin1String("Parabola") ? 3 : 2;
        for (int slot = 0; slot < slotCount; ++slot)
            for (const QString& text : texts)
                QTest::addRow("%s slot %d %s", topic, slot, qPrintable(text.left(24))) << topic << slot << text;
    }
}

void ParabolaHyperbolaTest::extremeTypedValues()
{
    QFETCH(QString, topic);
    QFETCH(int, slot);
    QFETCH(QString, text);
    ConicFixture c;
    Driver& user = c.user();
    FunctionWindow& w = c.w();
    RunPlotTopic(w, topic);
    user.Type(slot, text);
    // Drops the drawing made from the defaults, so SaneDrawing judges only what the typed value
    // produces.
    c.plot().Reset();
    user.Replot();
    // The second replot starts from whatever state the first one left behind.
    user.Replot();
    QVERIFY(SaneDrawing(c.plot()));
    // The figures are not fixed here; even for nan or an overflow some result and some readout
    // must be shown.
    QVERIFY(!user.Result().isEmpty());
    QVERIFY(!c.TitleLines().isEmpty());
    // Still working: the other conic and back give the defaults again.
    RunPlotTopic(w, topic == QLatin1String("Parabola") ? QStringLiteral("Hyperbola") : QStringLiteral("Parabola"));
    // Without this the last check could be met by cyan lines of the other conic.
    c.plot().Reset();
    RunPlotTopic(w, topic);
    // Running a topic again writes its default coefficients, so the extreme text must have left no
    // trace in the result.
    QCOMPARE(user.Result(), topic == QLatin1String("Parabola")
                                                 ? WithSquares(QStringLiteral("y = 0.1x^"))
                                                 : WithSquares(QStringLiteral("x^/25 - y^/25 = 1")));
    QVERIFY(!c.plot().LinesOf(plot::kCyan).empty());
}

QTEST_MAIN(ParabolaHyperbolaTest)
#include "test_parabola_hyperbola.moc"
