// Trace: the marker on the curve at the pointer's x, the readout of the
// curve's point, the keys that move it, the key points, and the overlay
// that never reaches the retained picture or the printed page.
#include "TestSupport.h"

#include "app/Topics.h"
#include "display/DisplaySize.h"
#include "output/Picture.h"
#include "plot/PlotArea.h"
#include "speech/Speech.h"
#include "teach/TeachingTools.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

const QColor kMarker = plot::kYellow;

QPoint PixelOf(FunctionWindow& w, QPointF plot)
{
    return w.plotArea.picPlot->ToPixel(plot).toPoint();
}

void PointAt(FunctionWindow& w, QPointF plot)
{
    QTest::mouseMove(w.plotArea.picPlot, PixelOf(w, plot));
}

void Press(FunctionWindow& w, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(&w), key);
}

// Types the texts into the slots and clicks Replot.
void TypeAndClickReplot(FunctionWindow& w, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        w.panel.txtCoeff[i]->setText(texts[i]);
    QTest::mouseClick(w.panel.picReplot, Qt::LeftButton);
}

// What the readout shows.
QString Readout(FunctionWindow& w)
{
    return w.plotArea.lblCoord->text();
}

// The plot area as the screen shows it, overlay included.
QImage OnScreen(FunctionWindow& w)
{
    return w.plotArea.picPlot->grab().toImage();
}

int MarkerPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kMarker)
                ++n;
    return n;
}

} // namespace

class TraceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsTheCurveAtThePointer();
    void leftAndRightMoveOneSample();
    void pageDownNamesTheKeyPoints();
    void poleShowsTheAsymptote();
    void upAndDownSwitchBranches();
    void verticalLineMovesUpAndDown();
    void overlayLeavesThePictureUntouched();
    void replotWithOtherCoefficientsDropsTheMarker();
    void greyedOutForTheExamples();
    void atDisplaySize200();
    void markerGrowsAndIsOutlined_data();
    void markerGrowsAndIsOutlined();
    void repeatedRootIsOneStop_data();
    void repeatedRootIsOneStop();
    void hostileCoefficients_data();
    void hostileCoefficients();

private:
    std::unique_ptr<WindowFixture> f_;
    FunctionWindow& w() { return f_->w(); }
    void TraceOn(const QStringList& topicPath);
};

void TraceTest::init()
{
    f_ = std::make_unique<WindowFixture>();
    ShowAndActivate(w());
}

void TraceTest::cleanup()
{
    f_.reset();
}

void TraceTest::TraceOn(const QStringList& topicPath)
{
    QVERIFY(ClickMenuPath(w(), topicPath));
    QVERIFY(ClickMenuPath(w(), {"View", "Trace"}));
    QVERIFY(teach::TeachingToolsOf(w())->mnTrace->Checked());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().plotArea.picPlot));
}

void TraceTest::followsTheCurveAtThePointer()
{
    TraceOn({"Function", "Trigonometric", "Sine"});
    // 5.Sin(x) at 90 degrees: plot x 45, whatever the pointer's height.
    PointAt(w(), QPointF(45, 80));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 90, y = 5.0)"));
    QCOMPARE(w().plotArea.lblCoord->accessibleName(), QStringLiteral("(x = 90, y = 5.0)"));
    auto* accessible = QAccessible::queryAccessibleInterface(w().plotArea.lblCoord);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("(x = 90, y = 5.0)"));
    // The cross sits on the curve at (45, -50), not at the pointer.
    const QImage screen = OnScreen(w());
    const QPoint at = PixelOf(w(), QPointF(45, -50));
    QCOMPARE(screen.pixelColor(at + QPoint(3, 0)), kMarker);
    QCOMPARE(screen.pixelColor(at + QPoint(0, -3)), kMarker);
    QVERIFY(screen.pixelColor(PixelOf(w(), QPointF(45, 80)) + QPoint(3, 0)) != kMarker);

    // T turns it off (and on) from anywhere but a text box, where it types.
    w().panel.sclCoeff[1]->setFocus();
    Press(w(), Qt::Key_T);
    QVERIFY(!teach::TeachingToolsOf(w())->mnTrace->Checked());
    Press(w(), Qt::Key_T);
    QVERIFY(teach::TeachingToolsOf(w())->mnTrace->Checked());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().plotArea.picPlot));
    w().panel.txtCoeff[0]->setFocus();
    Press(w(), Qt::Key_T);
    QCOMPARE(w().panel.txtCoeff[0]->text(), QStringLiteral("5t"));
    QVERIFY(teach::TeachingToolsOf(w())->mnTrace->Checked());
    QVERIFY(ClickMenuPath(w(), {"View", "Trace"}));
    QVERIFY(!teach::TeachingToolsOf(w())->mnTrace->Checked());
    QCOMPARE(MarkerPixels(OnScreen(w())), 0);
    PointAt(w(), QPointF(45, 80));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 90, y = -8.0)"));
}

void TraceTest::leftAndRightMoveOneSample()
{
    TraceOn({"Function", "Trigonometric", "Sine"});
    PointAt(w(), QPointF(45, 0));
    Press(w(), Qt::Key_Right);
    QCOMPARE(Readout(w()), QStringLiteral("(x = 92, y = 5.0)"));
    Press(w(), Qt::Key_Left);
    Press(w(), Qt::Key_Left);
    Press(w(), Qt::Key_Left);
    QCOMPARE(Readout(w()), QStringLiteral("(x = 86, y = 5.0)"));
    for (int i = 0; i < 43; ++i)
        Press(w(), Qt::Key_Left);
    QCOMPARE(Readout(w()), QStringLiteral("(x = 0, y = 0.0)"));
    // The scroll bars keep their keys: the coefficients did not move.
    QCOMPARE(w().panel.sclCoeff[0]->value(), 50);
}

void TraceTest::pageDownNamesTheKeyPoints()
{
    TraceOn({"Function", "Trigonometric", "Sine"});
    PointAt(w(), QPointF(0, 30));
    QSignalSpy spoken(w().findChild<speech::Speaker*>(), &speech::Speaker::Spoken);
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Maximum (90, 5.0)"));
    QCOMPARE(w().plotArea.lblCoord->accessibleName(), QStringLiteral("Maximum (90, 5.0)"));
    // And the program's speaker says it.
    QTRY_VERIFY(std::any_of(spoken.begin(), spoken.end(), [](const QList<QVariant>& message) {
        return message.at(0).toString() == QLatin1String("maximum at 90 degrees, 5");
    }));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Root, Inflection (180, 0.0)"));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Minimum (270, -5.0)"));
    Press(w(), Qt::Key_PageUp);
    Press(w(), Qt::Key_PageUp);
    Press(w(), Qt::Key_PageUp);
    QCOMPARE(Readout(w()), QStringLiteral("Root, Y-intercept, Inflection (0, 0.0)"));
    // From a key point, Right traces on from there.
    Press(w(), Qt::Key_Right);
    QCOMPARE(Readout(w()), QStringLiteral("(x = 2, y = 0.2)"));

    // The polynomial's points from its derivatives: y = x^3 - 3x + 2.
    QVERIFY(ClickMenuPath(w(), {"Function", "Polynomial"}));
    TypeAndReplot(w(), {"2", "-3", "0", "1", "0"});
    // Where the curve is out of view, from the pointer's x.
    PointAt(w(), QPointF(-150, 0));
    QVERIFY(!teach::TeachingToolsOf(w())->tracer.HasPoint());
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Root (-2.0, 0.0)"));
    PointAt(w(), QPointF(-15, 0));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Maximum (-1.0, 4.0)"));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Y-intercept, Inflection (0.0, 2.0)"));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Root, Minimum (1.0, 0.0)"));
    // The last key point in view stays.
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Root, Minimum (1.0, 0.0)"));
}

void TraceTest::poleShowsTheAsymptote()
{
    TraceOn({"Function", "Trigonometric", "Tangent"});
    PointAt(w(), QPointF(0, 0));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Pole (x = 90)"));
    // The asymptote line from top to bottom at plot x 45.
    const QImage screen = OnScreen(w());
    const int column = PixelOf(w(), QPointF(45, 0)).x();
    int marked = 0;
    for (int y = 0; y < screen.height(); ++y)
        if (screen.pixelColor(column, y) == kMarker)
            ++marked;
    QVERIFY2(marked > screen.height() * 9 / 10, qPrintable(QString::number(marked)));
}

void TraceTest::upAndDownSwitchBranches()
{
    // R = 5 about (1, 0).
    TraceOn({"Function", "Conic", "Circle"});
    PointAt(w(), QPointF(10, -30));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 1.0, y = 5.0)"));
    Press(w(), Qt::Key_Down);
    QCOMPARE(Readout(w()), QStringLiteral("(x = 1.0, y = -5.0)"));
    Press(w(), Qt::Key_Right);
    QCOMPARE(Readout(w()), QStringLiteral("(x = 1.1, y = -5.0)"));
    Press(w(), Qt::Key_Up);
    QCOMPARE(Readout(w()), QStringLiteral("(x = 1.1, y = 5.0)"));
    // The pointer picks the nearer branch.
    PointAt(w(), QPointF(10, 45));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 1.0, y = -5.0)"));
    // Outside the circle there is no point: the readout shows the pointer.
    PointAt(w(), QPointF(100, 20));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 10.0, y = -2.0)"));
    QCOMPARE(MarkerPixels(OnScreen(w())), 0);

    // The hyperbola has two values at each x outside its vertices.
    QVERIFY(ClickMenuPath(w(), {"Function", "Conic", "Hyperbola"}));
    PointAt(w(), QPointF(100, -5));
    const QString upper = Readout(w());
    QVERIFY2(upper.startsWith(QStringLiteral("(x = 10.0, y = 8.7")), qPrintable(upper));
    Press(w(), Qt::Key_Down);
    QCOMPARE(Readout(w()), QStringLiteral("(x = 10.0, y = -8.7)"));
}

void TraceTest::verticalLineMovesUpAndDown()
{
    TraceOn({"Function", "Line", "Two Point Form"});
    TypeAndReplot(w(), {"2", "1", "2", "-1"});
    PointAt(w(), QPointF(-50, -30));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 2.0, y = 3.0)"));
    Press(w(), Qt::Key_Down);
    Press(w(), Qt::Key_Down);
    QCOMPARE(Readout(w()), QStringLiteral("(x = 2.0, y = 2.8)"));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Root (2.0, 0.0)"));
}

void TraceTest::overlayLeavesThePictureUntouched()
{
    TraceOn({"Function", "Conic", "Ellipse"});
    const QImage before = w().plotArea.picPlot->Image();
    f_->plot.Reset();
    PointAt(w(), QPointF(0, -30));
    Press(w(), Qt::Key_PageDown);
    Press(w(), Qt::Key_Right);
    QVERIFY(w().plotArea.picPlot->HasOverlay());
    QVERIFY(MarkerPixels(OnScreen(w())) > 0);
    // Nothing was drawn into the surface, and the retained picture is the
    // same, pixel for pixel.
    QCOMPARE(f_->plot.lines.size(), std::size_t(0));
    QCOMPARE(f_->plot.circles.size(), std::size_t(0));
    QCOMPARE(f_->plot.clears, 0);
    QVERIFY(w().plotArea.picPlot->Image() == before);
    QCOMPARE(MarkerPixels(w().plotArea.picPlot->Image()), 0);
    // Outputs (print, export, copy) draw the surfaces from what was drawn
    // on them; a print shows the readout's own caption: the pointer's
    // position, not the trace. The PDF is read back by pdftotext.
    QCOMPARE(Readout(w()), QStringLiteral("(x = 0.1, y = 5.0)"));
    QImage page(w().Client()->size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        output::PaintPicture(painter, w(), {output::Area::WholeWindow, false});
    }
    QCOMPARE(MarkerPixels(page), 0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("trace.pdf"));
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.scale(writer.resolution() / 96.0, writer.resolution() / 96.0);
        output::Choice print{output::Area::WholeWindow, false};
        print.pointerReadout = true;
        output::PaintPicture(painter, w(), print);
    }
    const std::optional<QString> text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text);
    QVERIFY2(text->contains(QLatin1String("(x = 0.0, y = 3.0)")), qPrintable(*text));
    QVERIFY(!text->contains(QLatin1String("(x = 0.1, y = 5.0)")));
}

void TraceTest::replotWithOtherCoefficientsDropsTheMarker()
{
    TraceOn({"Function", "Trigonometric", "Sine"});
    PointAt(w(), QPointF(45, 0));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 90, y = 5.0)"));
    TypeAndReplot(w(), {"3", "1", "0"});
    QVERIFY(!w().plotArea.picPlot->HasOverlay());
    QTRY_COMPARE(Readout(w()), QStringLiteral("(x = 90, y = 0.0)"));
    // Then the point follows the pointer again, on the new curve.
    PointAt(w(), QPointF(45, 10));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 90, y = 3.0)"));

    // With Clear Before Plot off the picture stays, but the curve changed.
    QTest::mouseClick(w().panel.picClrLite, Qt::LeftButton);
    QCOMPARE(w().panel.chkClear->Value(), 0);
    w().plotArea.picPlot->setFocus();
    PointAt(w(), QPointF(45, 10));
    QVERIFY(w().plotArea.picPlot->HasOverlay());
    TypeAndClickReplot(w(), {"4", "1", "0"});
    QVERIFY(!w().plotArea.picPlot->HasOverlay());
    QTRY_VERIFY(!teach::TeachingToolsOf(w())->tracer.HasPoint());
    // Enter in a coefficient box replots too.
    PointAt(w(), QPointF(45, 22));
    QVERIFY(w().plotArea.picPlot->HasOverlay());
    w().panel.txtCoeff[0]->setText(QStringLiteral("4.5"));
    w().panel.txtCoeff[0]->setFocus();
    QTest::keyClick(w().panel.txtCoeff[0], Qt::Key_Return);
    QCOMPARE(w().strip.lblFnResult->Caption(), QStringLiteral("y = 4.5.Sin(x)"));
    QVERIFY(!w().plotArea.picPlot->HasOverlay());
    QTRY_VERIFY(!teach::TeachingToolsOf(w())->tracer.HasPoint());
    w().plotArea.picPlot->setFocus();
    PointAt(w(), QPointF(45, 20));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 90, y = 4.5)"));

    // Another topic takes it away too.
    QVERIFY(ClickMenuPath(w(), {"Function", "Conic", "Circle"}));
    QVERIFY(!w().plotArea.picPlot->HasOverlay());
}

void TraceTest::greyedOutForTheExamples()
{
    QVERIFY(ClickMenuPath(w(), {"Examples", "Globe"}));
    QAction* trace = MenuAction(w(), {"View", "Trace"});
    QVERIFY(trace);
    QVERIFY(!trace->isEnabled());
    QVERIFY(!ClickMenuPath(w(), {"View", "Trace"}));
    w().panel.sclCoeff[0]->setFocus();
    Press(w(), Qt::Key_T);
    QVERIFY(!trace->isChecked());
    PointAt(w(), QPointF(10, 10));
    QVERIFY(!w().plotArea.picPlot->HasOverlay());

    // A function again, and Trace is there; an example turns it off.
    QVERIFY(ClickMenuPath(w(), {"Function", "Trigonometric", "Cosine"}));
    QVERIFY(trace->isEnabled());
    QVERIFY(ClickMenuPath(w(), {"View", "Trace"}));
    QVERIFY(trace->isChecked());
    QVERIFY(ClickMenuPath(w(), {"Examples", "Orbits"}));
    QVERIFY(!trace->isChecked());
    QVERIFY(!trace->isEnabled());

    // A function plotted without a menu (as the command line does): T finds
    // Trace available at once.
    RunPlotTopic(w(), QStringLiteral("Sine"));
    w().panel.sclCoeff[0]->setFocus();
    Press(w(), Qt::Key_T);
    QVERIFY(trace->isChecked());
}

void TraceTest::atDisplaySize200()
{
    TraceOn({"Function", "Trigonometric", "Sine"});
    display::Of(w())->ShowAt(200);
    QTRY_COMPARE(w().plotArea.picPlot->width(), 720);
    PointAt(w(), QPointF(45, 80));
    QCOMPARE(Readout(w()), QStringLiteral("(x = 90, y = 5.0)"));
    const QImage screen = OnScreen(w());
    const QPoint at = PixelOf(w(), QPointF(45, -50));
    QCOMPARE(screen.pixelColor(at + QPoint(3, 0)), kMarker);
    // A long readout stays inside the plot area, clear of the "-Y" label.
    PointAt(w(), QPointF(-10, 0));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(w()), QStringLiteral("Root, Y-intercept, Inflection (0, 0.0)"));
    const QRect readout = w().plotArea.lblCoord->geometry();
    QVERIFY(QRect(QPoint(0, 0), w().plotArea.picPlot->size()).contains(readout));
    QVERIFY(!readout.intersects(w().plotArea.lblMinusY->geometry()));
}

void TraceTest::repeatedRootIsOneStop_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("stops"); // Page Down after Page Down from the left edge
    // Its maximum at (-6.7, 14.8) is above the view.
    QTest::newRow("x^2 (1 + 0.1x)") << QStringList{"0", "0", "1", "0.1", "0"}
                                    << QStringList{"Root (-10.0, 0.0)", "Inflection (-3.3, 7.4)",
                                                   "Root, Y-intercept, Minimum (0.0, 0.0)"};
    QTest::newRow("0.01 (x - 3)^4") << QStringList{"0.81", "-1.08", "0.54", "-0.12", "0.01"}
                                    << QStringList{"Y-intercept (0.0, 0.8)", "Root, Minimum (3.0, 0.0)"};
}

void TraceTest::repeatedRootIsOneStop()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, stops);
    TraceOn({"Function", "Polynomial"});
    TypeAndClickReplot(w(), texts);
    PointAt(w(), QPointF(-w().plotArea.picPlot->ScaleWidth() / 2 + 1, 0));
    QStringList seen;
    for (int i = 0; i < 12; ++i) {
        Press(w(), Qt::Key_PageDown);
        if (seen.isEmpty() || seen.last() != Readout(w()))
            seen << Readout(w());
    }
    QCOMPARE(seen.join(QStringLiteral("; ")), stops.join(QStringLiteral("; ")));
}

void TraceTest::markerGrowsAndIsOutlined_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("pointerX"); // in plot units; the marker is on the curve there
    for (int percent : {100, 250}) {
        // 5.Sin(x) at 90 degrees: on the navy background.
        QTest::addRow("crest at %d%%", percent) << percent << 45.0;
        // At the root at 0, where the white axes cross.
        QTest::addRow("root on the axes at %d%%", percent) << percent << 0.0;
    }
}

void TraceTest::markerGrowsAndIsOutlined()
{
    QFETCH(int, percent);
    QFETCH(double, pointerX);
    TraceOn({"Function", "Trigonometric", "Sine"});
    display::Of(w())->ShowAt(percent);
    const double f = percent / 100.0;
    QTRY_COMPARE(w().plotArea.picPlot->width(), static_cast<int>(std::lround(360 * f)));
    PointAt(w(), QPointF(pointerX, 80));
    const QImage screen = OnScreen(w());
    QCOMPARE(screen.devicePixelRatio(), 1.0);
    const QPoint centre = PixelOf(w(), QPointF(pointerX, -50 * std::sin(pointerX * 2 * M_PI / 180)));
    QCOMPARE(screen.pixelColor(centre), kMarker);
    auto yellowRun = [&](QPoint from, QPoint step) {
        int n = 0;
        for (QPoint at = from + step; screen.rect().contains(at) && screen.pixelColor(at) == kMarker; at += step)
            ++n;
        return n;
    };
    // The arms and the stroke grow with the size.
    const int arm = static_cast<int>(std::lround(5 * f));
    for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
        QVERIFY2(yellowRun(centre, step) >= arm - 1, qPrintable(QStringLiteral("%1 pixels along an arm, not %2")
                                                                    .arg(yellowRun(centre, step))
                                                                    .arg(arm)));
    const QPoint onArm = centre + QPoint(arm - 1, 0);
    const int stroke = 1 + yellowRun(onArm, QPoint(0, 1)) + yellowRun(onArm, QPoint(0, -1));
    QVERIFY2(stroke >= std::max(1, static_cast<int>(std::lround(f))), qPrintable(QString::number(stroke)));
    // Outlined all round: every yellow pixel of the cross touches only yellow
    // or the black of the outline, whatever is under it.
    int outline = 0;
    for (int y = centre.y() - 3 * arm; y <= centre.y() + 3 * arm; ++y)
        for (int x = centre.x() - 3 * arm; x <= centre.x() + 3 * arm; ++x) {
            const QPoint at(x, y);
            if (!screen.rect().contains(at) || screen.pixelColor(at) != kMarker)
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QColor next = screen.pixelColor(at + QPoint(dx, dy));
                    QVERIFY2(next == kMarker || next == QColor(Qt::black),
                             qPrintable(QStringLiteral("%1 beside the marker at %2, %3")
                                            .arg(next.name())
                                            .arg(x - centre.x())
                                            .arg(y - centre.y())));
                    outline += next == QColor(Qt::black) ? 1 : 0;
                }
        }
    QVERIFY(outline > 0);
}

void TraceTest::hostileCoefficients_data()
{
    QTest::addColumn<QStringList>("topic");
    QTest::addColumn<QString>("value");
    const QList<QStringList> topics{{"Function", "Trigonometric", "Sine"},     {"Function", "Trigonometric", "Tangent"},
                                    {"Function", "Trigonometric", "Cosecant"}, {"Function", "Conic", "Circle"},
                                    {"Function", "Conic", "Ellipse"},          {"Function", "Conic", "Parabola"},
                                    {"Function", "Conic", "Hyperbola"},        {"Function", "Polynomial"},
                                    {"Function", "Line", "Two Point Form"},    {"Function", "Line", "Line Segment"},
                                    {"Function", "Exp/Log", "Exponential"},    {"Function", "Exp/Log", "Logarithmic"}};
    for (const QStringList& topic : topics)
        for (const char* value : {"1e300", "-1e300", "1e-300", "0"})
            QTest::newRow(qPrintable(topic.last() + QLatin1Char(' ') + QLatin1String(value)))
                << topic << QString::fromLatin1(value);
}

void TraceTest::hostileCoefficients()
{
    // Whatever is typed, the marker and the key points answer at once with
    // a text, and nothing but the overlay changes.
    QFETCH(QStringList, topic);
    QFETCH(QString, value);
    TraceOn(topic);
    TypeAndReplot(w(), QStringList(5, value));
    const QImage before = w().plotArea.picPlot->Image();
    for (QPointF at : {QPointF(-170, 0), QPointF(0, 0), QPointF(37, -50), QPointF(170, 110)}) {
        PointAt(w(), at);
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Left})
            Press(w(), key);
        QVERIFY(!Readout(w()).isEmpty());
        // Only points in view are shown, so the readout stays short.
        QVERIFY2(Readout(w()).size() < 60, qPrintable(Readout(w())));
        QVERIFY(!Readout(w()).contains(QLatin1String("nan"), Qt::CaseInsensitive));
        QVERIFY(!Readout(w()).contains(QLatin1String("inf"), Qt::CaseInsensitive));
    }
    QVERIFY(w().plotArea.picPlot->Image() == before);
}

QTEST_MAIN(TraceTest)
#include "test_teach_trace.moc"
