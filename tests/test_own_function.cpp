/*
 * Drives the application window through the typed-function topic and checks what the user would
 * see: slots, result row, fault message, plotted lines, trace readouts and focus order. A test
 * builds its own Driver, so no window state passes from one to the next, and most begin with
 * ShowTyped, which chooses the topic and enters the text. Curves are judged by the cyan lines
 * recorded in d.plot, whose coordinates are plot units, ten to one unit of x while Degrees is off.
 * Scroll bars count in tenths of a parameter's value.
 */
#include "Driver.h"

#include <QtTest>

#include <cmath>

namespace {

const QColor kCyan(0, 255, 255);

// A shown window with the typed function plotted.
void ShowTyped(Driver& d, const QString& typed)
{
    // QVERIFY returns on failure, so the helper has to be void, and nothing is typed unless the
    // topic was chosen.
    QVERIFY(d.Choose(QStringLiteral("OwnFunction")));
    d.TypeFunction(typed);
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data, and runs it once for each
// row of that table. The QFETCH names and types must match the columns added there.
class OwnFunctionTest : public QObject {
    Q_OBJECT
private slots:
    void boxTakesTheFormRow();
    void parametersGetSlotsAndTheResultRowTheirValues_data();
    void parametersGetSlotsAndTheResultRowTheirValues();
    void faultIsNamedAndTheCurveStays_data();
    void faultIsNamedAndTheCurveStays();
    void curveIsNeverJoinedAcrossABreak_data();
    void curveIsNeverJoinedAcrossABreak();
    void textStaysThroughACatalogueTopic();
    void newFunctionKeepsTheValuesOfSharedParameters();
    void scrollBarReplotsWithPlotOnChange();
    void typedValueBeyondTheBarWidensIt();
    void degreesReadTheAxisAsAnAngle();
    void traceNamesTheKeyPoints_data();
    void traceNamesTheKeyPoints();
    void tabGoesFromTheBoxToItsSlots();
};

void OwnFunctionTest::boxTakesTheFormRow()
{
    Driver d;
    QVERIFY(!d.FunctionBox()->isVisible());
    QVERIFY(d.Label(ShownText::GeneralForm)->isVisible());
    QVERIFY(d.Choose(QStringLiteral("OwnFunction")));
    QVERIFY(d.FunctionBox()->isVisible());
    QVERIFY(d.Option(Tick::Degrees)->isVisible());
    QVERIFY(!d.Label(ShownText::GeneralForm)->isVisible());
    QCOMPARE(d.Title(), QStringLiteral("Own Function"));
    // Nothing has been typed yet, so choosing the topic must by itself plot a curve.
    QVERIFY(!d.plot.LinesOf(kCyan).empty());
    // A catalogue function gives the row back to its general form.
    QVERIFY(d.Menu({QStringLiteral("Function"), QStringLiteral("Polynomial")}));
    QVERIFY(!d.FunctionBox()->isVisible());
    QVERIFY(!d.Option(Tick::Degrees)->isVisible());
    QVERIFY(d.Label(ShownText::GeneralForm)->isVisible());
}

void OwnFunctionTest::parametersGetSlotsAndTheResultRowTheirValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values"); // typed into the slots before Replot
    QTest::addColumn<QString>("result");
    // Typed in the order k, d, c, b, a, yet the slots are alphabetical, and x gets none. With a =
    // 2, b = 3, c = 4 the last term c*b/a becomes 4*3/2 = 6, while 5 - 6 is left as two terms.
    QTest::newRow("slots in letter order") << "k x + d - c*b/a" << QStringList{"a", "b", "c", "d", "k"}
                                           << QStringList{"2", "3", "4", "5", "6"} << "y = 6x + 5 - 6";
    // Empty lists: the slot loop makes no pass and no values are typed, so the result row shows
    // the function as entered.
    QTest::newRow("no parameter") << "x^2 - 1" << QStringList{} << QStringList{} << "y = x^2 - 1";
    QTest::newRow("e is a number") << "a e^x" << QStringList{"a"} << QStringList{"-2.5"} << "y = -2.5e^x";
}

void OwnFunctionTest::parametersGetSlotsAndTheResultRowTheirValues()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(QString, result);
    Driver d;
    ShowTyped(d, typed);
    // Comparing the whole list first means the loop below can index the boxes and bars by the
    // names expected.
    QCOMPARE(d.SlotNames(), names);
    for (int i = 0; i < names.size(); ++i) {
        // A new parameter starts at 1. The bar holds tenths, so 10 stands for 1.0 and its ends of
        // -100 and 100 for -10 and 10.
        QCOMPARE(d.Box(i)->text(), QStringLiteral("1"));
        QCOMPARE(d.Bar(i)->value(), 10);
        QCOMPARE(d.Bar(i)->minimum(), -100);
        QCOMPARE(d.Bar(i)->maximum(), 100);
    }
    d.TypeAndReplot(values);
    QCOMPARE(d.Result(), result);
}

void OwnFunctionTest::faultIsNamedAndTheCurveStays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("bracket") << "sin(2x" << "a closing bracket is missing after sin(2x";
    QTest::newRow("unknown name") << "sinx" << "unknown name 'sinx': did you mean sin x?";
}

// Plots a good function first, so that there is a curve and a result to keep when the faulty text
// arrives, then types a good one again to see the fault cleared.
void OwnFunctionTest::faultIsNamedAndTheCurveStays()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Driver d;
    ShowTyped(d, QStringLiteral("x^2"));
    const auto curve = d.plot.LinesOf(kCyan);
    QVERIFY(!curve.empty());
    const QString result = d.Result();
    d.TypeFunction(typed);
    QVERIFY(d.Label(ShownText::FunctionFault)->isVisible());
    QVERIFY2(d.Label(ShownText::FunctionFault)->Caption().contains(message),
             qPrintable(d.Label(ShownText::FunctionFault)->Caption()));
    // The number of lines is compared, not their coordinates; the result row is checked
    // separately.
    QCOMPARE(d.plot.LinesOf(kCyan).size(), curve.size());
    QCOMPARE(d.Result(), result);
    // Mended, the message goes.
    d.TypeFunction(QStringLiteral("x^3"));
    QVERIFY(!d.Label(ShownText::FunctionFault)->isVisible());
    QVERIFY(d.Label(ShownText::Result)->isVisible());
    QCOMPARE(d.Result(), QStringLiteral("y = x^3"));
}

void OwnFunctionTest::curveIsNeverJoinedAcrossABreak_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("at"); // the break, in plot units
    QTest::newRow("pole") << "1/x" << 0.0;
    // floor(x) jumps at every integer; the row looks at x = 2, which is 20 plot units.
    QTest::newRow("jump") << "floor(x)" << 20.0;
    // acos(0) is pi/2, so the break lies at about 15.7 plot units.
    QTest::newRow("tangent pole") << "tan x" << 10.0 * std::acos(0.0);
}

void OwnFunctionTest::curveIsNeverJoinedAcrossABreak()
{
    QFETCH(QString, typed);
    QFETCH(double, at);
    Driver d;
    ShowTyped(d, typed);
    const auto curve = d.plot.LinesOf(kCyan);
    // Without enough lines the loop below would have little or nothing to check and could pass on
    // an empty plot.
    QVERIFY(curve.size() > 100);
    bool left = false;
    bool right = false;
    for (const auto& line : curve) {
        // A line may be recorded in either direction, so its ends are put in order before they are
        // compared with the break.
        const double x1 = std::min(line.requested.x1(), line.requested.x2());
        const double x2 = std::max(line.requested.x1(), line.requested.x2());
        // A line may end on the break but not span it. For the jump at 20, one from 19.9 to 20
        // passes and one from 19.9 to 20.1 fails.
        QVERIFY2(!(x1 < at - 1e-9 && x2 > at + 1e-9), qPrintable(QStringLiteral("%1 to %2").arg(x1).arg(x2)));
        left = left || x2 <= at;
        right = right || x1 >= at;
    }
    // Lines must lie on both sides, or a curve that simply stopped at the break would pass.
    QVERIFY(left && right);
}

void OwnFunctionTest::textStaysThroughACatalogueTopic()
{
    Driver d;
    ShowTyped(d, QStringLiteral("a/(x - b) + c"));
    QVERIFY(d.Menu({QStringLiteral("Function"), QStringLiteral("Trigonometric"), QStringLiteral("Sine")}));
    // Confirms that the topic really changed, so the text found afterwards has survived a switch
    // away and back.
    QCOMPARE(d.Session().topic, QStringLiteral("Sine"));
    QVERIFY(d.Choose(QStringLiteral("OwnFunction")));
    QCOMPARE(d.FunctionBox()->text(), QStringLiteral("a/(x - b) + c"));
    QCOMPARE(d.SlotNames(), (QStringList{"a", "b", "c"}));
    // No values were typed, so a, b and c all stand at 1.
    QCOMPARE(d.Result(), QStringLiteral("y = 1/(x - 1) + 1"));
}

void OwnFunctionTest::newFunctionKeepsTheValuesOfSharedParameters()
{
    Driver d;
    ShowTyped(d, QStringLiteral("a x + b"));
    d.TypeAndReplot({QStringLiteral("3"), QStringLiteral("-2")});
    // Drops a, keeps b and brings in c. The value has to follow the name, not the position: b
    // moves from the second slot to the first with its -2, and c starts at 1.
    d.TypeFunction(QStringLiteral("b x^2 + c"));
    QCOMPARE(d.SlotNames(), (QStringList{"b", "c"}));
    QCOMPARE(d.Result(), QStringLiteral("y = -2x^2 + 1"));
    // The bar moves with the value: -2 is -20 tenths.
    QCOMPARE(d.Bar(0)->value(), -20);
}

void OwnFunctionTest::scrollBarReplotsWithPlotOnChange()
{
    Driver d;
    ShowTyped(d, QStringLiteral("a x"));
    QTest::mouseClick(d.Option(Tick::PlotOnChange), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(d.Option(Tick::PlotOnChange)->Value(), 1);
    d.Bar(0)->setFocus(Qt::TabFocusReason);
    // One key step is a tenth, from 10 to 11, so the box reads 1.1. Replot is not pressed: the
    // result row must change through the option alone.
    QTest::keyClick(d.Bar(0), Qt::Key_Right);
    QCOMPARE(d.Box(0)->text(), QStringLiteral("1.1"));
    QCOMPARE(d.Result(), QStringLiteral("y = 1.1x"));
}

void OwnFunctionTest::typedValueBeyondTheBarWidensIt()
{
    Driver d;
    ShowTyped(d, QStringLiteral("a x"));
    d.Box(0)->setFocus(Qt::TabFocusReason);
    // Selects the old text so that the typed value replaces it instead of being added to it.
    QTest::keyClick(d.Box(0), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d.Box(0), QStringLiteral("-25"));
    // -25 is -250 tenths, outside the starting range of -100 to 100. Both ends widen alike, and do
    // so before Return is pressed; the result row is read after it.
    QCOMPARE(d.Bar(0)->minimum(), -250);
    QCOMPARE(d.Bar(0)->maximum(), 250);
    QTest::keyClick(d.Box(0), Qt::Key_Return);
    QCOMPARE(d.Result(), QStringLiteral("y = -25x"));
}

void OwnFunctionTest::degreesReadTheAxisAsAnAngle()
{
    Driver d;
    ShowTyped(d, QStringLiteral("sin x"));
    QVERIFY(d.Label(ShownText::Scale)->Caption().startsWith(QStringLiteral("X:  1 unit/division")));
    QTest::mouseClick(d.Option(Tick::Degrees), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(d.Option(Tick::Degrees)->Value(), 1);
    QCOMPARE(d.Light(Tick::Degrees)->grab().toImage().pixelColor(8, 8), QColor(255, 0, 0));
    QVERIFY(d.Label(ShownText::Scale)->Caption().startsWith(QStringLiteral("X: 20 degrees/division")));
    // sin x with x in degrees: its first root right of 0 is at 180 degrees,
    // nine divisions, 90 plot units; in units it would be at 31.4.
    d.plot.Reset();
    // Choosing the topic again draws the curve with Degrees on, and the loop reads those lines.
    QVERIFY(d.Choose(QStringLiteral("OwnFunction")));
    const auto curve = d.plot.LinesOf(kCyan);
    QVERIFY(!curve.empty());
    bool crossesAt90 = false;
    for (const auto& line : curve) {
        const double y1 = line.requested.y1();
        const double y2 = line.requested.y2();
        // A crossing is a line whose ends differ in sign, with zero counted as not negative. Its
        // first end must lie within 1 plot unit of the expected root.
        if ((y1 < 0.0) != (y2 < 0.0) && std::abs(line.requested.x1() - 90.0) < 1.0)
            crossesAt90 = true;
        // At 31.4 plot units the axis reads about 63 degrees, where the sine is far from zero, so
        // a crossing there would mean x was still taken in radians.
        QVERIFY(!((y1 < 0.0) != (y2 < 0.0) && std::abs(line.requested.x1() - 31.4) < 1.0));
    }
    QVERIFY(crossesAt90);
}

void OwnFunctionTest::traceNamesTheKeyPoints_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<double>("from");         // the pointer's plot x
    QTest::addColumn<QStringList>("readouts"); // Page Down after Page Down
    // The start, -25, is x = -2.5, left of the first root. The product expands to x^3 - 3x + 2,
    // giving the maximum 4 at -1 and the inflection at 0, where features that share a point share
    // one readout. The repeated last entry checks that a further Page Down stays on the last
    // point.
    QTest::newRow("repeated root") << "(x - 1)^2(x + 2)" << false << QStringList{} << -25.0
                                   << QStringList{"Root (-2.0, 0.0)", "Maximum (-1.0, 4.0)",
                                                  "Y-intercept, Inflection (0.0, 2.0)", "Root, Minimum (1.0, 0.0)",
                                                  "Root, Minimum (1.0, 0.0)"};
    // The denominator is (x - 1)^2, so the pole at 1 has to be found although no factor is written
    // out. A pole is read by its x alone, having no height.
    QTest::newRow("pole of a sum") << "1/(x^2 - 2x + 1)" << false << QStringList{} << -5.0
                                   << QStringList{"Y-intercept (0.0, 1.0)", "Pole (x = 1.0)"};
    // With a = 5 and b = 1 the maximum is 5 at 90 degrees. The start, -5, is -10 degrees, just
    // left of the root at 0. Degrees are read without decimals, heights with one.
    QTest::newRow("in degrees") << "a sin(b x)" << true << QStringList{"5", "1"} << -5.0
                                << QStringList{"Root, Y-intercept, Inflection (0, 0.0)", "Maximum (90, 5.0)",
                                               "Root, Inflection (180, 0.0)"};
}

void OwnFunctionTest::traceNamesTheKeyPoints()
{
    QFETCH(QString, typed);
    QFETCH(bool, degrees);
    QFETCH(QStringList, values);
    QFETCH(double, from);
    QFETCH(QStringList, readouts);
    Driver d;
    ShowTyped(d, typed);
    // Set before the values are replotted, so the traced curve is already drawn in the row's angle
    // unit.
    if (degrees)
        QTest::mouseClick(d.Option(Tick::Degrees), Qt::LeftButton, {}, QPoint(8, 8));
    d.TypeAndReplot(values);
    QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Trace")}));
    // Moved there from elsewhere: the pointer may rest where an earlier
    // window's test left it.
    ui::Surface* plot = d.PlotArea();
    QTest::mouseMove(plot, plot->ToPixel(QPointF(from + 10.0, 0.0)).toPoint());
    QTest::mouseMove(plot, plot->ToPixel(QPointF(from, 0.0)).toPoint());
    for (const QString& readout : readouts) {
        // Keys go to whichever widget holds the focus, so this also relies on the plot's trace
        // receiving them once the menu entry has been chosen.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(d.Label(ShownText::Readout)->text(), readout);
    }
}

void OwnFunctionTest::tabGoesFromTheBoxToItsSlots()
{
    Driver d;
    ShowTyped(d, QStringLiteral("a x + b"));
    // Focus starts on the last widget expected, so the first Tab must wrap round to the function
    // box and the walk covers the full cycle, ending where it began.
    d.TheoryBar()->setFocus(Qt::OtherFocusReason);
    // Read as the strip and the panel are read: the box and its Degrees
    // option, then the two slots in use, each box and its bar, and on as for
    // the catalogue.
    const QList<QWidget*> expected{d.FunctionBox(),
                                   d.Option(Tick::Degrees),
                                   d.Box(0),
                                   d.Bar(0),
                                   d.Box(1),
                                   d.Bar(1),
                                   d.ReplotButton(),
                                   d.Option(Tick::ClearBeforePlot),
                                   d.Option(Tick::PlotOnChange),
                                   d.TitleStrip(),
                                   d.TheoryText(),
                                   d.TheoryBar()};
    QList<QWidget*> walk;
    for (int k = 0; k < int(expected.size()); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Recorded after the key press, so the starting widget appears only at the end of the
        // list.
        walk << QApplication::focusWidget();
    }
    QCOMPARE(walk, expected);
    // Backtab from slot a comes back to the option and the box.
    d.Box(0)->setFocus(Qt::OtherFocusReason);
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // QCOMPARE wants both sides of one type, hence the cast to QWidget*.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.Option(Tick::Degrees)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.FunctionBox()));
}

// Supplies main with the application object the widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(OwnFunctionTest)
#include "test_own_function.moc"
