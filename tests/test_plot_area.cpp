/*
 * Checks what the plot area draws, in two ways: through the fixture's record of lines and circles,
 * and through the colours and pixels of the finished picture. The record keeps a line both as
 * requested and as drawn after clipping, in plot units, and is reset before a test counts
 * anything, because the window has already drawn its grid when the fixture hands it over. Zoom
 * lives in two places, the window's factor and the surface's scale, which must agree before
 * DrawGrid is called. The later tests feed in values that are not finite or are far too large for
 * the painter.
 */
#include "TestSupport.h"
#include "plot/PlotArea.h"
#include "ui/Clip.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <set>

namespace {

// Sets the factor and the scale together and keeps the origin in the middle: at zoom 4, x runs
// from -720 to 720 and y from -480 to 480. Nothing is redrawn here; the caller draws the grid
// afterwards.
void SetZoom(FunctionWindow& w, double z)
{
    w.zoomFactor = z;
    w.plotArea.picPlot->SetScale(-180 * z, -120 * z, 360 * z, 240 * z);
}

// The exact comparison suits grid lines, whose two ends are given the same x.
bool Vertical(const QLineF& l) { return l.x1() == l.x2(); }

} // namespace

class PlotAreaTest : public QObject {
    Q_OBJECT
private slots:
    void gridLinesAtEachZoom_data();
    void gridLinesAtEachZoom();
    void greyLinesAndAxesAtZoomOne();
    void pixelsOfThePlotUnits();
    void gridTwiceEqualsOnce();
    void axisLabelsShownByGrid();
    void startUpShowsEmptyGridAndLabels();
    void clippingBeforeThePainter_data();
    void clippingBeforeThePainter();
    void nonFiniteAndHugePrimitivesAreSafe();
    void largeFilledCircleCoversWhatItShould();
};

// The counts follow from a line every 10 plot units, whatever the zoom. At zoom 1, x from -180 to
// 180 holds 37 multiples of 10 and y from -120 to 120 holds 25; at 0.25, x reaches only 45 either
// way, which leaves -40 to 40, or 9.
void PlotAreaTest::gridLinesAtEachZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    QTest::newRow("0.25") << 0.25 << 9 << 7;
    QTest::newRow("0.5") << 0.5 << 19 << 13;
    QTest::newRow("1") << 1.0 << 37 << 25;
    QTest::newRow("2") << 2.0 << 73 << 49;
    QTest::newRow("4") << 4.0 << 145 << 97;
}

void PlotAreaTest::gridLinesAtEachZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    WindowFixture f;
    SetZoom(f.w(), zoom);
    f.plot.Reset();
    DrawGrid(f.w().plotArea, f.w().zoomFactor);
    int v = 0;
    int h = 0;
    for (const auto& line : f.plot.lines) {
        // The axes are checked on their own below; the grid lines beneath them still count.
        if (line.colour == plot::kWhite)
            continue;
        (Vertical(line.requested) ? v : h)++;
        // Grid lines span the whole visible range across or down.
        if (Vertical(line.requested))
            QCOMPARE(line.requested.y2() - line.requested.y1(), 240 * zoom);
        else
            QCOMPARE(line.requested.x2() - line.requested.x1(), 360 * zoom);
    }
    QCOMPARE(v, vertical);
    QCOMPARE(h, horizontal);
    // The axes stop 20 pixels short of the edges at every zoom.
    const auto axes = f.plot.LinesOf(plot::kWhite);
    QCOMPARE(int(axes.size()), 2);
    // The order matters: the x axis is drawn first, then the y axis. At zoom z the left end lies
    // at (-160z + 180z)/z = 20 pixels, so z cancels out.
    QCOMPARE(axes[0].requested, QLineF(-160 * zoom, 0, 160 * zoom, 0));
    QCOMPARE(axes[1].requested, QLineF(0, -100 * zoom, 0, 100 * zoom));
    QCOMPARE(f.w().plotArea.picPlot->ToPixel(axes[0].requested.p1()), QPointF(20, 120));
    QCOMPARE(f.w().plotArea.picPlot->ToPixel(axes[1].requested.p2()), QPointF(180, 220));
}

void PlotAreaTest::greyLinesAndAxesAtZoomOne()
{
    WindowFixture f;
    f.plot.Reset();
    DrawGrid(f.w().plotArea, f.w().zoomFactor);
    std::set<double> greyX;
    std::set<double> greyY;
    for (const auto& line : f.plot.LinesOf(plot::kGrey))
        (Vertical(line.requested) ? greyX : greyY).insert(Vertical(line.requested) ? line.requested.x1()
                                                                                    : line.requested.y1());
    // Every fifth line is grey, at multiples of 50. The edges at 180 and 120 are not among them.
    QCOMPARE(greyX, (std::set<double>{-150, -100, -50, 0, 50, 100, 150}));
    QCOMPARE(greyY, (std::set<double>{-100, -50, 0, 50, 100}));
    // The axes are drawn last, over the grey lines through the origin.
    QCOMPARE(f.plot.lines.back().colour, plot::kWhite);
}

void PlotAreaTest::pixelsOfThePlotUnits()
{
    WindowFixture f;
    ui::Surface& area = *f.w().plotArea.picPlot;
    QCOMPARE(area.ToPixel(QPointF(0, 0)), QPointF(180, 120));
    QCOMPARE(area.ToPixel(QPointF(-180, -120)), QPointF(0, 0));
    // No grid is drawn in this test before the colours are read: it is the one from the window's
    // start.
    QCOMPARE(area.ColourAt(QPointF(0, 0)), plot::kWhite);
    QCOMPARE(area.ColourAt(QPointF(-180, -120)), plot::kBlue);
    // y grows downwards: y = 50 is the grey line 50 pixels below the axis.
    QCOMPARE(area.ToPixel(QPointF(5, 50)), QPointF(185, 170));
    QCOMPARE(area.ColourAt(QPointF(5, 50)), plot::kGrey);
    // Neither 5 nor 55 is a multiple of 10, so this point lies between the lines and shows the
    // background.
    QCOMPARE(area.ColourAt(QPointF(5, 55)), plot::kNavy);
    SetZoom(f.w(), 4);
    DrawGrid(f.w().plotArea, f.w().zoomFactor);
    // Four plot units per pixel: grid lines 2.5 pixels apart.
    QCOMPARE(area.ToPixel(QPointF(10, 0)).x() - area.ToPixel(QPointF(0, 0)).x(), 2.5);
    // The far corner maps to (720 + 720)/4 = 360 and (480 + 480)/4 = 240, one past the last pixel
    // each way.
    QCOMPARE(area.ToPixel(QPointF(720, 480)), QPointF(360, 240));
}

void PlotAreaTest::gridTwiceEqualsOnce()
{
    WindowFixture f;
    DrawGrid(f.w().plotArea, f.w().zoomFactor);
    const QImage once = f.w().plotArea.picPlot->Image().copy();
    // The diagonal crosses the gaps between grid lines, so it would still show if DrawGrid only
    // drew over the old picture instead of clearing it first.
    f.w().plotArea.picPlot->DrawLine(QPointF(-100, -100), QPointF(100, 100), plot::kCyan);
    DrawGrid(f.w().plotArea, f.w().zoomFactor);
    DrawGrid(f.w().plotArea, f.w().zoomFactor);
    QCOMPARE(f.w().plotArea.picPlot->Image(), once);
}

void PlotAreaTest::axisLabelsShownByGrid()
{
    WindowFixture f;
    // Hidden first, so that finding them shown afterwards is the work of DrawGrid and not of the
    // window's start.
    for (ui::Label* label :
         {f.w().plotArea.lblPlusY, f.w().plotArea.lblMinusX, f.w().plotArea.lblPlusX, f.w().plotArea.lblMinusY})
        label->hide();
    DrawGrid(f.w().plotArea, f.w().zoomFactor);
    struct Expect {
        ui::Label* label;
        QPoint at;
        const char* caption;
    };
    for (const Expect& e :
         {Expect{f.w().plotArea.lblPlusY, {166, 2}, "+Y"}, Expect{f.w().plotArea.lblMinusX, {0, 112}, "-X"},
          Expect{f.w().plotArea.lblPlusX, {341, 112}, "+X"}, Expect{f.w().plotArea.lblMinusY, {170, 220}, "-Y"}}) {
        // isHidden tells only whether the label itself was hidden, so the check does not depend on
        // the window being on screen.
        QVERIFY(!e.label->isHidden());
        QCOMPARE(e.label->pos(), e.at);
        QCOMPARE(e.label->Caption(), QString::fromLatin1(e.caption));
        QCOMPARE(e.label->parentWidget(), f.w().plotArea.picPlot);
    }
}

void PlotAreaTest::startUpShowsEmptyGridAndLabels()
{
    WindowFixture f;
    QCOMPARE(f.w().zoomFactor, 1.0);
    QCOMPARE(f.w().plotArea.lblFn->Caption(), QString());
    QCOMPARE(f.w().plotArea.lblScale->Caption(), QString());
    QCOMPARE(f.w().plotArea.lblCoord->Caption(), QString());
    QCOMPARE(f.w().plotArea.picPlot->geometry(), QRect(16, 16, 360, 240));
    QCOMPARE(f.w().plotArea.lblFn->pos(), QPoint(8, 8));
    QCOMPARE(f.w().plotArea.lblScale->pos(), QPoint(8, 208));
    QCOMPARE(f.w().plotArea.lblCoord->pos(), QPoint(306, 220));
    QCOMPARE(f.w().plotArea.picPlot->ColourAt(QPointF(0, 0)), plot::kWhite);
}

void PlotAreaTest::clippingBeforeThePainter_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    const QRectF r(-180, -120, 360, 240);
    Q_UNUSED(r);
    QTest::newRow("inside") << QPointF(-10, -10) << QPointF(10, 10) << true << QPointF(-10, -10) << QPointF(10, 10);
    QTest::newRow("across") << QPointF(-1000, 0) << QPointF(1000, 0) << true << QPointF(-180, 0) << QPointF(180, 0);
    // The distance between these ends, 2e308, is more than a double can hold, so clipping that
    // simply subtracts them would get infinity.
    QTest::newRow("huge ends") << QPointF(-1e308, 50) << QPointF(1e308, 50) << true << QPointF(-180, 50)
                               << QPointF(180, 50);
    // The heights span the whole area, but x is never below 200 and the right edge is at 180.
    QTest::newRow("outside") << QPointF(200, -200) << QPointF(300, 300) << false << QPointF() << QPointF();
    QTest::newRow("nan") << QPointF(std::nan(""), 0) << QPointF(10, 10) << false << QPointF() << QPointF();
    // One end lies inside, yet a segment with an end that is not finite is dropped whole.
    QTest::newRow("inf") << QPointF(0, 0) << QPointF(std::numeric_limits<double>::infinity(), 10) << false
                         << QPointF() << QPointF();
    // Here x does not change, so a slope taken over x would divide by zero.
    QTest::newRow("vertical through") << QPointF(30, -1e300) << QPointF(30, 1e300) << true << QPointF(30, -120)
                                      << QPointF(30, 120);
}

void PlotAreaTest::clippingBeforeThePainter()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(bool, visible);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    const auto clipped = ui::ClipSegment(a, b, QRectF(-180, -120, 360, 240));
    QCOMPARE(clipped.has_value(), visible);
    // A failed QCOMPARE leaves the test, so when visible is true the result surely holds a segment
    // here. Its ends keep the order of a and b.
    if (visible) {
        QCOMPARE(clipped->first, from);
        QCOMPARE(clipped->second, to);
    }
}

void PlotAreaTest::nonFiniteAndHugePrimitivesAreSafe()
{
    WindowFixture f;
    ui::Surface& area = *f.w().plotArea.picPlot;
    f.plot.Reset();
    const double inf = std::numeric_limits<double>::infinity();
    area.DrawLine(QPointF(0, std::nan("")), QPointF(10, 10), plot::kCyan);
    area.DrawCircle(QPointF(inf, 0), 5, plot::kCyan);
    area.DrawCircle(QPointF(0, 0), std::nan(""), plot::kCyan);
    // A negative radius is dropped like one that is not a number.
    area.DrawCircle(QPointF(0, 0), -5, plot::kCyan);
    area.SetPrintPosition(std::nan(""), 0);
    area.PrintRun(QStringLiteral("f"));
    QVERIFY(f.plot.lines.empty());
    QVERIFY(f.plot.circles.empty());
    // A circle far too large for the painter whose rim passes through the
    // area is traced as an almost straight line there, and nothing else.
    area.DrawCircle(QPointF(0, 1e7 + 20), 1e7, plot::kCyan);
    QCOMPARE(int(f.plot.circles.size()), 1);
    QCOMPARE(area.ColourAt(QPointF(105, 20)), plot::kCyan);
    // The blue grid line at y = 10 is untouched, 10 units above the rim.
    QCOMPARE(area.ColourAt(QPointF(105, 10)), plot::kBlue);
    for (const auto& line : f.plot.lines) {
        // The rim's top is at y = 20; 180 units to the side it has dropped by 180 x 180 / (2 x
        // 1e7), about 0.002, well within the 0.01 allowed.
        QVERIFY(std::abs(line.drawn.y1() - 20) < 0.01 && std::abs(line.drawn.y2() - 20) < 0.01);
        QVERIFY(std::abs(line.drawn.x1()) <= 181 && std::abs(line.drawn.x2()) <= 181);
    }
    // At 1e300 the rim's place is beyond double precision; it must still stay
    // inside the area's bounds when it is drawn at all.
    f.plot.Reset();
    area.DrawCircle(QPointF(0, 1e300), 1e300, plot::kCyan);
    // Passes as well when no line is drawn. The limits are the area's half sizes, 180 and 120,
    // with one unit to spare.
    for (const auto& line : f.plot.lines)
        QVERIFY(std::abs(line.drawn.x1()) <= 181 && std::abs(line.drawn.y1()) <= 121);
    // Circles wholly inside out of sight, or enclosing the whole area, draw nothing.
    f.plot.Reset();
    area.DrawCircle(QPointF(0, 0), 1e9, plot::kCyan);
    area.DrawCircle(QPointF(5000, 0), 10, plot::kCyan);
    QVERIFY(f.plot.circles.empty());
}

void PlotAreaTest::largeFilledCircleCoversWhatItShould()
{
    WindowFixture f;
    ui::Surface& area = *f.w().plotArea.picPlot;
    area.SetFillColor(QColor(0, 0, 255));
    // The fill stays on for later circles until it is switched off, hence the pairs of calls.
    area.SetFillSolid(true);
    area.Clear();
    // Rim along y = 0, disc below it.
    area.DrawCircle(QPointF(0, 1e12), 1e12, plot::kCyan);
    area.SetFillSolid(false);
    // y grows downwards and the centre is at y = 1e12, so positive y is inside the disc and
    // negative y outside.
    QCOMPARE(area.ColourAt(QPointF(-100, 50)), QColor(0, 0, 255));
    QCOMPARE(area.ColourAt(QPointF(100, -50)), plot::kNavy);
    // A small filled circle drawn by the painter.
    area.Clear();
    area.SetFillSolid(true);
    area.DrawCircle(QPointF(0, 0), 50, plot::kCyan);
    area.SetFillSolid(false);
    QCOMPARE(area.ColourAt(QPointF(10, 10)), QColor(0, 0, 255));
    // The rim takes the colour passed to DrawCircle, not the fill colour.
    QCOMPARE(area.ColourAt(QPointF(50, 0)), plot::kCyan);
    QCOMPARE(area.ColourAt(QPointF(60, 0)), plot::kNavy);
}

QTEST_MAIN(PlotAreaTest)
#include "test_plot_area.moc"
