/*
 * Checks the circle and ellipse topics from the user's side: a topic is chosen through Driver,
 * values are typed into its slots, and a replot is compared with what the plot and the readout
 * strip recorded. Each test builds its own ConicFixture, so nothing carries over between tests or
 * data rows; the helpers below only choose a topic or pick the sweep's abscissae out of the
 * recording. Expected positions are in plot points, ten to the unit with y growing downwards, so a
 * centre of (-2, 3) is expected at (-20, -30).
 */
#include "Driver.h"
#include "ConicTesting.h"
#include "app/Topics.h"
#include "ui/Fonts.h"

#include <QtTest>

#include <cmath>
#include <set>

namespace {

void ChooseCircle(Driver& user)
{
    QVERIFY(user.Choose(QStringLiteral("Circle")));
}
void ChooseEllipse(Driver& user)
{
    QVERIFY(user.Choose(QStringLiteral("Ellipse")));
}

// The abscissae of the ellipse sweep: each sample draws its upper and its
// mirrored stroke, both starting at the sample's i.
std::vector<double> SweepAbscissae(const DrawRecorder& r)
{
    std::vector<double> xs;
    // Cyan lines come in pairs, the upper stroke at an even index and its mirror right after it,
    // so the result has one entry for two lines.
    const auto lines = r.LinesOf(plot::kCyan);
    // Written as k + 1 < size() because size() - 1 would wrap round to a huge number when nothing
    // was drawn.
    for (std::size_t k = 0; k + 1 < lines.size(); k += 2)
        xs.push_back(lines[k].requested.x1());
    return xs;
}

} // namespace

// QtTest runs a slot named with _data first and then calls its partner once for each row. A new
// table-driven test therefore needs both slots, and the names must match.
class CircleEllipseTest : public QObject {
    Q_OBJECT
private slots:
    void conicSubmenuTitle();
    void circleSetUp();
    void circleCases_data();
    void circleCases();
    void circleValuesLastWhileOnShowOnly();
    void ellipseDefaults();
    void ellipseCases_data();
    void ellipseCases();
    void ellipseSweep_data();
    void ellipseSweep();
    void ellipseHugeSemiAxisDrawsTheSameView();
    void slotsResetWhateverClearBeforePlot();
    void extremeTypedValues_data();
    void extremeTypedValues();
};

// Visiting the submenu title must count as neither a plot nor a change of topic: a value typed for
// the circle has to be there on return. Compare circleValuesLastWhileOnShowOnly, where a visit to
// the ellipse does discard it.
void CircleEllipseTest::conicSubmenuTitle()
{
    ConicFixture c;
    Driver& user = c.user();
    FunctionWindow& w = c.w();
    ChooseCircle(user);
    // Typed but not replotted: the box text itself has to survive the visit, not merely a value
    // that was already plotted.
    user.Type(0, QStringLiteral("8"));
    QVERIFY(user.Choose(QStringLiteral("Conic")));
    QCOMPARE(w.currentTopic, QStringLiteral("Conic"));
    QCOMPARE(w.currentGroup, QStringLiteral("Conic"));
    QVERIFY(PrintedText(user.TheoryText()).startsWith(QStringLiteral("     Conics, or conic sections")));
    // No procedure for the submenu title: Replot draws nothing.
    c.plot().Reset();
    user.Replot();
    QVERIFY(c.plot().lines.empty());
    QVERIFY(c.plot().circles.empty());
    // Not even a clear is allowed, so a picture already on show stays as it was.
    QCOMPARE(c.plot().clears, 0);
    // The circle's flag survived, so its typed value does too.
    ChooseCircle(user);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("8"));
}

// Pins down the circle's first appearance before anything is typed: texts, slots, drawing, pixel
// colour and readout.
void CircleEllipseTest::circleSetUp()
{
    ConicFixture c;
    Driver& user = c.user();
    ChooseCircle(user);
    QCOMPARE(user.Title(), QStringLiteral("Conic - Circle"));
    // WithSquares lets the expected texts be written with ^ for the raised 2. The result a few
    // lines below is spelled out with the real character, so one check does not go through the
    // helper.
    QCOMPARE(user.GeneralForm(), WithSquares(QStringLiteral("(x - x1)^ + (y - y1)^ = R^")));
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), QStringLiteral("X:  1 unit/division\rY:  1 unit/division"));
    QCOMPARE(user.Result(), QStringLiteral("(x - 1)\u00B2 + y\u00B2 = 25"));
    const QStringList names{QStringLiteral("R ="), QStringLiteral("x1 ="), QStringLiteral("y1 =")};
    const QStringList texts{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(PrintedText(user.SlotName(i)), names[i]);
        QCOMPARE(user.Box(i)->text(), texts[i]);
        QVERIFY(!user.Bar(i)->isHidden());
    }
    // The circle takes slots 0 to 2; the first unused one must be hidden.
    QVERIFY(user.Bar(3)->isHidden());
    QVERIFY(PrintedText(user.TheoryText()).startsWith(QStringLiteral("     The equation of a circle")));

    // The outline, then the centre marker, all cyan.
    const auto& circles = c.plot().circles;
    // R = 5 gives the outline's radius of 50 plot points; the radii 1 and 2 belong to the marker
    // and do not depend on R.
    QCOMPARE(int(circles.size()), 3);
    const double radii[] = {50, 1, 2};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(circles[k].centre, QPointF(10, 0));
        QCOMPARE(circles[k].radius, radii[k]);
        QCOMPARE(circles[k].colour, plot::kCyan);
        QVERIFY(!circles[k].filled);
    }
    // The outline is recorded as a circle, not as strokes like the ellipse's, so a cyan line here
    // would mean the wrong kind of drawing.
    QVERIFY(c.plot().LinesOf(plot::kCyan).empty());
    // The rightmost point of the outline, 10 + 50 = 60 on the centre line, looked up as a colour
    // in the plot area rather than in the recording.
    QCOMPARE(user.PlotArea()->ColourAt(QPointF(60, 0)), plot::kCyan);

    // The readout: red, 9.75 points, at the top-left of the strip.
    QCOMPARE(c.TitleLines(), QStringList{QStringLiteral("Center = (1.0, 0.0)")});
    QCOMPARE(c.title.texts[0].at, QPointF(0, 0));
    QCOMPARE(c.title.texts[0].colour, plot::kRed);
    QCOMPARE(user.TitleStrip()->TextFont().pixelSize(), ui::PointsToPixels(9.75));
    QCOMPARE(PrintedText(user.TitleStrip()), QStringLiteral("Center = (1.0, 0.0)"));
}

// One row for each form the equation can take and each special radius. Columns are filled by
// position, so the values of a row must follow the order and types declared here; a plain string
// literal is stored as a QString.
void CircleEllipseTest::circleCases_data()
{
    QTest::addColumn<QStringList>("typed"); // R, x1, y1
    QTest::addColumn<QString>("result");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("radius"); // of the outline; 0: none in view
    QTest::addColumn<QString>("readout");

    QTest::newRow("defaults") << QStringList{"5", "1", "0"} << "(x - 1)^ + y^ = 25" << QPointF(10, 0) << 50.0
                              << "Center = (1.0, 0.0)";
    // Signs are folded into the equation: x1 = -2 gives "+ 2" and y1 = 3 gives "- 3". The plot
    // flips y, so the centre is (-20, -30).
    QTest::newRow("x1 -2, y1 3, R 1") << QStringList{"1", "-2", "3"} << "(x + 2)^ + (y - 3)^ = 1"
                                      << QPointF(-20, -30) << 10.0 << "Center = (-2.0, 3.0)";
    // A zero offset drops the brackets as well, leaving x^ instead of (x - 0)^. The next two rows
    // do this for one coordinate at a time.
    QTest::newRow("centre at the origin") << QStringList{"5", "0", "0"} << "x^ + y^ = 25" << QPointF(0, 0) << 50.0
                                          << "Center = (0.0, 0.0)";
    QTest::newRow("x1 0, y1 -2") << QStringList{"2", "0", "-2"} << "x^ + (y + 2)^ = 4" << QPointF(0, 20) << 20.0
                                 << "Center = (0.0, -2.0)";
    QTest::newRow("y1 0, x1 -1.5") << QStringList{"2", "-1.5", "0"} << "(x + 1.5)^ + y^ = 4" << QPointF(-15, 0)
                                   << 20.0 << "Center = (-1.5, 0.0)";
    // text(3.3^2): the square of the typed value in the general number text.
    QTest::newRow("typed R 3.3") << QStringList{"3.3", "1", "0"} << "(x - 1)^ + y^ = 10.89" << QPointF(10, 0)
                                 << 33.0 << "Center = (1.0, 0.0)";
    // The readout rounds half away from zero.
    QTest::newRow("readout rounding") << QStringList{"1", "2.25", "-0.04"} << "(x - 2.25)^ + (y + 0.04)^ = 1"
                                      << QPointF(22.5, 0.4) << 10.0 << "Center = (2.3, 0.0)";
    // R^2 is the same for -R: the outline follows the equation.
    QTest::newRow("negative R") << QStringList{"-5", "1", "0"} << "(x - 1)^ + y^ = 25" << QPointF(10, 0) << 50.0
                                << "Center = (1.0, 0.0)";
    // No outline of radius 0 is expected, but the marker, equation and readout remain.
    QTest::newRow("R 0: the centre only") << QStringList{"0", "1", "0"} << "(x - 1)^ + y^ = 0" << QPointF(10, 0)
                                          << 0.0 << "Center = (1.0, 0.0)";
    // Text that is not a number gives the same outcome as the row above, with no error and no
    // leftover of the default 5.
    QTest::newRow("R abc reads as 0") << QStringList{"abc", "1", "0"} << "(x - 1)^ + y^ = 0" << QPointF(10, 0)
                                      << 0.0 << "Center = (1.0, 0.0)";
    // A square beyond the double range is shown as the number text writes
    // it; the ring itself lies far beyond the view.
    QTest::newRow("R 3.14159265358979") << QStringList{"3.14159265358979", "0", "0"}
                                        << "x^ + y^ = 9.86960440108934" << QPointF(0, 0) << 31.4159265358979
                                        << "Center = (0.0, 0.0)";
    // 1e300 squared overflows a double, hence Infinity in the equation. The 0 radius means that no
    // ring is drawn; the centre is still marked.
    QTest::newRow("R 1e300") << QStringList{"1e300", "1", "0"} << "(x - 1)^ + y^ = Infinity" << QPointF(10, 0)
                             << 0.0 << "Center = (1.0, 0.0)";
    // The square, 1E+20, fits a double here, but the ring of radius 1e11 plot points passes
    // nowhere near the view, so again only the marker is expected.
    QTest::newRow("R 1e10") << QStringList{"1e10", "0", "0"} << "x^ + y^ = 1E+20" << QPointF(0, 0)
                            << 0.0 << "Center = (0.0, 0.0)";

}

void CircleEllipseTest::circleCases()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, result);
    QFETCH(QPointF, centre);
    QFETCH(double, radius);
    QFETCH(QString, readout);
    ConicFixture c;
    Driver& user = c.user();
    ChooseCircle(user);
    // Choosing the topic has already drawn the default circle. The counts below are those of a
    // single drawing, so the recording must hold the replot alone.
    c.TypeAndReplot(typed);
    QCOMPARE(user.Result(), WithSquares(result));
    std::vector<double> radii;
    for (const auto& circle : c.plot().circles) {
        QVERIFY(Near(circle.centre, centre));
        QCOMPARE(circle.colour, plot::kCyan);
        radii.push_back(circle.radius);
    }
    // The marker's radii always close the list; the outline leads only if the row expects one. R =
    // 3.3 gives {33, 1, 2}, R = 0 gives {1, 2}.
    const std::vector<double> expected = radius > 0 ? std::vector<double>{radius, 1, 2} : std::vector<double>{1, 2};
    // Must come before the loop, which indexes both lists with the same k; a failed comparison
    // leaves the test here.
    QCOMPARE(radii.size(), expected.size());
    // The tolerance is relative, since a radius such as 33 is the product of a typed decimal and
    // may differ from the literal in its last bits.
    for (std::size_t k = 0; k < radii.size(); ++k)
        QVERIFY(Near(radii[k], expected[k], 1e-12 * expected[k]));
    // One decimal place is shown: 2.25 reads 2.3, and -0.04 reads 0.0 with no minus sign left
    // over.
    QCOMPARE(c.TitleLines(), QStringList{readout});
}

// Typed values belong to the topic while it is on show. Choosing it again keeps them, but going to
// another conic and back restores the defaults.
void CircleEllipseTest::circleValuesLastWhileOnShowOnly()
{
    ConicFixture c;
    Driver& user = c.user();
    ChooseCircle(user);
    c.TypeAndReplot({QStringLiteral("8")});
    QCOMPARE(user.Box(0)->text(), QStringLiteral("8"));
    QCOMPARE(user.Result(), WithSquares(QStringLiteral("(x - 1)^ + y^ = 64")));
    // R = 8 in the box reaches the drawing too: 8 * 10 = 80 for the outline, which is recorded
    // before the marker.
    QCOMPARE(c.plot().circles.front().radius, 80.0);
    ChooseCircle(user); // picked again while on show: kept
    QCOMPARE(user.Box(0)->text(), QStringLiteral("8"));
    ChooseEllipse(user);
    ChooseCircle(user);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
    QCOMPARE(user.Result(), WithSquares(QStringLiteral("(x - 1)^ + y^ = 25")));
}

// The untouched ellipse, a = 7 and b = 5 about the origin, examined stroke by stroke; later tests
// check other values more coarsely.
void CircleEllipseTest::ellipseDefaults()
{
    ConicFixture c;
    Driver& user = c.user();
    ChooseEllipse(user);
    QCOMPARE(user.Title(), QStringLiteral("Conic - Ellipse"));
    QCOMPARE(user.GeneralForm(), WithSquares(QStringLiteral("(x - x1)^/a^ + (y - y1)^/b^ = 1")));
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), QStringLiteral("X:  1 unit/division\rY:  1 unit/division"));
    QCOMPARE(user.Result(), WithSquares(QStringLiteral("x^/49 + y^/25 = 1")));
    const QStringList names{QStringLiteral("a ="), QStringLiteral("b ="), QStringLiteral("x1 ="),
                            QStringLiteral("y1 =")};
    const QStringList texts{QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(PrintedText(user.SlotName(i)), names[i]);
        QCOMPARE(user.Box(i)->text(), texts[i]);
        QVERIFY(!user.Bar(i)->isHidden());
    }
    QVERIFY(user.Bar(4)->isHidden());

    // The sweep visits -70.7, -69.7, ..., 70.3.
    const std::vector<double> xs = SweepAbscissae(c.plot());
    // The sweep starts at -10.1 * 7 = -70.7 and goes up by 1 while it stays within 70.7, which
    // gives 142 samples, the last at 70.3. Sample 70 starts at -0.7 and its stroke crosses the
    // centre; its upper line is number 140 in the recording.
    QCOMPARE(int(xs.size()), 142);
    for (int k = 0; k < 142; ++k)
        QVERIFY2(Near(xs[k], -70.7 + k), qPrintable(QString::number(k)));
    // It closes on the centre line at both ends, upper and mirrored halves
    // meeting there.
    const auto lines = c.plot().LinesOf(plot::kCyan);
    // The first abscissa, -70.7, lies outside the vertex at -70, where the curve has no height, so
    // the stroke has to start on the centre line.
    QCOMPARE(lines.front().requested.y1(), 0.0);
    QCOMPARE(lines.back().requested.y2(), 0.0);
    // Mirroring is checked against the axis y = 0, which works as a plain change of sign only
    // because y1 is 0 here.
    for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
        QCOMPARE(lines[k + 1].requested.y1(), -lines[k].requested.y1());
        QCOMPARE(lines[k + 1].requested.y2(), -lines[k].requested.y2());
        QCOMPARE(lines[k].requested.x2(), lines[k].requested.x1() + 1);
    }
    // At the centre the outline passes b = 5 units above and below.
    QVERIFY(Near(std::abs(lines[140].requested.y2()), 50.0, 0.05));

    // The foci: both radius-1 circles, then both radius-2 circles.
    const double f = 10 * std::sqrt(24.0);
    const auto& circles = c.plot().circles;
    QCOMPARE(int(circles.size()), 4);
    // Left focus before right, for both radii. The order counts, as the loop compares by index.
    const QPointF expected[] = {{-f, 0}, {f, 0}, {-f, 0}, {f, 0}};
    const double radii[] = {1, 1, 2, 2};
    for (int k = 0; k < 4; ++k) {
        QVERIFY(Near(circles[k].centre, expected[k]));
        QCOMPARE(circles[k].radius, radii[k]);
        QCOMPARE(circles[k].colour, plot::kCyan);
    }

    // sqrt(24) / 7 is 0.6998, shown as 0.70. The list stands in brackets because the macro would
    // otherwise split its argument at the comma inside the braces.
    QCOMPARE(c.TitleLines(),
             (QStringList{QStringLiteral("Eccentricity = 0.70"), QStringLiteral("Foci = (-4.9, 0.0), (4.9, 0.0)")}));
    QCOMPARE(c.title.texts[0].at, QPointF(0, 0));
    // The second line of the readout sits 16 below the first.
    QCOMPARE(c.title.texts[1].at, QPointF(0, 16));
    QCOMPARE(c.title.texts[1].colour, plot::kRed);
    QCOMPARE(user.TitleStrip()->TextFont().pixelSize(), ui::PointsToPixels(9.75));
}

// Rows cover which axis is the longer, shifted centres, negative and zero semi-axes. The foci
// appear twice, as plot points and as text, and the two must agree once y is flipped.
void CircleEllipseTest::ellipseCases_data()
{
    QTest::addColumn<QStringList>("typed"); // a, b, x1, y1
    QTest::addColumn<QString>("result");
    QTest::addColumn<QPointF>("focus1"); // plot points
    QTest::addColumn<QPointF>("focus2");
    QTest::addColumn<QString>("eccentricity");
    QTest::addColumn<QString>("foci");

    const double f = 10 * std::sqrt(24.0);
    QTest::newRow("defaults") << QStringList{"7", "5", "0", "0"} << "x^/49 + y^/25 = 1" << QPointF(-f, 0)
                              << QPointF(f, 0) << "Eccentricity = 0.70" << "Foci = (-4.9, 0.0), (4.9, 0.0)";
    // With b the longer, the foci move to the vertical: sqrt(25 - 9) = 4, and 4 / 5 = 0.80. The
    // one above the centre comes first, (0, 4) in the text and (0, -40) on the plot.
    QTest::newRow("a 3, b 5: foci on the vertical") << QStringList{"3", "5", "0", "0"} << "x^/9 + y^/25 = 1"
                                                    << QPointF(0, -40) << QPointF(0, 40) << "Eccentricity = 0.80"
                                                    << "Foci = (0.0, 4.0), (0.0, -4.0)";
    // The foci coincide, yet both are still drawn and listed; a circle is not treated as a special
    // case.
    QTest::newRow("a = b: both foci at the centre")
        << QStringList{"4", "4", "1", "2"} << "(x - 1)^/16 + (y - 2)^/16 = 1" << QPointF(10, -20)
        << QPointF(10, -20) << "Eccentricity = 0.00" << "Foci = (1.0, 2.0), (1.0, 2.0)";
    QTest::newRow("x1 0, y1 -2") << QStringList{"7", "5", "0", "-2"} << "x^/49 + (y + 2)^/25 = 1"
                                 << QPointF(-f, 20) << QPointF(f, 20) << "Eccentricity = 0.70"
                                 << "Foci = (-4.9, -2.0), (4.9, -2.0)";
    // The shift applies to both foci: -3 - 4.9 = -7.9 and -3 + 4.9 = 1.9.
    QTest::newRow("x1 -3, y1 0") << QStringList{"7", "5", "-3", "0"} << "(x + 3)^/49 + y^/25 = 1"
                                 << QPointF(-30 - f, 0) << QPointF(-30 + f, 0) << "Eccentricity = 0.70"
                                 << "Foci = (-7.9, 0.0), (1.9, 0.0)";
    QTest::newRow("x1 2, y1 1") << QStringList{"5", "3", "2", "1"} << "(x - 2)^/25 + (y - 1)^/9 = 1"
                                << QPointF(-20, -10) << QPointF(60, -10) << "Eccentricity = 0.80"
                                << "Foci = (-2.0, 1.0), (6.0, 1.0)";
    // The curve depends on |a| and |b| only; so do its foci.
    QTest::newRow("a -7") << QStringList{"-7", "5", "0", "0"} << "x^/49 + y^/25 = 1" << QPointF(-f, 0)
                          << QPointF(f, 0) << "Eccentricity = 0.70" << "Foci = (-4.9, 0.0), (4.9, 0.0)";
    QTest::newRow("b -5, a -3") << QStringList{"-3", "-5", "0", "0"} << "x^/9 + y^/25 = 1" << QPointF(0, -40)
                                << QPointF(0, 40) << "Eccentricity = 0.80" << "Foci = (0.0, 4.0), (0.0, -4.0)";
    // No divisor: the label alone.
    QTest::newRow("a = b = 0") << QStringList{"0", "0", "1", "0"} << "(x - 1)^/0 + y^/0 = 1" << QPointF(10, 0)
                               << QPointF(10, 0) << "Eccentricity =" << "Foci = (1.0, 0.0), (1.0, 0.0)";
    // One zero semi-axis still leaves a divisor, the longer one: 5 / 5 = 1.00, with the foci at
    // the ends of the vertical segment.
    QTest::newRow("a 0, b 5") << QStringList{"0", "5", "0", "0"} << "x^/0 + y^/25 = 1" << QPointF(0, -50)
                              << QPointF(0, 50) << "Eccentricity = 1.00" << "Foci = (0.0, 5.0), (0.0, -5.0)";
}

// Checks the equation, foci and readout of each row; the outline itself is left to ellipseSweep.
void CircleEllipseTest::ellipseCases()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, result);
    QFETCH(QPointF, focus1);
    QFETCH(QPointF, focus2);
    QFETCH(QString, eccentricity);
    QFETCH(QString, foci);
    ConicFixture c;
    Driver& user = c.user();
    ChooseEllipse(user);
    c.TypeAndReplot(typed);
    QCOMPARE(user.Result(), WithSquares(result));
    const auto& circles = c.plot().circles;
    // Four marker circles even where the foci coincide. This also guards the indexing below.
    QCOMPARE(int(circles.size()), 4);
    QVERIFY(Near(circles[0].centre, focus1));
    QVERIFY(Near(circles[1].centre, focus2));
    QVERIFY(Near(circles[2].centre, focus1));
    QVERIFY(Near(circles[3].centre, focus2));
    QCOMPARE(c.TitleLines(), (QStringList{eccentricity, foci}));
}

// With c = 10 * x1, the sweep runs from c - 10.1 * |a| to at most c + 10.1 * |a| in steps of 1.
// The sample count is therefore the whole part of 20.2 * |a|, plus 1.
void CircleEllipseTest::ellipseSweep_data()
{
    QTest::addColumn<QStringList>("typed"); // a, b, x1, y1
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("first");
    QTest::addColumn<int>("samples");

    // 10 - 101 = -91 is the start and 10 + 101 = 111 the last sample, 203 in all.
    QTest::newRow("a 10, x1 1") << QStringList{"10", "5", "1", "0"} << 1.0 << -91.0 << 203;
    // Same start and count as the defaults without zoom: the step does not follow the zoom.
    QTest::newRow("defaults at zoom 4") << QStringList{"7", "5", "0", "0"} << 4.0 << -70.7 << 142;
    // The whole sweep from -303 to 303 is expected at this zoom, whereas the huge semi-axis test,
    // which sets none, allows at most 380 samples.
    QTest::newRow("a 30 at zoom 4") << QStringList{"30", "5", "0", "0"} << 4.0 << -303.0 << 607;
    // -15 - 25.25 = -40.25. The span is 50.5, so the last of the 51 samples is at 9.75, short of
    // the right end at 10.25.
    QTest::newRow("fractional start, shifted") << QStringList{"2.5", "5", "-1.5", "1"} << 1.0 << -40.25 << 51;
    // A single step: a horizontal stroke of one plot unit at the centre.
    QTest::newRow("a 0") << QStringList{"0", "5", "2", "-3"} << 1.0 << 20.0 << 1;
}

void CircleEllipseTest::ellipseSweep()
{
    QFETCH(QStringList, typed);
    QFETCH(double, zoom);
    QFETCH(double, first);
    QFETCH(int, samples);
    ConicFixture c;
    Driver& user = c.user();
    ChooseEllipse(user);
    // Set before the replot, so that the drawing under test is made at this zoom.
    QVERIFY(user.ZoomTo(zoom));
    c.TypeAndReplot(typed);
    const std::vector<double> xs = SweepAbscissae(c.plot());
    QCOMPARE(int(xs.size()), samples);
    // Steps of one plot unit whatever the zoom.
    for (int k = 0; k < samples; ++k)
        QVERIFY2(Near(xs[k], first + k), qPrintable(QString::number(xs[k])));
    // The rows have no column for y1; it is read back from its box. y1 = -3 puts the centre line
    // at 30 on the plot.
    const double y1 = user.Box(3)->text().toDouble();
    const auto lines = c.plot().LinesOf(plot::kCyan);
    // Both ends of the outline lie on the centre line.
    QCOMPARE(lines.front().requested.y1(), -10 * y1);
    QCOMPARE(lines.back().requested.y2(), -10 * y1);
    // The a = 0 row, centred on (2, -3): the one stroke starts at (20, 30) and is a plot unit
    // long.
    if (samples == 1)
        QCOMPARE(lines.front().requested, QLineF(20, 30, 21, 30));
}

// A sweep over the full width grows with the semi-axis, so for a huge one only the part near the
// view may be drawn. That part must match what the full sweep would have put there.
void CircleEllipseTest::ellipseHugeSemiAxisDrawsTheSameView()
{
    // With a = 10, x1 = 1 the step just before the right vertex is i = 109;
    // its stroke ends on the centre line, the one before does not.
    ConicFixture c;
    Driver& user = c.user();
    ChooseEllipse(user);
    c.TypeAndReplot({QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0")});
    for (const auto& line : c.plot().LinesOf(plot::kCyan)) {
        // Comparing doubles with == works since this sweep starts at -91 and its samples are whole
        // numbers. The right vertex is at 10 + 100 = 110, where the stroke from 109 ends.
        if (line.requested.x1() == 109)
            QCOMPARE(line.requested.y2(), 0.0);
        if (line.requested.x1() == 108)
            QVERIFY(line.requested.y2() != 0.0);
    }

    // A semi-axis of a thousand units: over the visible width the outline is
    // two nearly flat strokes at +-b, joined sample to sample, at exactly the
    // abscissae of the whole sweep (which starts at -10.1 * 1000.05).
    c.TypeAndReplot({QStringLiteral("1000.05"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0")});
    auto lines = c.plot().LinesOf(plot::kCyan);
    QVERIFY(lines.size() >= 2 * 361);
    // The whole sweep would take over twenty thousand samples; this bound fails if the part out of
    // view is not skipped.
    QVERIFY(lines.size() <= 2 * 380);
    const double start = -10.1 * 1000.05;
    // Together with the next line: the strokes must reach past both sides of the view, leaving no
    // gap at the edges.
    QVERIFY(lines.front().requested.x1() <= -181);
    QVERIFY(lines.back().requested.x2() >= 181);
    for (std::size_t k = 0; k < lines.size(); k += 2) {
        const double i = lines[k].requested.x1();
        // Skipping must go in whole steps from the true start, -10100.505, or the samples would
        // fall between those of the full sweep and give a slightly different curve.
        QVERIFY(Near(i - start, std::round(i - start), 1e-6));
        const double x = 0.1 * i;
        // The ellipse's own equation, with x back in units. The minus sign is the upper half,
        // since plot y grows downwards.
        QVERIFY(Near(lines[k].requested.y1(), -50 * std::sqrt(1 - x * x / (1000.05 * 1000.05)), 1e-9));
        // The next upper stroke must begin where this one ends; the last pair has no successor.
        if (k + 2 < lines.size())
            QCOMPARE(lines[k + 2].requested.x1(), lines[k].requested.x2());
    }

    // 1e300: the same two strokes at +-b across the whole view.
    c.TypeAndReplot({QStringLiteral("1e300"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0")});
    lines = c.plot().LinesOf(plot::kCyan);
    // Stepping from the start could never get here: near 1e301 adding 1 leaves a double unchanged.
    // The bounds on the count are the same as for the semi-axis of a thousand.
    QVERIFY(lines.size() >= 2 * 361 && lines.size() <= 2 * 380);
    std::set<double> heights;
    for (const auto& line : lines) {
        heights.insert(line.requested.y1());
        // -10.1e300 is a whole number as a double, and so is every sample.
        QCOMPARE(line.requested.x1(), std::round(line.requested.x1()));
    }
    // Exactly two heights: x / a is so small that the square root is 1 to the last bit, which
    // leaves +-50 throughout.
    QCOMPARE(heights, (std::set<double>{-50.0, 50.0}));
    QVERIFY(lines.front().requested.x1() <= -181);
    QVERIFY(lines.back().requested.x2() >= 181);
    // The square of a overflows in the equation, but the eccentricity and foci below must stay
    // finite, so they cannot be taken from that overflowed square.
    QCOMPARE(user.Result(), WithSquares(QStringLiteral("x^/Infinity + y^/25 = 1")));
    QCOMPARE(c.TitleLines(), (QStringList{QStringLiteral("Eccentricity = 1.00"),
                                          QStringLiteral("Foci = (-1E+300, 0.0), (1E+300, 0.0)")}));
}

// Turning the option off keeps earlier drawings, but it must not keep an earlier topic's slots:
// the ellipse's fourth one has to vanish for the circle.
void CircleEllipseTest::slotsResetWhateverClearBeforePlot()
{
    ConicFixture c;
    Driver& user = c.user();
    QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton);
    // Confirms that the click turned the option off; otherwise the rest would run under the
    // default setting and prove nothing about it.
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), 0);
    ChooseEllipse(user);
    QVERIFY(!user.Bar(3)->isHidden());
    ChooseCircle(user);
    QVERIFY(user.Bar(3)->isHidden());
    // A hidden slot is emptied as well, both text and name, so no stale y1 is left behind it.
    QCOMPARE(user.Box(3)->text(), QString());
    QCOMPARE(PrintedText(user.SlotName(3)), QString());
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
}

// Puts every text into every slot of both topics, one slot at a time with the others at their
// defaults: 8 texts over 3 + 4 slots make 56 rows.
void CircleEllipseTest::extremeTypedValues_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    // Four hundred nines lie beyond the largest double, about 1.8e308, and also make a very long
    // text for the box.
    const QString digits400 = QString(400, QLatin1Char('9'));
    // The ends of the double range, large and tiny, a negative zero, a text that may be read as
    // not-a-number, and one that is no number at all.
    const QString texts[] = {QStringLiteral("1e300"), QStringLiteral("-1e300"), QStringLiteral("1.7976931348623157e308"),
                             QStringLiteral("4.9e-324"), QStringLiteral("-0"), QStringLiteral("nan"),
                             QStringLiteral("abc"), digits400};
    for (const char* topic : {"Circle", "Ellipse"}) {
        // R, x1, y1 for the circle; a, b, x1, y1 for the ellipse.
        const int slotCount = QLatin1String(topic) == QLatin1String("Circle") ? 3 : 4;
        // The row's name takes only the first 24 characters to stay readable, while the column
        // receives the full text.
        for (int slot = 0; slot < slotCount; ++slot)
            for (const QString& text : texts)
                QTest::addRow("%s slot %d %s", topic, slot, qPrintable(text.left(24))) << topic << slot << text;
    }
}

// No exact picture is expected here, only a sane drawing and some text in the equation and the
// readout. After that the topic must still recover its defaults.
void CircleEllipseTest::extremeTypedValues()
{
    QFETCH(QString, topic);
    QFETCH(int, slot);
    QFETCH(QString, text);
    ConicFixture c;
    Driver& user = c.user();
    FunctionWindow& w = c.w();
    RunPlotTopic(w, topic);
    user.Type(slot, text);
    // Plotting it twice over (the second over the first) must also hold.
    c.plot().Reset();
    user.Replot();
    user.Replot();
    QVERIFY(SaneDrawing(c.plot()));
    QVERIFY(!user.Result().isEmpty());
    QVERIFY(!c.TitleLines().isEmpty());
    // Still working: the other conic and back give the defaults again.
    RunPlotTopic(w, topic == QLatin1String("Circle") ? QStringLiteral("Ellipse") : QStringLiteral("Circle"));
    // Forgets the drawings so far, so the circles found at the end can only come from the last
    // run. The detour through the other conic is needed because choosing a topic already on show
    // keeps its typed values.
    c.plot().Reset();
    RunPlotTopic(w, topic);
    QCOMPARE(user.Result(), topic == QLatin1String("Circle")
                                                 ? WithSquares(QStringLiteral("(x - 1)^ + y^ = 25"))
                                                 : WithSquares(QStringLiteral("x^/49 + y^/25 = 1")));
    QVERIFY(!c.plot().circles.empty());
}

// Supplies main() for this test class. The generated moc source is included below because the
// Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(CircleEllipseTest)
#include "test_circle_ellipse.moc"
