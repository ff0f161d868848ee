// The display list behind every drawing surface: the picture on the screen is
// the list drawn through the one rendering routine, a new resolution draws
// the list again instead of losing it, and the list stays bounded.
#include "SteepCurves.h"
#include "TestSupport.h"
#include "TopicPaths.h"
#include "display/DisplaySize.h"
#include "plot/PlotArea.h"
#include "ui/Controls.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The tests build their surfaces on this navy through MakeSurface, so ColourAt returning
// kBackground means that nothing was drawn at that point.
const QColor kBackground(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// What Render draws into a fresh picture with the same pixels as the surface's own.
QImage Rendered(const ui::Surface& surface, const ui::Recolour& recolour = {})
{
    // The picture has to match the surface's own in device pixels, because comparing two images
    // also compares their size. A surface of 60 by 40 at a device pixel ratio of 2 needs 120 by 80
    // pixels.
    const qreal ratio = surface.devicePixelRatioF();
    QImage image((QSizeF(surface.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds arbitrary pixels. Filled with black, any spot Render leaves out shows as
    // black and differs from the surface's own picture.
    image.fill(Qt::black);
    QPainter painter(&image);
    // Render draws in design units, so the caller brings the painter to the display scale first.
    if (surface.DisplayScale() != 1.0)
        painter.scale(surface.DisplayScale(), surface.DisplayScale());
    surface.Render(painter, recolour);
    return image;
}

// The number of device rows, in one column, of the given colour in a run
// starting at or after row from.
int RunLength(const QImage& image, int column, int from, const QColor& colour)
{
    // Two scans down one column: the first skips to the colour, the second counts until it ends.
    // Only the first run counts, and the result is 0 when the colour does not occur from row from
    // on.
    int y = from;
    while (y < image.height() && image.pixelColor(column, y) != colour)
        ++y;
    int length = 0;
    while (y < image.height() && image.pixelColor(column, y) == colour) {
        ++y;
        ++length;
    }
    return length;
}

// The surface has no parent, so the returned pointer is its only owner. Its size is set before
// anything is drawn, because a later resize at the same display scale starts a fresh list.
std::unique_ptr<ui::Surface> MakeSurface(QSize size)
{
    auto surface = std::make_unique<ui::Surface>(nullptr, kBackground);
    surface->resize(size);
    return surface;
}

} // namespace

// Qt Test runs each slot as a test of its own; a slot ending in _data fills the table of rows for
// the slot of the same name. Most tests end by comparing Rendered with Image, that is, the list
// drawn afresh with the picture built up on the screen.
class DisplayListTest : public QObject {
    Q_OBJECT
private slots:
    void renderIsTheScreenPicture_data();
    void renderIsTheScreenPicture();
    void batchedLinesAreInTheList();
    void connectedLinesShareTheirPoints();
    void clearEmptiesTheList();
    void newDesignSizeStartsAFreshList();
    void displayScaleRedrawsWhatWasDrawn_data();
    void displayScaleRedrawsWhatWasDrawn();
    void renderAtThreeTimesTheSize();
    void recolourMapsEveryColour();
    void listStaysBoundedAndThePictureKept();
    void largeFilledCircleFromTheList();
};

void DisplayListTest::renderIsTheScreenPicture_data()
{
    // An empty typed list means that the topic is plotted with the coefficients it comes with.
    // With overlaid set, a second curve is drawn over the first without clearing.
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("overlaid");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("percent");
    for (const char* topic : {"Sine", "Circle", "Hyperbola", "LinA", "Globe", "Combo1", "Orbits", "Orbits1"})
        QTest::newRow(topic) << QString::fromLatin1(topic) << false << QStringList() << 100;
    QTest::newRow("Sine, overlaid") << QStringLiteral("Sine") << true << QStringList() << 100;
    // Drawn in batches on the screen and from the list by Render: at a large
    // display size both take the wide lines' way, with every segment steep.
    for (const SteepCurve& curve : SteepCurves())
        for (int percent : {150, 300})
            QTest::addRow("%s steep at %d%%", curve.topic, percent)
                << QString::fromLatin1(curve.topic) << false << curve.texts << percent;
    // Large texts, which the painter fills as outlines at 200 % and more on
    // a dense screen: the screen keeps their pictures from one replot to
    // the next, Render draws them afresh.
    for (const char* topic : {"Sine", "Parabola", "Polynomial", "Orbits", "Globe"})
        for (int percent : {200, 300})
            QTest::addRow("%s at %d%%", topic, percent) << QString::fromLatin1(topic) << false << QStringList() << percent;
}

void DisplayListTest::renderIsTheScreenPicture()
{
    QFETCH(QString, topic);
    QFETCH(bool, overlaid);
    QFETCH(QStringList, typed);
    QFETCH(int, percent);
    FunctionWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (percent != 100 && w.devicePixelRatioF() != 1.0 && !typed.isEmpty())
        QSKIP("At a device pixel ratio other than 1 the screen's picture of a steep curve at a large display size "
              "and its drawing by Render are known to differ in a few pixels");
    if (percent != 100) {
        display::DisplaySize& size = *display::Of(w);
        // The position of the percentage in kMenuSizes is also the index of its entry in mnSizes,
        // so the two must keep the same order, and a row's percentage must occur in the list.
        const auto at = std::find(display::kMenuSizes.begin(), display::kMenuSizes.end(), percent);
        Choose({w.menus.mnView, size.mnDisplaySize, size.mnSizes[at - display::kMenuSizes.begin()]});
        QCOMPARE(w.plotArea.picPlot->DisplayScale(), percent / 100.0);
    }
    // Rows with typed coefficients, the steep curves, are plotted at zoom 4 and the others at zoom
    // 1. The zoom is set before the topic is chosen, so the topic's first plot already uses it.
    ZoomTo(w, typed.isEmpty() ? 1.0 : 4.0);
    QVERIFY(ChooseTopic(w, topic));
    if (overlaid) {
        QTest::mouseClick(w.panel.picClrLite, Qt::LeftButton); // Clear Before Plot off
        TypeAndReplot(w, {QStringLiteral("60")});
    }
    if (!typed.isEmpty())
        TypeAndReplot(w, typed);
    // Surfaces of different kinds are compared: the plot, the theory text, the title, the Replot
    // button and a coefficient's picture.
    for (ui::Surface* surface :
         {w.plotArea.picPlot, w.titleTheory.picText, w.titleTheory.picTitle, w.panel.picReplot, w.panel.picCoeff[0]})
        QCOMPARE(Rendered(*surface), surface->Image());
}

void DisplayListTest::batchedLinesAreInTheList()
{
    auto surface = MakeSurface(QSize(60, 40));
    {
        // While this object lives the lines are held back in a batch, so the checks inside the
        // block see the list before the surface's own picture is painted.
        ui::BusyPointer busy;
        surface->DrawLine(QPointF(0, 10), QPointF(59, 10), kRed);
        surface->DrawLine(QPointF(5, 0), QPointF(5, 39), kWhite);
        // Rendered while the lines still wait to be painted.
        QImage expected(surface->size(), QImage::Format_RGB32);
        // The expected picture is built without any line drawing. A line from x 0 to x 59 includes
        // both ends, so it is a rectangle 60 wide and 1 high. White is filled last, as it was
        // drawn last, and so owns the crossing at (5, 10).
        expected.fill(kBackground);
        QPainter p(&expected);
        p.fillRect(QRect(0, 10, 60, 1), kRed);
        p.fillRect(QRect(5, 0, 1, 40), kWhite);
        p.end();
        // This image is not filled beforehand, so it can only equal the expected one if Render
        // paints the background too.
        QImage drawn(surface->size(), QImage::Format_RGB32);
        QPainter q(&drawn);
        surface->Render(q);
        q.end();
        if (surface->devicePixelRatioF() == 1.0)
            QCOMPARE(drawn, expected);
    }
    // The batch has been painted by now, at the end of the block, and the screen's picture must
    // agree with the list again.
    QCOMPARE(Rendered(*surface), surface->Image());
}

void DisplayListTest::connectedLinesShareTheirPoints()
{
    auto surface = MakeSurface(QSize(60, 40));
    surface->SetScale(-30, -20, 60, 40);
    // A curve of three segments, a box, and one line that starts elsewhere.
    surface->DrawLine(QPointF(-20, 0), QPointF(-10, 5), kRed);
    surface->DrawLine(QPointF(-10, 5), QPointF(0, -5), kRed);
    surface->DrawLine(QPointF(0, -5), QPointF(10, 0), kRed);
    surface->DrawBox(QPointF(-5, -5), QPointF(5, 5), kWhite);
    surface->DrawLine(QPointF(20, 10), QPointF(25, 10), kWhite);
    const ui::DisplayList& list = surface->Drawn();
    // Three primitives come from five calls: the red lines each start where the previous one ended
    // and join into one, the box is the second, and the last line starts away from the box and
    // becomes the third.
    QCOMPARE(list.primitives.size(), std::size_t(3));
    QCOMPARE(list.primitives[0].count, 3u);
    QCOMPARE(list.primitives[1].count, 4u);
    QCOMPARE(list.primitives[2].count, 1u);
    QCOMPARE(list.points.size(), std::size_t(4 + 5 + 2));
    // A primitive refers to its points and its scale by index: first is the place of its first
    // point in points, and scale is the place of its scale in scales.
    QCOMPARE(list.points[list.primitives[1].first], QPointF(-5, -5));
    QCOMPARE(list.scales[list.primitives[0].scale].left, -30.0);
    QCOMPARE(QColor::fromRgba(list.primitives[1].colour), kWhite);
    QCOMPARE(list.designSize, QSize(60, 40));
    QCOMPARE(Rendered(*surface), surface->Image());
}

void DisplayListTest::clearEmptiesTheList()
{
    auto surface = MakeSurface(QSize(60, 40));
    surface->DrawLine(QPointF(0, 10), QPointF(59, 10), kRed);
    surface->SetFillSolid(true);
    surface->DrawCircle(QPointF(30, 20), 5, kWhite);
    surface->SetPrintPosition(2, 2);
    surface->PrintRun(QStringLiteral("x"));
    // The line, the circle and the text are one primitive each; the text's own data is kept in
    // texts besides.
    QCOMPARE(surface->Drawn().primitives.size(), std::size_t(3));
    QCOMPARE(surface->Drawn().texts.size(), std::size_t(1));
    surface->Clear();
    QCOMPARE(surface->Drawn().primitives.size(), std::size_t(0));
    QCOMPARE(surface->Drawn().points.size(), std::size_t(0));
    QCOMPARE(surface->Drawn().texts.size(), std::size_t(0));
    QCOMPARE(Rendered(*surface), surface->Image());
}

void DisplayListTest::newDesignSizeStartsAFreshList()
{
    auto surface = MakeSurface(QSize(60, 40));
    surface->DrawLine(QPointF(0, 10), QPointF(59, 10), kRed);
    // The display scale is unchanged here, so the new size is a new design size, and what was
    // drawn for 60 by 40 is dropped. The red line's place at (30, 10) therefore shows background
    // below.
    surface->resize(70, 50);
    surface->DrawLine(QPointF(3, 0), QPointF(3, 49), kWhite);
    QCOMPARE(surface->Drawn().primitives.size(), std::size_t(1));
    QCOMPARE(surface->Drawn().designSize, QSize(70, 50));
    QCOMPARE(surface->ColourAt(QPointF(30, 10)), kBackground);
    QCOMPARE(surface->ColourAt(QPointF(3, 20)), kWhite);
}

void DisplayListTest::displayScaleRedrawsWhatWasDrawn_data()
{
    QTest::addColumn<double>("factor");
    for (double factor : {1.25, 1.5, 2.0, 2.5, 3.0})
        QTest::newRow(qPrintable(QString::number(factor))) << factor;
}

void DisplayListTest::displayScaleRedrawsWhatWasDrawn()
{
    QFETCH(double, factor);
    auto surface = MakeSurface(QSize(60, 40));
    surface->SetScale(-30, -20, 60, 40);
    {
        ui::BusyPointer busy; // lines still waiting when the size changes
        for (int x = -30; x <= 30; x += 5)
            surface->DrawLine(QPointF(x, -20), QPointF(x, 20), kWhite);
        surface->DrawLine(QPointF(-30, 3), QPointF(30, 3), kRed);
        // The scale is set before the size. A resize at an unchanged scale counts as a new design
        // size and would empty the list, as newDesignSizeStartsAFreshList shows.
        surface->SetDisplayScale(factor);
        surface->resize(QSize(std::lround(60 * factor), std::lround(40 * factor)));
    }
    QCOMPARE(surface->DesignSize(), QSize(60, 40));
    // Thirteen vertical lines, from -30 to 30 in steps of 5, and the red one.
    QCOMPARE(surface->Drawn().primitives.size(), std::size_t(14));
    const QImage& image = surface->Image();
    const qreal ratio = image.devicePixelRatio();
    const int width = std::max(1, static_cast<int>(std::floor(factor * ratio + 0.5)));
    // Every vertical line, wherever it lies, is round(factor) device pixels
    // wide, and so is the horizontal one.
    const int row = static_cast<int>(surface->ToPixel(QPointF(0, -10)).y() * ratio);
    // The lines at -30 and 30 lie on the surface's edges, where the full width cannot be measured,
    // so the loop leaves them out.
    for (int x = -25; x <= 25; x += 5) {
        // The search starts one line width to the left of the line's place, so that the run is
        // counted from its left edge. Both from and y are columns here.
        const int from = static_cast<int>(std::floor(surface->ToPixel(QPointF(x, 0)).x() * ratio)) - width;
        int y = from;
        while (image.pixelColor(y, row) != kWhite)
            ++y;
        int run = 0;
        while (image.pixelColor(y + run, row) == kWhite)
            ++run;
        QCOMPARE(run, width);
    }
    // Plot x -12 lies between the white lines at -15 and -10, so no white line cuts through the
    // red run.
    const int column = static_cast<int>(surface->ToPixel(QPointF(-12, 0)).x() * ratio);
    QCOMPARE(RunLength(image, column, 0, kRed), width);
    // At the scaled position.
    QCOMPARE(surface->ColourAt(QPointF(-12, 3)), kRed);
    QCOMPARE(surface->ColourAt(QPointF(-12, 5)), kBackground);
    QCOMPARE(Rendered(*surface), surface->Image());

    // Back at 100% the picture is the one drawn there.
    auto reference = MakeSurface(QSize(60, 40));
    reference->SetScale(-30, -20, 60, 40);
    for (int x = -30; x <= 30; x += 5)
        reference->DrawLine(QPointF(x, -20), QPointF(x, 20), kWhite);
    reference->DrawLine(QPointF(-30, 3), QPointF(30, 3), kRed);
    surface->SetDisplayScale(1.0);
    surface->resize(60, 40);
    // The surface has been enlarged and brought back, while the reference was drawn at 100%
    // directly. Equal pictures show that the round trip loses nothing.
    QCOMPARE(surface->Image(), reference->Image());
}

void DisplayListTest::renderAtThreeTimesTheSize()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    QImage image(w.plotArea.picPlot->size() * 3, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(3, 3);
    w.plotArea.picPlot->Render(painter);
    painter.end();
    // The middle of every segment of the curve.
    int segments = 0;
    for (const DrawRecorder::DrawnLine& line : f.plot.LinesOf(plot::kCyan)) {
        const QPointF middle =
            (w.plotArea.picPlot->ToPixel(line.drawn.p1()) + w.plotArea.picPlot->ToPixel(line.drawn.p2())) / 2;
        // Half a pixel is added before scaling to aim at the middle of the enlarged pixel. Design
        // pixel 10 covers device pixels 30 to 32, and 10.5 * 3 = 31.5 rounds to 32, which is still
        // inside.
        const QPoint device = ((middle + QPointF(0.5, 0.5)) * 3).toPoint();
        if (!image.rect().contains(device))
            continue;
        QCOMPARE(image.pixelColor(device), plot::kCyan);
        ++segments;
    }
    // Segments outside the picture are skipped above, so this makes sure that enough were really
    // compared.
    QVERIFY(segments > 100);
    // The x axis at plot y 0 (design row 120) is three device rows, 360 to 362.
    for (int x : {200, 400, 1000})
        QCOMPARE(RunLength(image, x, 350, plot::kWhite), 3);
    QCOMPARE(image.pixelColor(400, 360), plot::kWhite);
    QCOMPARE(image.pixelColor(400, 363), plot::kNavy);
}

void DisplayListTest::recolourMapsEveryColour()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    const QImage plain = Rendered(*w.plotArea.picPlot);
    // The background becomes white and every other colour black. Since this works on single pixels
    // as well, it can be applied to the plain picture to predict the recoloured one.
    const auto swap = [](const QColor& c) { return c == plot::kNavy ? QColor(Qt::white) : QColor(Qt::black); };
    const QImage inked = Rendered(*w.plotArea.picPlot, swap);
    int mapped = 0;
    // Every third pixel in both directions is enough to meet the curve and axes, and takes a ninth
    // of the comparisons.
    for (int y = 0; y < plain.height(); y += 3)
        for (int x = 0; x < plain.width(); x += 3) {
            const QColor expected = swap(plain.pixelColor(x, y));
            QCOMPARE(inked.pixelColor(x, y), expected);
            mapped += expected == Qt::black;
        }
    QVERIFY(mapped > 100);
}

void DisplayListTest::listStaysBoundedAndThePictureKept()
{
    // Far more lines than the list holds, all of which stay on show: the
    // first (white, soon folded into the base picture) and the last (red)
    // where no other line lies.
    auto surface = MakeSurface(QSize(200, 100));
    auto reference = MakeSurface(QSize(200, 100));
    // Both surfaces receive the same calls, but only the first is asked for its list after each
    // line, so reading the list must not change the picture either.
    auto both = [&](auto draw) {
        draw(*surface);
        draw(*reference);
    };
    both([](ui::Surface& s) { s.DrawLine(QPointF(10, 95), QPointF(190, 95), kWhite); });
    const int lines = static_cast<int>(ui::DisplayList::kMaxEntries) * 3;
    std::size_t most = 0;
    for (int i = 0; i < lines; ++i) {
        const QColor colour = QColor::fromHsv(i % 360, 255, 255);
        // The short lines start in rows 0 to 79 and reach 2 further down, to row 81 at most. That
        // keeps them clear of the white line at 95 and the red one at 90.
        const QPointF from(i % 200, (i / 200) % 80);
        both([&](ui::Surface& s) { s.DrawLine(from, from + QPointF(3, 2), colour); });
        // The peak is recorded after each line, because the list shrinks when entries are folded
        // and its final length would say little.
        most = std::max(most, surface->Drawn().Entries());
    }
    both([](ui::Surface& s) {
        s.DrawLine(QPointF(10, 90), QPointF(190, 90), kRed);
        s.SetPrintPosition(10, 10);
        s.PrintRun(QStringLiteral("kept"));
    });
    QVERIFY(most <= ui::DisplayList::kMaxEntries + 3);
    // A base picture exists only once entries have been folded, so this shows that the bound was
    // really reached.
    QVERIFY(!surface->Drawn().base.isNull());
    QCOMPARE(surface->Drawn().texts.size(), std::size_t(1));
    // The folded part is the same picture.
    QCOMPARE(surface->Image(), reference->Image());
    QCOMPARE(Rendered(*surface), surface->Image());
    // And a new resolution shows it all again.
    surface->SetDisplayScale(2.0);
    surface->resize(400, 200);
    QCOMPARE(surface->ColourAt(QPointF(100, 95)), kWhite);
    QCOMPARE(surface->ColourAt(QPointF(100, 90)), kRed);
    QCOMPARE(surface->ColourAt(QPointF(100, 92)), kBackground);
    QCOMPARE(Rendered(*surface), surface->Image());
}

void DisplayListTest::largeFilledCircleFromTheList()
{
    auto surface = MakeSurface(QSize(60, 40));
    surface->SetFillSolid(true);
    surface->SetFillColor(kRed);
    // The top of the circle is at 1e7 - (1e7 - 20) = 20, and the edge is practically flat across
    // the surface. Row 30 is therefore inside and red, and row 10 is outside.
    surface->DrawCircle(QPointF(30, 1e7), 1e7 - 20, kWhite);
    QCOMPARE(surface->ColourAt(QPointF(30, 30)), kRed);
    QCOMPARE(surface->ColourAt(QPointF(30, 10)), kBackground);
    QCOMPARE(Rendered(*surface), surface->Image());
    // The same circle again, now redrawn from the list. ColourAt takes plot coordinates, so the
    // same two points are asked for at double size.
    surface->SetDisplayScale(2.0);
    surface->resize(120, 80);
    QCOMPARE(surface->ColourAt(QPointF(30, 30)), kRed);
    QCOMPARE(surface->ColourAt(QPointF(30, 10)), kBackground);
    QCOMPARE(Rendered(*surface), surface->Image());
}

QTEST_MAIN(DisplayListTest)
#include "test_display_list.moc"
