// Trace: the marker on the curve at the pointer's x, the readout of the
// curve's point, the keys that move it, the key points, and the overlay
// that never reaches the retained picture or the printed page.
#include "Driver.h"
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

QPoint PixelOf(Driver& user, QPointF plot)
{
    return user.PlotArea()->ToPixel(plot).toPoint();
}

void PointAt(Driver& user, QPointF plot)
{
    QTest::mouseMove(user.PlotArea(), PixelOf(user, plot));
}

void Press(FunctionWindow& w, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(&w), key);
}

// Types the texts into the slots and clicks Replot.
void TypeAndClickReplot(Driver& user, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        user.Box(i)->setText(texts[i]);
    QTest::mouseClick(user.ReplotButton(), Qt::LeftButton);
}

// What the readout shows.
QString Readout(Driver& user)
{
    return user.Label(ShownText::Readout)->text();
}

// The plot area as the screen shows it, overlay included.
QImage OnScreen(Driver& user)
{
    return user.PlotArea()->grab().toImage();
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
    std::unique_ptr<Driver> f_;
    FunctionWindow& w() { return f_->w(); }
    Driver& user() { return *f_; }
    void TraceOn(const QStringList& topicPath);
};

void TraceTest::init()
{
    f_ = std::make_unique<Driver>();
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
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(user().PlotArea()));
}

void TraceTest::followsTheCurveAtThePointer()
{
    TraceOn({"Function", "Trigonometric", "Sine"});
    // 5.Sin(x) at 90 degrees: plot x 45, whatever the pointer's height.
    PointAt(user(), QPointF(45, 80));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 90, y = 5.0)"));
    QCOMPARE(user().Label(ShownText::Readout)->accessibleName(), QStringLiteral("(x = 90, y = 5.0)"));
    auto* accessible = QAccessible::queryAccessibleInterface(user().Label(ShownText::Readout));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("(x = 90, y = 5.0)"));
    // The cross sits on the curve at (45, -50), not at the pointer.
    const QImage screen = OnScreen(user());
    const QPoint at = PixelOf(user(), QPointF(45, -50));
    QCOMPARE(screen.pixelColor(at + QPoint(3, 0)), kMarker);
    QCOMPARE(screen.pixelColor(at + QPoint(0, -3)), kMarker);
    QVERIFY(screen.pixelColor(PixelOf(user(), QPointF(45, 80)) + QPoint(3, 0)) != kMarker);

    // T turns it off (and on) from anywhere but a text box, where it types.
    user().Bar(1)->setFocus();
    Press(w(), Qt::Key_T);
    QVERIFY(!teach::TeachingToolsOf(w())->mnTrace->Checked());
    Press(w(), Qt::Key_T);
    QVERIFY(teach::TeachingToolsOf(w())->mnTrace->Checked());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(user().PlotArea()));
    user().Box(0)->setFocus();
    Press(w(), Qt::Key_T);
    QCOMPARE(user().Box(0)->text(), QStringLiteral("5t"));
    QVERIFY(teach::TeachingToolsOf(w())->mnTrace->Checked());
    QVERIFY(ClickMenuPath(w(), {"View", "Trace"}));
    QVERIFY(!teach::TeachingToolsOf(w())->mnTrace->Checked());
    QCOMPARE(MarkerPixels(OnScreen(user())), 0);
    PointAt(user(), QPointF(45, 80));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 90, y = -8.0)"));
}

void TraceTest::leftAndRightMoveOneSample()
{
    TraceOn({"Function", "Trigonometric", "Sine"});
    PointAt(user(), QPointF(45, 0));
    Press(w(), Qt::Key_Right);
    QCOMPARE(Readout(user()), QStringLiteral("(x = 92, y = 5.0)"));
    Press(w(), Qt::Key_Left);
    Press(w(), Qt::Key_Left);
    Press(w(), Qt::Key_Left);
    QCOMPARE(Readout(user()), QStringLiteral("(x = 86, y = 5.0)"));
    for (int i = 0; i < 43; ++i)
        Press(w(), Qt::Key_Left);
    QCOMPARE(Readout(user()), QStringLiteral("(x = 0, y = 0.0)"));
    // The scroll bars keep their keys: the coefficients did not move.
    QCOMPARE(user().Bar(0)->value(), 50);
}

void TraceTest::pageDownNamesTheKeyPoints()
{
    TraceOn({"Function", "Trigonometric", "Sine"});
    PointAt(user(), QPointF(0, 30));
    QSignalSpy spoken(w().findChild<speech::Speaker*>(), &speech::Speaker::Spoken);
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Maximum (90, 5.0)"));
    QCOMPARE(user().Label(ShownText::Readout)->accessibleName(), QStringLiteral("Maximum (90, 5.0)"));
    // And the program's speaker says it.
    QTRY_VERIFY(std::any_of(spoken.begin(), spoken.end(), [](const QList<QVariant>& message) {
        return message.at(0).toString() == QLatin1String("maximum at 90 degrees, 5");
    }));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Root, Inflection (180, 0.0)"));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Minimum (270, -5.0)"));
    Press(w(), Qt::Key_PageUp);
    Press(w(), Qt::Key_PageUp);
    Press(w(), Qt::Key_PageUp);
    QCOMPARE(Readout(user()), QStringLiteral("Root, Y-intercept, Inflection (0, 0.0)"));
    // From a key point, Right traces on from there.
    Press(w(), Qt::Key_Right);
    QCOMPARE(Readout(user()), QStringLiteral("(x = 2, y = 0.2)"));

    // The polynomial's points from its derivatives: y = x^3 - 3x + 2.
    QVERIFY(ClickMenuPath(w(), {"Function", "Polynomial"}));
    TypeAndReplot(w(), {"2", "-3", "0", "1", "0"});
    // Where the curve is out of view, from the pointer's x.
    PointAt(user(), QPointF(-150, 0));
    QVERIFY(!teach::TeachingToolsOf(w())->tracer.HasPoint());
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Root (-2.0, 0.0)"));
    PointAt(user(), QPointF(-15, 0));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Maximum (-1.0, 4.0)"));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Y-intercept, Inflection (0.0, 2.0)"));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Root, Minimum (1.0, 0.0)"));
    // The last key point in view stays.
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Root, Minimum (1.0, 0.0)"));
}

void TraceTest::poleShowsTheAsymptote()
{
    TraceOn({"Function", "Trigonometric", "Tangent"});
    PointAt(user(), QPointF(0, 0));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Pole (x = 90)"));
    // The asymptote line from top to bottom at plot x 45.
    const QImage screen = OnScreen(user());
    const int column = PixelOf(user(), QPointF(45, 0)).x();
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
    PointAt(user(), QPointF(10, -30));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 1.0, y = 5.0)"));
    Press(w(), Qt::Key_Down);
    QCOMPARE(Readout(user()), QStringLiteral("(x = 1.0, y = -5.0)"));
    Press(w(), Qt::Key_Right);
    QCOMPARE(Readout(user()), QStringLiteral("(x = 1.1, y = -5.0)"));
    Press(w(), Qt::Key_Up);
    QCOMPARE(Readout(user()), QStringLiteral("(x = 1.1, y = 5.0)"));
    // The pointer picks the nearer branch.
    PointAt(user(), QPointF(10, 45));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 1.0, y = -5.0)"));
    // Outside the circle there is no point: the readout shows the pointer.
    PointAt(user(), QPointF(100, 20));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 10.0, y = -2.0)"));
    QCOMPARE(MarkerPixels(OnScreen(user())), 0);

    // The hyperbola has two values at each x outside its vertices.
    QVERIFY(ClickMenuPath(w(), {"Function", "Conic", "Hyperbola"}));
    PointAt(user(), QPointF(100, -5));
    const QString upper = Readout(user());
    QVERIFY2(upper.startsWith(QStringLiteral("(x = 10.0, y = 8.7")), qPrintable(upper));
    Press(w(), Qt::Key_Down);
    QCOMPARE(Readout(user()), QStringLiteral("(x = 10.0, y = -8.7)"));
}

void TraceTest::verticalLineMovesUpAndDown()
{
    TraceOn({"Function", "Line", "Two Point Form"});
    TypeAndReplot(w(), {"2", "1", "2", "-1"});
    PointAt(user(), QPointF(-50, -30));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 2.0, y = 3.0)"));
    Press(w(), Qt::Key_Down);
    Press(w(), Qt::Key_Down);
    QCOMPARE(Readout(user()), QStringLiteral("(x = 2.0, y = 2.8)"));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Root (2.0, 0.0)"));
}

void TraceTest::overlayLeavesThePictureUntouched()
{
    TraceOn({"Function", "Conic", "Ellipse"});
    const QImage before = user().PlotArea()->Image();
    f_->plot.Reset();
    PointAt(user(), QPointF(0, -30));
    Press(w(), Qt::Key_PageDown);
    Press(w(), Qt::Key_Right);
    QVERIFY(user().PlotArea()->HasOverlay());
    QVERIFY(MarkerPixels(OnScreen(user())) > 0);
    // Nothing was drawn into the surface, and the retained picture is the
    // same, pixel for pixel.
    QCOMPARE(f_->plot.lines.size(), std::size_t(0));
    QCOMPARE(f_->plot.circles.size(), std::size_t(0));
    QCOMPARE(f_->plot.clears, 0);
    QVERIFY(user().PlotArea()->Image() == before);
    QCOMPARE(MarkerPixels(user().PlotArea()->Image()), 0);
    // Outputs (print, export, copy) draw the surfaces from what was drawn
    // on them; a print shows the readout's own caption: the pointer's
    // position, not the trace. The PDF is read back by pdftotext.
    QCOMPARE(Readout(user()), QStringLiteral("(x = 0.1, y = 5.0)"));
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
    PointAt(user(), QPointF(45, 0));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 90, y = 5.0)"));
    TypeAndReplot(w(), {"3", "1", "0"});
    QVERIFY(!user().PlotArea()->HasOverlay());
    QTRY_COMPARE(Readout(user()), QStringLiteral("(x = 90, y = 0.0)"));
    // Then the point follows the pointer again, on the new curve.
    PointAt(user(), QPointF(45, 10));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 90, y = 3.0)"));

    // With Clear Before Plot off the picture stays, but the curve changed.
    QTest::mouseClick(user().Light(Tick::ClearBeforePlot), Qt::LeftButton);
    QCOMPARE(user().Option(Tick::ClearBeforePlot)->Value(), 0);
    user().PlotArea()->setFocus();
    PointAt(user(), QPointF(45, 10));
    QVERIFY(user().PlotArea()->HasOverlay());
    TypeAndClickReplot(user(), {"4", "1", "0"});
    QVERIFY(!user().PlotArea()->HasOverlay());
    QTRY_VERIFY(!teach::TeachingToolsOf(w())->tracer.HasPoint());
    // Enter in a coefficient box replots too.
    PointAt(user(), QPointF(45, 22));
    QVERIFY(user().PlotArea()->HasOverlay());
    user().Type(0, QStringLiteral("4.5"));
    user().Box(0)->setFocus();
    QTest::keyClick(user().Box(0), Qt::Key_Return);
    QCOMPARE(user().Result(), QStringLiteral("y = 4.5.Sin(x)"));
    QVERIFY(!user().PlotArea()->HasOverlay());
    QTRY_VERIFY(!teach::TeachingToolsOf(w())->tracer.HasPoint());
    user().PlotArea()->setFocus();
    PointAt(user(), QPointF(45, 20));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 90, y = 4.5)"));

    // Another topic takes it away too.
    QVERIFY(ClickMenuPath(w(), {"Function", "Conic", "Circle"}));
    QVERIFY(!user().PlotArea()->HasOverlay());
}

void TraceTest::greyedOutForTheExamples()
{
    QVERIFY(ClickMenuPath(w(), {"Examples", "Globe"}));
    QAction* trace = MenuAction(w(), {"View", "Trace"});
    QVERIFY(trace);
    QVERIFY(!trace->isEnabled());
    QVERIFY(!ClickMenuPath(w(), {"View", "Trace"}));
    user().Bar(0)->setFocus();
    Press(w(), Qt::Key_T);
    QVERIFY(!trace->isChecked());
    PointAt(user(), QPointF(10, 10));
    QVERIFY(!user().PlotArea()->HasOverlay());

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
    user().Bar(0)->setFocus();
    Press(w(), Qt::Key_T);
    QVERIFY(trace->isChecked());
}

void TraceTest::atDisplaySize200()
{
    TraceOn({"Function", "Trigonometric", "Sine"});
    display::Of(w())->ShowAt(200);
    QTRY_COMPARE(user().PlotArea()->width(), 720);
    PointAt(user(), QPointF(45, 80));
    QCOMPARE(Readout(user()), QStringLiteral("(x = 90, y = 5.0)"));
    const QImage screen = OnScreen(user());
    const QPoint at = PixelOf(user(), QPointF(45, -50));
    QCOMPARE(screen.pixelColor(at + QPoint(3, 0)), kMarker);
    // A long readout stays inside the plot area, clear of the "-Y" label.
    PointAt(user(), QPointF(-10, 0));
    Press(w(), Qt::Key_PageDown);
    QCOMPARE(Readout(user()), QStringLiteral("Root, Y-intercept, Inflection (0, 0.0)"));
    const QRect readout = user().Label(ShownText::Readout)->geometry();
    QVERIFY(QRect(QPoint(0, 0), user().PlotArea()->size()).contains(readout));
    QVERIFY(!readout.intersects(user().Label(ShownText::MinusY)->geometry()));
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
    TypeAndClickReplot(user(), texts);
    PointAt(user(), QPointF(-user().PlotArea()->ScaleWidth() / 2 + 1, 0));
    QStringList seen;
    for (int i = 0; i < 12; ++i) {
        Press(w(), Qt::Key_PageDown);
        if (seen.isEmpty() || seen.last() != Readout(user()))
            seen << Readout(user());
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
    QTRY_COMPARE(user().PlotArea()->width(), static_cast<int>(std::lround(360 * f)));
    PointAt(user(), QPointF(pointerX, 80));
    const QImage screen = OnScreen(user());
    QCOMPARE(screen.devicePixelRatio(), 1.0);
    const QPoint centre = PixelOf(user(), QPointF(pointerX, -50 * std::sin(pointerX * 2 * M_PI / 180)));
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
    const QImage before = user().PlotArea()->Image();
    for (QPointF at : {QPointF(-170, 0), QPointF(0, 0), QPointF(37, -50), QPointF(170, 110)}) {
        PointAt(user(), at);
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Left})
            Press(w(), key);
        QVERIFY(!Readout(user()).isEmpty());
        // Only points in view are shown, so the readout stays short.
        QVERIFY2(Readout(user()).size() < 60, qPrintable(Readout(user())));
        QVERIFY(!Readout(user()).contains(QLatin1String("nan"), Qt::CaseInsensitive));
        QVERIFY(!Readout(user()).contains(QLatin1String("inf"), Qt::CaseInsensitive));
    }
    QVERIFY(user().PlotArea()->Image() == before);
}

QTEST_MAIN(TraceTest)
#include "test_teach_trace.moc"
