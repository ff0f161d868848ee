// Lines on a drawing surface: horizontal and vertical lines are filled as
// rectangles, lines drawn while the busy pointer shows are painted together
// at its end. Neither may change a single pixel of the picture, nor what an
// observer is told, nor leave a change unpainted on the screen.
#include "Driver.h"
#include "TestSupport.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "ui/Clip.h"
#include "ui/Controls.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Compares what ui::Surface paints with a picture made by plain QPainter calls, pixel for pixel.
// Reference builds the expected image from a list of lines, and Draw sends the same list to a
// surface, once directly and once while a ui::BusyPointer is alive, which holds the lines back as
// a batch until its scope ends. The other tests read, clear, resize, show or destroy a surface
// around such a batch, replot a curve in the whole program, and compare a form's outlines. Scopes
// matter throughout: the closing brace after a BusyPointer is the step that ends the batch.
const QColor kBackground(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// Order within a list counts, since a later line covers an earlier one where they cross.
struct ColouredLine {
    QLineF line;
    QColor colour;
};
using Lines = std::vector<ColouredLine>;

// In logical units: whole pixels run from 0 to 59 across and 0 to 39 down, and the test lines are
// chosen around those limits.
constexpr QSize kSize(60, 40);

// What the painter makes of the lines, each clipped as the surface clips it
// and stroked on its own through the pixel centres.
QImage Reference(const Lines& lines, qreal ratio)
{
    // The image is sized in device pixels, so a ratio of 2 gives 120 x 80. Setting the ratio on it
    // next lets the painter go on working in logical units.
    QImage image(kSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kBackground);
    QPainter p(&image);
    // The clip reaches one unit past each edge, from (-1, -1) to (61, 41). A line from x = -30 to
    // 90 is thus drawn from -1 to 61, with its cut ends outside the picture.
    const QRectF clip(QPointF(-1, -1), QPointF(kSize.width() + 1, kSize.height() + 1));
    for (const ColouredLine& l : lines) {
        // A line wholly outside the clip yields no segment and leaves no mark.
        const auto clipped = ui::ClipSegment(l.line.p1(), l.line.p2(), clip);
        if (!clipped)
            continue;
        p.setPen(QPen(l.colour, 1));
        // Half a unit is added after clipping, so the end (3, 5) is stroked at (3.5, 5.5), the
        // middle of its pixel. Adding it before would change where the line is cut.
        p.drawLine(QLineF(clipped->first + QPointF(0.5, 0.5), clipped->second + QPointF(0.5, 0.5)));
    }
    return image;
}

std::unique_ptr<ui::Surface> MakeSurface()
{
    // The surface has no parent, so the unique_ptr is its sole owner.
    auto surface = std::make_unique<ui::Surface>(nullptr, kBackground);
    surface->resize(kSize);
    return surface;
}

void Draw(ui::Surface& surface, const Lines& lines)
{
    for (const ColouredLine& l : lines)
        surface.DrawLine(l.line.p1(), l.line.p2(), l.colour);
}

// Counts paints and gathers the area they covered.
class PaintWatcher : public QObject {
public:
    // The watcher sees the widget's events from here on, so it has to be made after any paints
    // that should not count.
    explicit PaintWatcher(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // The regions are united, so an area counts as painted even if several paint events
            // covered it in pieces.
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // Handing the event on to the base class lets the widget still paint itself. Returning
        // true would swallow the paint.
        return QObject::eventFilter(watched, event);
    }
};

// The fixed seed gives the same 4000 lines on each run, so a failure can be repeated. The index
// picks the kind of coordinate by its remainder over 5, the direction over 2 and the colour over
// 3. These have no common factor, so all 30 combinations occur.
Lines RandomAxisLines()
{
    // Ends on whole pixels, on pixel boundaries and just either side of them,
    // on the 1/64 steps of the painter's fixed point, and anywhere; partly
    // beyond the edges. (Surface lines run through pixel centres, so a pixel
    // boundary is half a unit off a whole number.)
    QRandomGenerator random(20240);
    Lines lines;
    for (int i = 0; i < 4000; ++i) {
        auto coordinate = [&](double low, double high) {
            const double v = low + (high - low) * random.generateDouble();
            // At most 0.00005 either way, enough to fall on one side of a pixel boundary. It is
            // drawn even for the kinds that don't use it, so each coordinate takes two numbers
            // from the generator.
            const double nudge = (random.generateDouble() - 0.5) * 1e-4;
            switch (i % 5) {
            case 0:
                return std::round(v);
            case 1:
                return std::round(v) - 0.5;
            case 2:
                return std::round(v) - 0.5 + nudge;
            case 3:
                // For example 10.3 becomes 659/64 = 10.296875.
                return std::round(v * 64) / 64;
            default:
                return v;
            }
        };
        const double a = coordinate(-3, 63);
        const double b = coordinate(-3, 63);
        // The line's fixed coordinate: y for a horizontal line, x for a vertical one. From -2 to
        // 42 it passes the top and bottom edges but not the right one.
        const double across = coordinate(-2, 42);
        const QColor colour = i % 3 == 0 ? kWhite : (i % 3 == 1 ? kBlue : kRed);
        lines.push_back({i % 2 ? QLineF(a, across, b, across) : QLineF(across, a, across, b), colour});
    }
    return lines;
}

} // namespace

// Lets a list of lines be a column of test data. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(Lines)

class SurfaceLinesTest : public QObject {
    Q_OBJECT
private slots:
    void samePixelsAsThePainter_data();
    void samePixelsAsThePainter();
    void observerToldOfEveryLineAtOnce();
    void readingThePictureInsideABatchShowsItsLines();
    void clearInsideABatchDropsItsLines();
    void resizeInsideABatchStartsAFreshPicture();
    void endOfBatchRepaintsTheLines();
    void surfaceGoneBeforeTheBatchEnds();
    void replotRepaintsTheCurve();
    void formOutlinesSameAsThePainter();
};

void SurfaceLinesTest::samePixelsAsThePainter_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::newRow("horizontal, whole pixels") << Lines{{QLineF(3, 5, 50, 5), kWhite}};
    QTest::newRow("horizontal, fractional ends")
        << Lines{{QLineF(3.25, 5.75, 50.6, 5.75), kWhite}, {QLineF(50.999, 7, 2.001, 7), kBlue}};
    QTest::newRow("vertical, fractional ends")
        << Lines{{QLineF(7.5, 2.2, 7.5, 30.9), kWhite}, {QLineF(9.99, 38.01, 9.99, 0.49), kRed}};
    // The first line is 0.0151 long, just under 1/64 = 0.015625, and the second only 0.001. Both
    // ends may round to the same step, and the surface must then do as the painter does.
    QTest::newRow("shorter than a fixed-point step")
        << Lines{{QLineF(10, 3.0001, 10, 3.0152), kWhite}, {QLineF(12.001, 4, 12.002, 4), kWhite}};
    // Start and end coincide, so the length is zero. The painter's result decides what such a line
    // leaves behind.
    QTest::newRow("a point") << Lines{{QLineF(20, 20, 20, 20), kWhite}, {QLineF(21.5, 22.5, 21.5, 22.5), kRed}};
    QTest::newRow("on the edges") << Lines{{QLineF(-1, 0, 61, 0), kWhite},
                                           {QLineF(0, -1, 0, 41), kWhite},
                                           {QLineF(59, -1, 59, 41), kBlue},
                                           {QLineF(-1, 39, 61, 39), kBlue}};
    // The ends at 1e300 can be drawn only once they are clipped, to y = -1 and 41.
    QTest::newRow("beyond the edges") << Lines{{QLineF(-30, 10, 90, 10), kWhite},
                                               {QLineF(30, -1e300, 30, 1e300), kRed}};
    // With the half unit added, y = -0.3 becomes 0.2, inside the first row, but -0.6 becomes -0.1,
    // above the picture.
    QTest::newRow("just left of and above the edges") << Lines{
        {QLineF(-0.4, 12, 10, 12), kWhite}, {QLineF(5, -0.3, 5, 9), kWhite}, {QLineF(2, -0.6, 20, -0.6), kRed}};
    // These cannot be filled as rectangles, so they exercise the surface's other way of drawing.
    QTest::newRow("oblique") << Lines{{QLineF(1, 1, 50, 33), kWhite}, {QLineF(40, 2, 3, 37), kBlue}};
    // All five lines pass through (30, 20), which must end up red. Painting a batch grouped by
    // colour or by direction would break this order.
    QTest::newRow("later colours cover earlier ones") << Lines{{QLineF(30, 0, 30, 40), kBlue},
                                                               {QLineF(0, 20, 60, 20), kRed},
                                                               {QLineF(30, 10, 30, 30), kBlue},
                                                               {QLineF(10, 10, 50, 30), kWhite},
                                                               {QLineF(0, 20, 60, 20), kRed}};
    QTest::newRow("random horizontal and vertical lines") << RandomAxisLines();
}

void SurfaceLinesTest::samePixelsAsThePainter()
{
    QFETCH(Lines, lines);
    auto alone = MakeSurface();
    Draw(*alone, lines);
    // The ratio is the surface's own, so the comparison holds on scaled screens too.
    const QImage expected = Reference(lines, alone->devicePixelRatioF());
    QCOMPARE(alone->Image(), expected);

    auto batched = MakeSurface();
    {
        ui::BusyPointer busy;
        Draw(*batched, lines);
    }
    // The batch has ended by now, and its result must equal the one drawn line by line.
    QCOMPARE(batched->Image(), expected);
}

void SurfaceLinesTest::observerToldOfEveryLineAtOnce()
{
    auto surface = MakeSurface();
    DrawRecorder recorder;
    surface->SetObserver(&recorder);
    // Still alive during the comparisons below, so they prove that the observer is told before the
    // batch is painted.
    ui::BusyPointer busy;
    surface->DrawLine(QPointF(1, 1), QPointF(20, 1), kBlue);
    surface->DrawLine(QPointF(-100, 5), QPointF(100, 5), kRed);
    surface->DrawLine(QPointF(1, 1), QPointF(20, 30), kBlue);
    QCOMPARE(recorder.lines.size(), std::size_t(3));
    QCOMPARE(recorder.lines[1].requested, QLineF(-100, 5, 100, 5));
    // The observer gets both the line as asked for, -100 to 100, and the part left after clipping,
    // -1 to 61.
    QCOMPARE(recorder.lines[1].drawn, QLineF(-1, 5, 61, 5));
    QCOMPARE(recorder.lines[2].colour, kBlue);
    // The recorder was declared after the surface and is destroyed before it, so the surface must
    // let go of it first.
    surface->SetObserver(nullptr);
}

void SurfaceLinesTest::readingThePictureInsideABatchShowsItsLines()
{
    auto surface = MakeSurface();
    ui::BusyPointer busy;
    surface->DrawLine(QPointF(0, 10), QPointF(59, 10), kRed);
    QCOMPARE(surface->ColourAt(QPointF(30, 10)), kRed);
    // A second line after the first read shows that reading does not leave later lines of the
    // batch unseen.
    surface->DrawLine(QPointF(0, 10), QPointF(59, 10), kBlue);
    QCOMPARE(surface->ColourAt(QPointF(30, 10)), kBlue);
}

void SurfaceLinesTest::clearInsideABatchDropsItsLines()
{
    auto surface = MakeSurface();
    surface->Clear();
    {
        ui::BusyPointer busy;
        surface->DrawLine(QPointF(0, 10), QPointF(59, 10), kRed);
        // The red line is still waiting at this point and must not appear when the batch ends. The
        // blue one, drawn after the clearing, must.
        surface->Clear();
        surface->DrawLine(QPointF(5, 0), QPointF(5, 39), kBlue);
    }
    QCOMPARE(surface->ColourAt(QPointF(30, 10)), kBackground);
    QCOMPARE(surface->ColourAt(QPointF(5, 10)), kBlue);
}

void SurfaceLinesTest::resizeInsideABatchStartsAFreshPicture()
{
    // A new size is a new picture from the background, batched or not.
    for (bool batched : {false, true}) {
        auto surface = MakeSurface();
        surface->Clear();
        {
            // An empty pointer means no batch, so both turns of the loop run the same steps.
            std::unique_ptr<ui::BusyPointer> busy(batched ? new ui::BusyPointer : nullptr);
            surface->DrawLine(QPointF(0, 10), QPointF(59, 10), kRed);
            surface->resize(kSize + QSize(10, 10));
        }
        QCOMPARE(surface->ColourAt(QPointF(30, 10)), kBackground);
    }
}

void SurfaceLinesTest::endOfBatchRepaintsTheLines()
{
    auto surface = MakeSurface();
    surface->show();
    // The first paints of a newly shown window are waited for and worked off before the watcher is
    // installed, or they would count as the batch's repaint.
    QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
    QApplication::processEvents();
    PaintWatcher watcher(surface.get());
    {
        ui::BusyPointer outer;
        {
            // Lines are drawn at both depths of nesting, and both must be on the screen once the
            // outer pointer has gone.
            ui::BusyPointer inner;
            surface->DrawLine(QPointF(10, 30), QPointF(50, 30), kRed);
        }
        surface->DrawLine(QPointF(20, 2), QPointF(20, 8), kBlue);
    }
    // Paint events come through the event loop, so the check waits for them.
    QTRY_VERIFY(watcher.paints > 0);
    // Both ends are included: 10 to 50 is 41 pixels, and 2 to 8 in the next check is 7.
    QVERIFY(watcher.painted.contains(QRect(10, 30, 41, 1)));
    QVERIFY(watcher.painted.contains(QRect(20, 2, 1, 7)));
    // Grabbing the widget makes it paint as a whole, which the watcher would record, so the checks
    // of the painted area have to come first.
    const QImage onScreen = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = surface->devicePixelRatioF();
    QCOMPARE(onScreen.pixelColor(QPoint(30, 30) * ratio), kRed);
    QCOMPARE(onScreen.pixelColor(QPoint(20, 5) * ratio), kBlue);
}

void SurfaceLinesTest::surfaceGoneBeforeTheBatchEnds()
{
    auto kept = MakeSurface();
    {
        ui::BusyPointer busy;
        {
            auto gone = MakeSurface();
            // This surface is destroyed with a line still waiting, while the batch goes on.
            gone->DrawLine(QPointF(0, 0), QPointF(59, 39), kRed);
        }
        kept->DrawLine(QPointF(0, 20), QPointF(59, 20), kRed);
        // Ending the batch paints the surface that is left, and only that.
    }
    QCOMPARE(kept->ColourAt(QPointF(30, 20)), kRed);
}

void SurfaceLinesTest::replotRepaintsTheCurve()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    QApplication::processEvents();
    user.ClearBeforePlot(false); // overlaid: nothing clears the area as a whole
    PaintWatcher watcher(user.PlotArea());
    // Sets the first coefficient, the amplitude, to 11.
    user.Type(0, QStringLiteral("11"));
    user.Replot();
    QTRY_VERIFY(watcher.paints > 0);
    // The crests and troughs of 11.sin(x), at -270, -90, 90 and 270 degrees.
    for (QPointF peak : {QPointF(-135, -110), QPointF(-45, 110), QPointF(45, -110), QPointF(135, 110)}) {
        // The points are in the plot's own units: x is half the degrees, and y is minus ten times
        // the value. At -270 degrees the sine is 1, so 11 lies at (-135, -110).
        const QPoint pixel = user.PlotArea()->ToPixel(peak).toPoint();
        QVERIFY2(watcher.painted.contains(QRect(pixel, QSize(1, 1))), qPrintable(QString::number(peak.x())));
        QCOMPARE(user.PlotArea()->ColourAt(peak), plot::kCyan);
    }
}

void SurfaceLinesTest::formOutlinesSameAsThePainter()
{
    const QColor grey(128, 128, 128);
    const QColor background(192, 192, 192);
    // Inside a parent, as in the window, so that it is painted moved.
    QWidget holder;
    holder.resize(100, 80);
    auto* form = new ui::Form(&holder, background, QSize(80, 50));
    form->move(7, 13);
    form->AddOutline(QRect(4, 4, 60, 30), grey);
    form->AddOutline(QRect(5, 5, 60, 30), kWhite);
    form->AddSunkenFrame(QRect(20, 12, 30, 10));
    form->AddOutline(QRect(70, 40, 1, 1), kRed); // a single pixel
    const qreal ratio = form->devicePixelRatioF();
    QImage shown = holder.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Cuts the form out of its parent's picture at the place it was moved to, in device pixels.
    shown = shown.copy(QRect(QPoint(7, 13) * ratio, QSize(80, 50) * ratio));
    shown.setDevicePixelRatio(ratio);

    QImage expected(QSize(80, 50) * ratio, QImage::Format_RGB32);
    expected.setDevicePixelRatio(ratio);
    expected.fill(background);
    QPainter p(&expected);
    auto outline = [&](const QRect& r, const QColor& colour) {
        p.setPen(QPen(colour, 1));
        // QRect's right and bottom are the last pixels inside: for the first outline 4 + 60 - 1 =
        // 63 and 4 + 30 - 1 = 33. A 1 x 1 rectangle shrinks to four lines on one point.
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        p.drawLine(r.left(), r.bottom(), r.left(), r.top());
    };
    outline(QRect(4, 4, 60, 30), grey);
    outline(QRect(5, 5, 60, 30), kWhite);
    p.setPen(QPen(Qt::black, 1));
    // The sunken frame runs one pixel outside its rectangle: 20 - 1 = 19 and 12 - 1 = 11 at the
    // top left, 20 + 30 = 50 and 12 + 10 = 22 at the bottom right. White is drawn after black and
    // so takes the two corners they share.
    p.drawLine(19, 11, 50, 11);
    p.drawLine(19, 11, 19, 22);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(19, 22, 50, 22);
    p.drawLine(50, 11, 50, 22);
    outline(QRect(70, 40, 1, 1), kRed);
    // The painter is closed before its image is read.
    p.end();
    QCOMPARE(shown, expected);
}

QTEST_MAIN(SurfaceLinesTest)
#include "test_surface_lines.moc"
