#include "TestSupport.h"
#include "TopicPaths.h"
#include "panel/CoefficientPanel.h"

#include <QtTest>

#include <cmath>

namespace {

const QColor kCyan(0, 255, 255);

// Chooses Function > Own Function through the menus as a user does.
void ChooseOwnFunction(FunctionWindow& w)
{
    QVERIFY(ClickMenuPath(w, {QStringLiteral("Function"), QStringLiteral("Own Function")}));
}

// Replaces the typed function with keys and presses Enter in its box.
void TypeFunction(FunctionWindow& w, const QString& text)
{
    w.strip.txtOwnFunction->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.strip.txtOwnFunction, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.strip.txtOwnFunction, Qt::Key_Delete);
    QTest::keyClicks(w.strip.txtOwnFunction, text);
    QTest::keyClick(w.strip.txtOwnFunction, Qt::Key_Return);
}

// A shown window with the typed function plotted.
void ShowTyped(FunctionWindow& w, const QString& typed)
{
    ShowAndActivate(w);
    ChooseOwnFunction(w);
    TypeFunction(w, typed);
}

// The names in use on the slots, bare.
QStringList SlotNames(const FunctionWindow& w)
{
    QStringList names;
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        if (SlotInUse(w, i))
            names << w.coefficientNames[i];
    return names;
}

} // namespace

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
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    QVERIFY(!w.strip.txtOwnFunction->isVisible());
    QVERIFY(w.strip.lblEquationForm->isVisible());
    ChooseOwnFunction(w);
    QVERIFY(w.strip.txtOwnFunction->isVisible());
    QVERIFY(w.strip.chkDegrees->isVisible());
    QVERIFY(!w.strip.lblEquationForm->isVisible());
    QCOMPARE(w.plotArea.lblFn->Caption(), QStringLiteral("Own Function"));
    QVERIFY(!f.plot.LinesOf(kCyan).empty());
    // A catalogue function gives the row back to its general form.
    QVERIFY(ClickMenuPath(w, {QStringLiteral("Function"), QStringLiteral("Polynomial")}));
    QVERIFY(!w.strip.txtOwnFunction->isVisible());
    QVERIFY(!w.strip.chkDegrees->isVisible());
    QVERIFY(w.strip.lblEquationForm->isVisible());
}

void OwnFunctionTest::parametersGetSlotsAndTheResultRowTheirValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values"); // typed into the slots before Replot
    QTest::addColumn<QString>("result");
    QTest::newRow("slots in letter order") << "k x + d - c*b/a" << QStringList{"a", "b", "c", "d", "k"}
                                           << QStringList{"2", "3", "4", "5", "6"} << "y = 6x + 5 - 6";
    QTest::newRow("no parameter") << "x^2 - 1" << QStringList{} << QStringList{} << "y = x^2 - 1";
    QTest::newRow("e is a number") << "a e^x" << QStringList{"a"} << QStringList{"-2.5"} << "y = -2.5e^x";
}

void OwnFunctionTest::parametersGetSlotsAndTheResultRowTheirValues()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(QString, result);
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, typed);
    QCOMPARE(SlotNames(w), names);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(w.panel.txtCoeff[i]->text(), QStringLiteral("1"));
        QCOMPARE(w.panel.sclCoeff[i]->value(), 10);
        QCOMPARE(w.panel.sclCoeff[i]->minimum(), -100);
        QCOMPARE(w.panel.sclCoeff[i]->maximum(), 100);
    }
    TypeAndReplot(w, values);
    QCOMPARE(w.strip.lblFnResult->Caption(), result);
}

void OwnFunctionTest::faultIsNamedAndTheCurveStays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("bracket") << "sin(2x" << "a closing bracket is missing after sin(2x";
    QTest::newRow("unknown name") << "sinx" << "unknown name 'sinx': did you mean sin x?";
}

void OwnFunctionTest::faultIsNamedAndTheCurveStays()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, QStringLiteral("x^2"));
    const auto curve = f.plot.LinesOf(kCyan);
    QVERIFY(!curve.empty());
    const QString result = w.strip.lblFnResult->Caption();
    TypeFunction(w, typed);
    QVERIFY(w.strip.lblOwnFault->isVisible());
    QVERIFY2(w.strip.lblOwnFault->Caption().contains(message), qPrintable(w.strip.lblOwnFault->Caption()));
    QCOMPARE(f.plot.LinesOf(kCyan).size(), curve.size());
    QCOMPARE(w.strip.lblFnResult->Caption(), result);
    // Mended, the message goes.
    TypeFunction(w, QStringLiteral("x^3"));
    QVERIFY(!w.strip.lblOwnFault->isVisible());
    QVERIFY(w.strip.lblFnResult->isVisible());
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = x^3"));
}

void OwnFunctionTest::curveIsNeverJoinedAcrossABreak_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("at"); // the break, in plot units
    QTest::newRow("pole") << "1/x" << 0.0;
    QTest::newRow("jump") << "floor(x)" << 20.0;
    QTest::newRow("tangent pole") << "tan x" << 10.0 * std::acos(0.0);
}

void OwnFunctionTest::curveIsNeverJoinedAcrossABreak()
{
    QFETCH(QString, typed);
    QFETCH(double, at);
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, typed);
    const auto curve = f.plot.LinesOf(kCyan);
    QVERIFY(curve.size() > 100);
    bool left = false;
    bool right = false;
    for (const auto& line : curve) {
        const double x1 = std::min(line.requested.x1(), line.requested.x2());
        const double x2 = std::max(line.requested.x1(), line.requested.x2());
        QVERIFY2(!(x1 < at - 1e-9 && x2 > at + 1e-9), qPrintable(QStringLiteral("%1 to %2").arg(x1).arg(x2)));
        left = left || x2 <= at;
        right = right || x1 >= at;
    }
    QVERIFY(left && right);
}

void OwnFunctionTest::textStaysThroughACatalogueTopic()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, QStringLiteral("a/(x - b) + c"));
    QVERIFY(ClickMenuPath(w, {QStringLiteral("Function"), QStringLiteral("Trigonometric"), QStringLiteral("Sine")}));
    QCOMPARE(w.currentTopic, QStringLiteral("Sine"));
    ChooseOwnFunction(w);
    QCOMPARE(w.strip.txtOwnFunction->text(), QStringLiteral("a/(x - b) + c"));
    QCOMPARE(SlotNames(w), (QStringList{"a", "b", "c"}));
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 1/(x - 1) + 1"));
}

void OwnFunctionTest::newFunctionKeepsTheValuesOfSharedParameters()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, QStringLiteral("a x + b"));
    TypeAndReplot(w, {QStringLiteral("3"), QStringLiteral("-2")});
    TypeFunction(w, QStringLiteral("b x^2 + c"));
    QCOMPARE(SlotNames(w), (QStringList{"b", "c"}));
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = -2x^2 + 1"));
    QCOMPARE(w.panel.sclCoeff[0]->value(), -20);
}

void OwnFunctionTest::scrollBarReplotsWithPlotOnChange()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, QStringLiteral("a x"));
    QTest::mouseClick(w.panel.chkPlot, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(w.panel.chkPlot->Value(), 1);
    w.panel.sclCoeff[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.panel.sclCoeff[0], Qt::Key_Right);
    QCOMPARE(w.panel.txtCoeff[0]->text(), QStringLiteral("1.1"));
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 1.1x"));
}

void OwnFunctionTest::typedValueBeyondTheBarWidensIt()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, QStringLiteral("a x"));
    w.panel.txtCoeff[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.panel.txtCoeff[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.panel.txtCoeff[0], QStringLiteral("-25"));
    QCOMPARE(w.panel.sclCoeff[0]->minimum(), -250);
    QCOMPARE(w.panel.sclCoeff[0]->maximum(), 250);
    QTest::keyClick(w.panel.txtCoeff[0], Qt::Key_Return);
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = -25x"));
}

void OwnFunctionTest::degreesReadTheAxisAsAnAngle()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, QStringLiteral("sin x"));
    QVERIFY(w.plotArea.lblScale->Caption().startsWith(QStringLiteral("X:  1 unit/division")));
    QTest::mouseClick(w.strip.chkDegrees, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(w.strip.chkDegrees->Value(), 1);
    QCOMPARE(w.strip.picDegreesLite->grab().toImage().pixelColor(8, 8), QColor(255, 0, 0));
    QVERIFY(w.plotArea.lblScale->Caption().startsWith(QStringLiteral("X: 20 degrees/division")));
    // sin x with x in degrees: its first root right of 0 is at 180 degrees,
    // nine divisions, 90 plot units; in units it would be at 31.4.
    f.plot.Reset();
    Choose({w.menus.mnSelectFunction, w.menus.mnOwnFunction});
    const auto curve = f.plot.LinesOf(kCyan);
    QVERIFY(!curve.empty());
    bool crossesAt90 = false;
    for (const auto& line : curve) {
        const double y1 = line.requested.y1();
        const double y2 = line.requested.y2();
        if ((y1 < 0.0) != (y2 < 0.0) && std::abs(line.requested.x1() - 90.0) < 1.0)
            crossesAt90 = true;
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
    QTest::newRow("repeated root") << "(x - 1)^2(x + 2)" << false << QStringList{} << -25.0
                                   << QStringList{"Root (-2.0, 0.0)", "Maximum (-1.0, 4.0)",
                                                  "Y-intercept, Inflection (0.0, 2.0)", "Root, Minimum (1.0, 0.0)",
                                                  "Root, Minimum (1.0, 0.0)"};
    QTest::newRow("pole of a sum") << "1/(x^2 - 2x + 1)" << false << QStringList{} << -5.0
                                   << QStringList{"Y-intercept (0.0, 1.0)", "Pole (x = 1.0)"};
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
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, typed);
    if (degrees)
        QTest::mouseClick(w.strip.chkDegrees, Qt::LeftButton, {}, QPoint(8, 8));
    TypeAndReplot(w, values);
    QVERIFY(ClickMenuPath(w, {QStringLiteral("View"), QStringLiteral("Trace")}));
    // Moved there from elsewhere: the pointer may rest where an earlier
    // window's test left it.
    ui::Surface* plot = w.plotArea.picPlot;
    QTest::mouseMove(plot, plot->ToPixel(QPointF(from + 10.0, 0.0)).toPoint());
    QTest::mouseMove(plot, plot->ToPixel(QPointF(from, 0.0)).toPoint());
    for (const QString& readout : readouts) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(w.plotArea.lblCoord->text(), readout);
    }
}

void OwnFunctionTest::tabGoesFromTheBoxToItsSlots()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowTyped(w, QStringLiteral("a x + b"));
    w.titleTheory.sclTheory->setFocus(Qt::OtherFocusReason);
    // Read as the strip and the panel are read: the box and its Degrees
    // option, then the two slots in use, each box and its bar, and on as for
    // the catalogue.
    const QList<QWidget*> expected{w.strip.txtOwnFunction, w.strip.chkDegrees,  w.panel.txtCoeff[0],
                                   w.panel.sclCoeff[0],    w.panel.txtCoeff[1],  w.panel.sclCoeff[1],
                                   w.panel.picReplot,      w.panel.chkClear,     w.panel.chkPlot,
                                   w.titleTheory.picTitle, w.titleTheory.picText, w.titleTheory.sclTheory};
    QList<QWidget*> walk;
    for (int k = 0; k < int(expected.size()); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk << QApplication::focusWidget();
    }
    QCOMPARE(walk, expected);
    // Backtab from slot a comes back to the option and the box.
    w.panel.txtCoeff[0]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.strip.chkDegrees));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.strip.txtOwnFunction));
}

QTEST_MAIN(OwnFunctionTest)
#include "test_own_function.moc"
