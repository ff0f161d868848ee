/*
 * Checks how zooming changes the plotted range and what gets redrawn, and how the pointer's
 * position over the plot becomes the readout text. Each test builds its own Driver, so zoom,
 * coefficients and recorded lines start fresh for every data row. Input goes in mainly through
 * menu choices, typed text and mouse events; results are read back from the window's fields, its
 * labels and the lines recorded in f.plot. Those lines pile up until the picture is cleared, so
 * the tests that count clears call Reset after their setup.
 */
#include "Driver.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"

#include <QtTest>

#include <cmath>

namespace {

// 'i' chooses Zoom In and any other character Zoom Out; an empty string leaves the zoom alone. A
// failing QVERIFY returns from this helper only, so the calling test carries on with its own
// checks.
void ZoomBy(Driver& f, const QString& presses)
{
    for (QChar press : presses)
        QVERIFY(f.Menu({QStringLiteral("View"), press == QLatin1Char('i') ? QStringLiteral("Zoom In")
                                                                          : QStringLiteral("Zoom Out")}));
}

// The pointer moving over the plot area, as the window system reports it.
void MovePointer(QWidget* widget, QPoint pixel)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), widget->mapToGlobal(QPointF(pixel)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so a caller can compare the caption at once. It also
    // hands the event to this very widget, without looking for a child under the pixel.
    QCoreApplication::sendEvent(widget, &move);
}

} // namespace

class ZoomReadoutTest : public QObject {
    Q_OBJECT
private slots:
    void zoomScalesRangeAndSamples_data();
    void zoomScalesRangeAndSamples();
    void zoomWithoutAPlotTopicRedrawsOnlyTheGrid_data();
    void zoomWithoutAPlotTopicRedrawsOnlyTheGrid();
    void zoomRedrawsOnlyTheCurrentCurve();
    void zoomKeepsTheUsersCoefficients();
    void newTopicIsDrawnAtTheCurrentZoom();
    void readout_data();
    void readout();
    void readoutKeepsItsTextOutsideThePlotArea();
    void readoutFollowsThePointerOverTheLabels_data();
    void readoutFollowsThePointerOverTheLabels();
};

// A press halves or doubles the factor, which stays within 0.25 to 4. A press at a limit is not
// remembered: "iiio" goes 0.5, 0.25, 0.25, 0.5. "iiooooii" goes 0.5, 0.25, 0.5, 1, 2, 4, 2, 1 and
// so touches both limits on its way back.
void ZoomReadoutTest::zoomScalesRangeAndSamples_data()
{
    QTest::addColumn<QString>("presses"); // i: Zoom In, o: Zoom Out
    QTest::addColumn<double>("zoom");
    QTest::newRow("in") << "i" << 0.5;
    QTest::newRow("in twice") << "ii" << 0.25;
    QTest::newRow("in three times stops at 0.25") << "iii" << 0.25;
    QTest::newRow("out") << "o" << 2.0;
    QTest::newRow("out twice") << "oo" << 4.0;
    QTest::newRow("out three times stops at 4") << "ooo" << 4.0;
    QTest::newRow("in then out restores") << "io" << 1.0;
    QTest::newRow("out then in restores") << "oi" << 1.0;
    QTest::newRow("clamped in, then out") << "iiio" << 0.5;
    QTest::newRow("down and all the way back") << "iiooooii" << 1.0;
}

void ZoomReadoutTest::zoomScalesRangeAndSamples()
{
    QFETCH(QString, presses);
    QFETCH(double, zoom);
    Driver f;
    FunctionWindow& w = f.w();
    QVERIFY(f.Choose(QStringLiteral("Sine")));
    // An amplitude of 1 keeps every sample inside the range at every zoom,
    // so each sample of the loop shows as one segment.
    f.TypeAndReplot({QStringLiteral("1")});
    // Drops what choosing and replotting Sine recorded, so that the clears counted below come from
    // the zoom presses alone.
    f.plot.Reset();
    ZoomBy(f, presses);

    QCOMPARE(w.zoomFactor, zoom);
    // Exact: every factor is a power of two.
    QCOMPARE(f.PlotArea()->ScaleLeft(), -180.0 * zoom);
    QCOMPARE(f.PlotArea()->ScaleTop(), -120.0 * zoom);
    QCOMPARE(f.PlotArea()->ScaleWidth(), 360.0 * zoom);
    QCOMPARE(f.PlotArea()->ScaleHeight(), 240.0 * zoom);
    // Every press redraws the grid, also at a limit, and the replot that
    // follows redraws it once more, since Clear Before Plot is on.
    QCOMPARE(f.plot.clears, 2 * presses.size());
    // A clear also discards the recorded lines, so two axes are expected however many presses
    // there were.
    const auto axes = f.plot.LinesOf(plot::kWhite);
    QCOMPARE(int(axes.size()), 2);
    QCOMPARE(axes[0].requested, QLineF(-160 * zoom, 0, 160 * zoom, 0));

    const auto curve = f.plot.LinesOf(plot::kCyan);
    // The sample loop includes both ends, and each sample draws from x to x + 1. At zoom 0.5 last
    // is 90: 181 segments, the first starting at -90 and the final one running from 90 to 91.
    const int last = int(180 * zoom);
    QCOMPARE(int(curve.size()), 2 * last + 1);
    QCOMPARE(curve.front().requested.x1(), double(-last));
    QCOMPARE(curve.back().requested.x1(), double(last));
    QCOMPARE(curve.back().requested.x2(), double(last + 1));
    QCOMPARE(f.Result(), QStringLiteral("y = 1.Sin(x)"));
    // A null override cursor means that any busy cursor set while plotting has been restored.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void ZoomReadoutTest::zoomWithoutAPlotTopicRedrawsOnlyTheGrid_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("at start-up") << "start";
    QTest::newRow("help topic after Sine") << "help";
    QTest::newRow("Trigonometric heading after Sine") << "heading";
}

void ZoomReadoutTest::zoomWithoutAPlotTopicRedrawsOnlyTheGrid()
{
    QFETCH(QString, before);
    Driver f;
    FunctionWindow& w = f.w();
    // Both later cases plot Sine first, so there is an earlier curve that the zoom could wrongly
    // bring back.
    if (before != QLatin1String("start"))
        QVERIFY(f.Choose(QStringLiteral("Sine")));
    if (before == QLatin1String("help"))
        QVERIFY(f.Choose(QStringLiteral("Theory")));
    else if (before == QLatin1String("heading"))
        QVERIFY(f.Choose(QStringLiteral("Sinusoid")));
    f.plot.Reset();
    ZoomBy(f, QStringLiteral("i"));
    QCOMPARE(w.zoomFactor, 0.5);
    // One clear rather than the two per press seen with a plot topic: the grid is redrawn and no
    // replot follows.
    QCOMPARE(f.plot.clears, 1);
    QCOMPARE(int(f.plot.LinesOf(plot::kWhite).size()), 2);
    QVERIFY(f.plot.LinesOf(plot::kCyan).empty());
    ZoomBy(f, QStringLiteral("o"));
    QCOMPARE(w.zoomFactor, 1.0);
    QVERIFY(f.plot.LinesOf(plot::kCyan).empty());
}

void ZoomReadoutTest::zoomRedrawsOnlyTheCurrentCurve()
{
    Driver f;
    QTest::mouseClick(f.Light(Tick::ClearBeforePlot), Qt::LeftButton);
    QCOMPARE(f.Option(Tick::ClearBeforePlot)->Value(), 0);
    QVERIFY(f.Choose(QStringLiteral("Sine")));
    f.TypeAndReplot({QStringLiteral("3")});
    f.TypeAndReplot({QStringLiteral("2")});
    // One curve comes from choosing the topic and two from the typed values. At zoom 1 each has 2
    // * 180 + 1 = 361 segments.
    QCOMPARE(int(f.plot.LinesOf(plot::kCyan).size()), 3 * 361); // three curves overlaid
    // The grid redraw clears the picture even with the option off, so just one curve of 2 * 90 + 1
    // = 181 segments remains.
    ZoomBy(f, QStringLiteral("i"));
    const auto curve = f.plot.LinesOf(plot::kCyan);
    QCOMPARE(int(curve.size()), 181);
    // Amplitudes are drawn at ten units to one, so a = 2 peaks at 20, while a leftover curve with
    // a = 3 would reach 30.
    for (const auto& line : curve)
        QVERIFY2(std::abs(line.requested.y1()) <= 20.0 + 1e-9, "only the curve with a = 2 is drawn again");
}

void ZoomReadoutTest::zoomKeepsTheUsersCoefficients()
{
    Driver f;
    FunctionWindow& w = f.w();
    QVERIFY(f.Choose(QStringLiteral("Cosine")));
    // Typed without asking for a replot, so the result checked below shows that the zoom's own
    // replot read the box instead of refilling it.
    f.Type(1, QStringLiteral("2"));
    ZoomBy(f, QStringLiteral("o"));
    QCOMPARE(f.Box(1)->text(), QStringLiteral("2"));
    QCOMPARE(f.Result(), QStringLiteral("y = 5.Cos(2x)"));
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Cosine")), 1);
}

void ZoomReadoutTest::newTopicIsDrawnAtTheCurrentZoom()
{
    Driver f;
    FunctionWindow& w = f.w();
    ZoomBy(f, QStringLiteral("ii"));
    QVERIFY(f.Choose(QStringLiteral("Sine")));
    QCOMPARE(w.zoomFactor, 0.25);
    QCOMPARE(f.PlotArea()->ScaleWidth(), 90.0);
    const auto curve = f.plot.LinesOf(plot::kCyan);
    // Without this check an empty curve would pass the loop below unnoticed.
    QVERIFY(!curve.empty());
    for (const auto& line : curve) {
        // The width of 90 reaches 45 either side of the centre, and the height of 240 * 0.25 = 60
        // reaches 30.
        QVERIFY(line.requested.x1() >= -45 && line.requested.x1() <= 45);
        QVERIFY(std::abs(line.requested.y1()) < 30); // the standard test at this zoom
    }
}

// The offset from the centre is multiplied by the zoom. Divided by ten it gives y, and also x when
// no trigonometric plot applies; with Sine or Secant x is doubled instead and shown whole. At zoom
// 4, 30 pixels right make 120, shown as 12.0 or as 240.
void ZoomReadoutTest::readout_data()
{
    QTest::addColumn<QString>("onShow");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("expected");
    // 30 pixels right of and 20 above the centre (180, 120).
    const QPoint p(210, 100);
    QTest::newRow("nothing on show") << ""
                                     << "" << p << "(x = 3.0, y = 2.0)";
    QTest::newRow("Sine") << "Sine"
                          << "" << p << "(x = 60, y = 2.0)";
    QTest::newRow("Secant") << "Secant"
                            << "" << p << "(x = 60, y = 2.0)";
    // Reading help or opening a heading keeps the x scale of the last plot; plotting another
    // family, two rows on, drops it.
    QTest::newRow("help read after Sine") << "Sine,help"
                                          << "" << p << "(x = 60, y = 2.0)";
    QTest::newRow("heading opened after Sine") << "Sine,heading"
                                               << "" << p << "(x = 60, y = 2.0)";
    QTest::newRow("heading opened, nothing plotted") << "heading"
                                                     << "" << p << "(x = 3.0, y = 2.0)";
    QTest::newRow("another family after Sine") << "Sine,other"
                                               << "" << p << "(x = 3.0, y = 2.0)";
    QTest::newRow("zoom 4") << ""
                            << "oo" << p << "(x = 12.0, y = 8.0)";
    QTest::newRow("zoom 4, Sine") << "Sine"
                                  << "oo" << p << "(x = 240, y = 8.0)";
    // 30 * 0.25 / 10 = 0.75 is shown as 0.8, and 20 * 0.25 / 10 as 0.5.
    QTest::newRow("zoom 0.25, halves round away from zero") << ""
                                                            << "ii" << p << "(x = 0.8, y = 0.5)";
    QTest::newRow("left of and below the centre") << ""
                                                  << "" << QPoint(175, 121) << "(x = -0.5, y = -0.1)";
    QTest::newRow("left of and below, Sine") << "Sine"
                                             << "" << QPoint(175, 121) << "(x = -10, y = -0.1)";
    // One pixel off at zoom 0.25 is -0.025 in both directions, which must read 0.0 and not -0.0.
    QTest::newRow("rounding to zero shows no minus") << ""
                                                     << "ii" << QPoint(179, 121) << "(x = 0.0, y = 0.0)";
    QTest::newRow("top-left corner") << ""
                                     << "" << QPoint(0, 0) << "(x = -18.0, y = 12.0)";
    QTest::newRow("top-left corner, Sine") << "Sine"
                                           << "" << QPoint(0, 0) << "(x = -360, y = 12.0)";
}

void ZoomReadoutTest::readout()
{
    QFETCH(QString, onShow);
    QFETCH(QString, zoom);
    QFETCH(QPoint, pixel);
    QFETCH(QString, expected);
    Driver f;
    FunctionWindow& w = f.w();
    // The zoom comes before the topics, so any curve in these rows is drawn at the zoom already
    // set.
    ZoomBy(f, zoom);
    for (const QString& step : onShow.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("Sine"))
            QVERIFY(f.Choose(QStringLiteral("Sine")));
        else if (step == QLatin1String("Secant"))
            QVERIFY(f.Choose(QStringLiteral("Secant")));
        else if (step == QLatin1String("help"))
            QVERIFY(f.Choose(QStringLiteral("SetCoeff")));
        else if (step == QLatin1String("heading"))
            QVERIFY(f.Choose(QStringLiteral("Sinusoid")));
        else if (step == QLatin1String("other")) {
            // What every plot procedure of another family does on entry;
            // the menu group is left at "Sinusoid", as the exponential and
            // logarithmic functions leave it.
            w.currentTopic = QStringLiteral("Exponential");
            // Called once currentTopic holds the new name, since it is given just the window.
            EnterTopic(w);
            w.CoeffsInitialised(w.currentTopic) = 1;
            // With the group still "Sinusoid", the expected x of 3.0 rather than 60 shows that the
            // group alone must not decide the scale.
            QCOMPARE(w.currentGroup, QStringLiteral("Sinusoid"));
        }
    }
    MovePointer(f.PlotArea(), pixel);
    QCOMPARE(f.Label(ShownText::Readout)->Caption(), expected);
}

// The readout starts empty. Moves sent to the client area and to the theory text must neither
// blank it nor replace the last position.
void ZoomReadoutTest::readoutKeepsItsTextOutsideThePlotArea()
{
    Driver f;
    FunctionWindow& w = f.w();
    QCOMPARE(f.Label(ShownText::Readout)->Caption(), QString());
    MovePointer(f.PlotArea(), QPoint(210, 100));
    MovePointer(w.Client(), QPoint(500, 300));
    MovePointer(f.TheoryText(), QPoint(10, 10));
    QCOMPARE(f.Label(ShownText::Readout)->Caption(), QStringLiteral("(x = 3.0, y = 2.0)"));
}

// Same arithmetic as with Sine above: pixel (20, 14) is 160 left and 106 up, giving x = -320 and y
// = 10.6.
void ZoomReadoutTest::readoutFollowsThePointerOverTheLabels_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("expected");
    QTest::newRow("open grid") << QPoint(210, 100) << "(x = 60, y = 2.0)";
    QTest::newRow("over the title") << QPoint(20, 14) << "(x = -320, y = 10.6)";
    QTest::newRow("over the scale legend") << QPoint(20, 214) << "(x = -320, y = -9.4)";
    QTest::newRow("over the readout itself") << QPoint(310, 226) << "(x = 260, y = -10.6)";
    QTest::newRow("over +Y") << QPoint(172, 8) << "(x = -16, y = 11.2)";
}

void ZoomReadoutTest::readoutFollowsThePointerOverTheLabels()
{
    QFETCH(QPoint, pixel);
    QFETCH(QString, expected);
    Driver f;
    QVERIFY(f.Choose(QStringLiteral("Sine")));
    // Through the window system: the pointer may be over a label that sits
    // inside the plot area; the readout still follows it.
    QTest::mouseMove(f.PlotArea(), pixel);
    // The move may arrive only once events are processed, so this keeps running the event loop
    // until the caption matches or the wait times out.
    QTRY_COMPARE(f.Label(ShownText::Readout)->Caption(), expected);
}

// The class is declared in a .cpp, so its generated moc code is included here, after the
// declaration it depends on.
QTEST_MAIN(ZoomReadoutTest)
#include "test_zoom_readout.moc"
