/*
 * Drives the program's four straight-line forms through Driver, as a user would: choose a form,
 * type coefficients, replot, then look at the texts shown and the lines recorded. The drawing
 * checks read the cyan lines from the recorder in plot coordinates, where one unit is 10 at zoom 1
 * and y grows downwards, so the point (1, 1) lies at (10, -10). Tables supply the coefficients and
 * the expected result texts, whose spacing is compared exactly. The last test feeds extreme and
 * unreadable input to each slot the forms use.
 */
#include "Driver.h"
#include "TestSupport.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"

#include <QtTest>

#include <cmath>

namespace {

// A QVERIFY that fails in here returns from this helper only: the failure is recorded, but the
// calling test runs on. The bare return in those macros is also why the helper has to be void.
void ChooseForm(Driver& user, const QString& topic)
{
    if (topic == QLatin1String("LinePS"))
        QVERIFY(user.Choose(QStringLiteral("LinePS")));
    else if (topic == QLatin1String("LineSYI"))
        QVERIFY(user.Choose(QStringLiteral("LineSYI")));
    else if (topic == QLatin1String("LineTP"))
        QVERIFY(user.Choose(QStringLiteral("LineTP")));
    else if (topic == QLatin1String("LineSegment"))
        QVERIFY(user.Choose(QStringLiteral("LineSegment")));
    else
        QFAIL("unknown topic");
}

// Picks lines by colour, so anything drawn in another colour does not disturb the counts below.
std::vector<DrawRecorder::DrawnLine> Curve(const Driver& user) { return user.plot.LinesOf(plot::kCyan); }

// Titles break their line with a carriage return, character 13; a line feed would not compare
// equal.
QString Lines(const char* second) { return QStringLiteral("Line:") + QChar(13) + QLatin1String(second); }

} // namespace

class LinesTest : public QObject {
    Q_OBJECT
private slots:
    void firstSelection_data();
    void firstSelection();
    void resultTexts_data();
    void resultTexts();
    void pointSlopeDefaultsThroughItsPoint();
    void horizontalLines_data();
    void horizontalLines();
    void verticalTwoPointLine_data();
    void verticalTwoPointLine();
    void twoPointSweepThroughBothPoints();
    void segmentScalesWithTheZoom_data();
    void segmentScalesWithTheZoom();
    void lineSubmenuTitle();
    void typedExtremesLeaveTheProgramResponsive_data();
    void typedExtremesLeaveTheProgramResponsive();
};

// Each list has five entries, one for each coefficient slot. A slot the form does not use has an
// empty name, an empty text and a hidden scroll bar.
void LinesTest::firstSelection_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("shown");
    QTest::addColumn<QString>("result");
    const QString twoPoint = QStringLiteral("y - y1 = (x - x1)(y2 - y1)/(x2 - x1)");
    QTest::newRow("point slope") << "LinePS" << Lines("Point-Slope Form") << "y - y1 = m(x - x1)"
                                 << QStringList{"m =", "x1 =", "y1 =", "", ""} << QStringList{"1", "1", "1", "", ""}
                                 << QList<bool>{true, true, true, false, false} << "y - 1 = 1(x - 1)";
    QTest::newRow("slope intercept") << "LineSYI" << Lines("Slope Y-Intercept Form") << "y = m.x + b"
                                     << QStringList{"m =", "b =", "", "", ""} << QStringList{"1", "1", "", "", ""}
                                     << QList<bool>{true, true, false, false, false} << "y = 1x + 1";
    // A negative number is written with spaces around its sign, so y2 - y1 with -1 and 1 reads "(
    // - 1 - 1)".
    QTest::newRow("two point") << "LineTP" << Lines("Two-Point Form") << twoPoint
                               << QStringList{"x1 =", "y1 =", "x2 =", "y2 =", ""}
                               << QStringList{"1", "1", "-1", "-1", ""} << QList<bool>{true, true, true, true, false}
                               << "y - 1 = (x - 1)( - 1 - 1)/( - 1 - 1)";
    // Same general form as the two-point line, but with defaults of its own. Subtracting -5 is
    // written as an addition, hence "y + 5" and "(x + 5)".
    QTest::newRow("segment") << "LineSegment" << Lines("Line Segment Form") << twoPoint
                             << QStringList{"x1 =", "y1 =", "x2 =", "y2 =", ""}
                             << QStringList{"-5", "-5", "5", "5", ""} << QList<bool>{true, true, true, true, false}
                             << "y + 5 = (x + 5)(5 + 5)/(5 + 5)";
}

void LinesTest::firstSelection()
{
    QFETCH(QString, topic);
    QFETCH(QString, title);
    QFETCH(QString, form);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, shown);
    QFETCH(QString, result);
    Driver user;
    FunctionWindow& w = user.w();
    // Coming from a five-slot function shows that every form empties the
    // slots it does not use, also with Clear Before Plot off.
    QVERIFY(user.Choose(QStringLiteral("Polynomial")));
    user.Toggle(Tick::ClearBeforePlot);
    // Confirms that the toggle really switched the option off; otherwise the slots would be tested
    // in the wrong state.
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), 0);
    ChooseForm(user, topic);
    QCOMPARE(w.currentTopic, topic);
    QCOMPARE(user.Title(), title);
    QCOMPARE(user.GeneralForm(), form);
    QCOMPARE(user.Label(ShownText::Scale)->Caption(),
             QStringLiteral("X:  1 unit/division") + QChar(13) + QStringLiteral("Y:  1 unit/division"));
    QCOMPARE(CoefficientNames(w), names);
    QCOMPARE(CoefficientTexts(w), texts);
    QCOMPARE(user.BarsShown(), shown);
    QCOMPARE(user.Result(), result);
    // Choosing a form must mark its coefficients as set up and leave replotSuppressed at zero.
    QCOMPARE(w.CoeffsInitialised(topic), 1);
    QCOMPARE(w.replotSuppressed, 0);
    QVERIFY(!Curve(user).empty());
    // Lines mark no points.
    QVERIFY(user.plot.circles.empty());
}

// The texts are built term by term and not worked out: zero terms are mostly left out, and the
// signs of the typed numbers decide between plus and minus. The spaces are part of what is
// compared.
void LinesTest::resultTexts_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("PS defaults") << "LinePS" << QStringList{"1", "1", "1"} << "y - 1 = 1(x - 1)";
    // With slope 0 the whole right side becomes 0, and x1 = 2 does not appear.
    QTest::newRow("PS m 0") << "LinePS" << QStringList{"0", "2", "-3"} << "y + 3 = 0";
    QTest::newRow("PS through the origin") << "LinePS" << QStringList{"-2", "0", "0"} << "y = -2x";
    QTest::newRow("PS negative x1") << "LinePS" << QStringList{"0.5", "-2", "4"} << "y - 4 = 0.5(x + 2)";
    QTest::newRow("PS all zero") << "LinePS" << QStringList{"0", "0", "0"} << "y = 0";
    QTest::newRow("SYI defaults") << "LineSYI" << QStringList{"1", "1"} << "y = 1x + 1";
    // The two spaces are intended: one follows the equals sign, the other belongs to the spaced
    // minus of -3.
    QTest::newRow("SYI m 0 b -3") << "LineSYI" << QStringList{"0", "-3"} << "y =  - 3";
    QTest::newRow("SYI m 0 b 2") << "LineSYI" << QStringList{"0", "2"} << "y = 2";
    // A slope keeps its minus sign tight, unlike a negative b.
    QTest::newRow("SYI b 0") << "LineSYI" << QStringList{"-1.5", "0"} << "y = -1.5x";
    QTest::newRow("SYI b negative") << "LineSYI" << QStringList{"2", "-0.5"} << "y = 2x - 0.5";
    QTest::newRow("SYI all zero") << "LineSYI" << QStringList{"0", "0"} << "y = 0";
    QTest::newRow("TP defaults") << "LineTP" << QStringList{"1", "1", "-1", "-1"}
                                 << "y - 1 = (x - 1)( - 1 - 1)/( - 1 - 1)";
    // The zero x2 is left out of x2 - x1, and the single term that remains gets no brackets: "/ -
    // 2". The numerator 3 - (-1) has two terms and becomes "(3 + 1)".
    QTest::newRow("TP (2,-1) (0,3)") << "LineTP" << QStringList{"2", "-1", "0", "3"} << "y + 1 = (x - 2)(3 + 1)/ - 2";
    QTest::newRow("TP y1 = y2 = 0") << "LineTP" << QStringList{"1", "0", "2", "0"} << "y = (x - 1)/(2 - 1)";
    // The zero x1 vanishes in both places: (x - 0) becomes "x", and -4 - 0 becomes " - 4". The
    // zero y2 leaves "( - 2)" of the difference.
    QTest::newRow("TP x1 0") << "LineTP" << QStringList{"0", "2", "-4", "0"} << "y - 2 = x( - 2)/ - 4";
    // The text keeps "(3 - 3)" as it stands, since nothing is divided to produce it.
    QTest::newRow("TP vertical") << "LineTP" << QStringList{"3", "1", "3", "-1"}
                                 << "y - 1 = (x - 3)( - 1 - 1)/(3 - 3)";
    QTest::newRow("TP all zero") << "LineTP" << QStringList{"0", "0", "0", "0"} << "y = 0";
    QTest::newRow("segment defaults") << "LineSegment" << QStringList{"-5", "-5", "5", "5"}
                                      << "y + 5 = (x + 5)(5 + 5)/(5 + 5)";
    QTest::newRow("segment (2,-1) (0,3)") << "LineSegment" << QStringList{"2", "-1", "0", "3"}
                                          << "y + 1 = (x - 2)(3 + 1)/ - 2";
    QTest::newRow("segment all zero") << "LineSegment" << QStringList{"0", "0", "0", "0"} << "y = x/";
}

void LinesTest::resultTexts()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, typed);
    QFETCH(QString, result);
    Driver user;
    ChooseForm(user, topic);
    user.TypeAndReplot(typed);
    QCOMPARE(user.Result(), result);
}

void LinesTest::pointSlopeDefaultsThroughItsPoint()
{
    Driver user;
    ChooseForm(user, QStringLiteral("LinePS"));
    // The recorder holds one line for each step of the sweep that lies inside the area; -119 to
    // 119 makes 2 * 119 + 1 = 239.
    const auto curve = Curve(user);
    // y = x leaves the area at plot y -120 and +120: i from -119 to 119 pass.
    QCOMPARE(static_cast<int>(curve.size()), 239);
    // Stays false if no line starts at plot x 10, so a sweep that skips the point fails too.
    bool throughPoint = false;
    for (const auto& line : curve) {
        // Slope 1 gives -1 here because plot y grows downwards while x advances by one per step.
        QVERIFY(std::abs((line.requested.y2() - line.requested.y1()) + 1.0) < 1e-9);
        if (std::abs(line.requested.x1() - 10.0) < 1e-9)
            throughPoint = std::abs(line.requested.y1() + 10.0) < 1e-9;
    }
    QVERIFY(throughPoint);
}

// The expected plot y is the line's y times -10: -3 gives 30 and 2 gives -20.
void LinesTest::horizontalLines_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<double>("plotY");
    QTest::newRow("PS m 0 x1 2 y1 -3") << "LinePS" << QStringList{"0", "2", "-3"} << 30.0;
    QTest::newRow("SYI m 0 b 2") << "LineSYI" << QStringList{"0", "2"} << -20.0;
    QTest::newRow("TP y1 = y2 = 0") << "LineTP" << QStringList{"1", "0", "2", "0"} << 0.0;
}

void LinesTest::horizontalLines()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, typed);
    QFETCH(double, plotY);
    Driver user;
    ChooseForm(user, topic);
    user.TypeAndReplot(typed);
    const auto curve = Curve(user);
    // A level line inside the area never leaves it at the top or bottom, so all 361 steps of the
    // sweep are recorded, against 239 for y = x.
    QCOMPARE(static_cast<int>(curve.size()), 361);
    for (const auto& line : curve) {
        // QCOMPARE compares doubles relative to their size, which is useless near zero, and one
        // row expects exactly 0. Adding 1000 to both sides turns it into a tolerance of about
        // 1e-9.
        QCOMPARE(line.requested.y1() + 1000.0, plotY + 1000.0);
        QCOMPARE(line.requested.y2() + 1000.0, plotY + 1000.0);
    }
}

void LinesTest::verticalTwoPointLine_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 4") << 4.0;
}

// With x1 = x2 there is no slope to sweep with, so a single line from edge to edge is expected
// instead.
void LinesTest::verticalTwoPointLine()
{
    QFETCH(double, zoom);
    Driver user;
    QVERIFY(user.ZoomTo(zoom));
    ChooseForm(user, QStringLiteral("LineTP"));
    user.TypeAndReplot({"3", "1", "3", "-1"});
    const auto curve = Curve(user);
    QCOMPARE(static_cast<int>(curve.size()), 1);
    // x is 3 * 10 = 30 in both rows, while the ends follow the zoom: -120 to 120 at zoom 1, -480
    // to 480 at zoom 4. The comparison also fixes the direction, starting from the negative end.
    QCOMPARE(curve.front().requested, QLineF(30.0, -120.0 * zoom, 30.0, 120.0 * zoom));
    QCOMPARE(user.Result(), QStringLiteral("y - 1 = (x - 3)( - 1 - 1)/(3 - 3)"));
}

void LinesTest::twoPointSweepThroughBothPoints()
{
    Driver user;
    ChooseForm(user, QStringLiteral("LineTP"));
    user.TypeAndReplot({"2", "-1", "0", "3"});
    // Slope -2 in units: the sweep runs through plot points (20, 10) and (0, -30).
    int found = 0;
    // Adding a bool counts a hit as 1, so the total of 2 below needs both points to be met. Only
    // the starting ends of the lines are looked at.
    for (const auto& line : Curve(user)) {
        if (std::abs(line.requested.x1() - 20.0) < 1e-9)
            found += std::abs(line.requested.y1() - 10.0) < 1e-9;
        if (std::abs(line.requested.x1()) < 1e-9)
            found += std::abs(line.requested.y1() + 30.0) < 1e-9;
        // From (0, -30) to (20, 10) plot y rises by 40 over 20 steps, that is 2 per step.
        QVERIFY(std::abs((line.requested.y2() - line.requested.y1()) - 2.0) < 1e-9);
    }
    QCOMPARE(found, 2);
}

// The default ends (-5, -5) and (5, 5) become (-50, 50) and (50, -50) at zoom 1; the zoom factor
// then multiplies every coordinate, giving 5 * 10 * 0.25 = 12.5 in the last row.
void LinesTest::segmentScalesWithTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QLineF>("segment");
    QTest::newRow("zoom 1") << 1.0 << QLineF(-50, 50, 50, -50);
    QTest::newRow("zoom 2") << 2.0 << QLineF(-100, 100, 100, -100);
    QTest::newRow("zoom 0.25") << 0.25 << QLineF(-12.5, 12.5, 12.5, -12.5);
}

void LinesTest::segmentScalesWithTheZoom()
{
    QFETCH(double, zoom);
    QFETCH(QLineF, segment);
    Driver user;
    ChooseForm(user, QStringLiteral("LineSegment"));
    // Zooming replots the segment on show.
    QVERIFY(user.ZoomTo(zoom));
    // Choosing the form and zooming have already drawn; without this reset the count of one would
    // include those lines.
    user.plot.Reset();
    user.Replot();
    const auto curve = Curve(user);
    QCOMPARE(static_cast<int>(curve.size()), 1);
    QCOMPARE(curve.front().requested, segment);
    // The segment lies wholly inside the view at these zooms, so what is drawn equals what was
    // asked for.
    QCOMPARE(curve.front().drawn, segment);
    QCOMPARE(user.Result(), QStringLiteral("y + 5 = (x + 5)(5 + 5)/(5 + 5)"));
}

// The submenu's title is a topic of its own: it shows its theory text but has no curve. Passing
// through it must not disturb the coefficients of the form used before.
void LinesTest::lineSubmenuTitle()
{
    Driver user;
    FunctionWindow& w = user.w();
    ChooseForm(user, QStringLiteral("LineTP"));
    user.Type(0, QStringLiteral("2"));
    QVERIFY(user.Choose(QStringLiteral("Line"))); // opened and closed again without a choice
    QCOMPARE(w.currentTopic, QStringLiteral("Line"));
    QCOMPARE(w.currentGroup, QStringLiteral("Line"));
    QVERIFY(PrintedText(user.TheoryText()).contains(QStringLiteral("Straight lines")));
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("LineTP")), 1);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("2"));
    user.plot.Reset();
    // Replotting on the title neither draws nor clears, so the plot is left untouched.
    user.Replot();
    QVERIFY(user.plot.lines.empty());
    QCOMPARE(user.plot.clears, 0);
    // Choosing the form again finds its set-up and the typed value still there.
    ChooseForm(user, QStringLiteral("LineTP"));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("2"));
}

void LinesTest::typedExtremesLeaveTheProgramResponsive_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("zoom");
    // Covers numbers near the limit of a double, texts that are no finite number, negative zero, a
    // value below the normal range, and 400 nines, which overflow a double.
    const QStringList typed = {"1e308", "-1e308", "nan", "inf", "abc", "-0", "1e-320", QString(400, QLatin1Char('9'))};
    const struct {
        const char* topic;
        int slotCount;
    } forms[] = {{"LinePS", 3}, {"LineSYI", 2}, {"LineTP", 4}, {"LineSegment", 4}};
    // Gives 3 + 2 + 4 + 4 = 13 slots, times 8 texts and 2 zooms: 208 rows. Row names take only the
    // first 12 characters of the text, which matters for the 400 nines. In the extra row x2 is the
    // next double above x1 = 1, about 2.2e-16 away; with y2 - y1 = -2 the slope is near -9e15.
    for (const auto& form : forms)
        for (int slot = 0; slot < form.slotCount; ++slot)
            for (const QString& t : typed)
                for (double zoom : {1.0, 4.0})
                    QTest::addRow("%s slot %d %s zoom %g", form.topic, slot, qPrintable(t.left(12)), zoom)
                        << QString::fromLatin1(form.topic) << slot << t << zoom;
    // Two points a hair apart: an enormous slope, only its crossing segment visible.
    QTest::newRow("LineTP x2 a hair from x1") << "LineTP" << 2 << "1.0000000000000002" << 1.0;
}

// The exact picture is left open here. A sweep that ran on without end would show as a test that
// does not finish, not as a failed check.
void LinesTest::typedExtremesLeaveTheProgramResponsive()
{
    QFETCH(QString, topic);
    QFETCH(int, slot);
    QFETCH(QString, typed);
    QFETCH(double, zoom);
    Driver user;
    QVERIFY(user.ZoomTo(zoom));
    ChooseForm(user, topic);
    user.Type(slot, typed);
    user.Replot();
    // Whatever was typed, the lines must stay within the view for this zoom and the result must
    // still be an equation beginning with y.
    QVERIFY(LinesDrawnWithinView(user.plot, zoom));
    QVERIFY(user.Result().startsWith(QStringLiteral("y")));
    QCOMPARE(user.w().CoeffsInitialised(topic), 1);
    QCOMPARE(user.w().replotSuppressed, 0);
}

// Driver works on real widgets, so this needs the full application object that QTEST_MAIN creates.
QTEST_MAIN(LinesTest)
#include "test_lines.moc"
