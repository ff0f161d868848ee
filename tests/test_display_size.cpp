// The window at other display sizes: chosen through the View menu's real
// popups and the shortcuts, the frame resized, full screen; every picture
// drawn anew at the size, what is on show kept, the mouse and the screen
// reader right, print as at 100%, and the size remembered between runs.
#include "TestSupport.h"
#include "TopicPaths.h"
#include "cli/CommandLine.h"
#include "display/DisplaySize.h"
#include "plot/PlotArea.h"
#include "settings/DisplaySettings.h"
#include "ui/Window.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

QTemporaryDir* configHome = nullptr;

// The window shown and active, as a user meets it.
struct Shown {
    Shown()
    {
        // Shortcuts go to the active window, so the tests start only once the window has been
        // activated and not merely shown.
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    FunctionWindow w;
};

// The caption must match exactly, including any mnemonic mark. The first match is returned, or
// nullptr when there is none, which the callers check.
QAction* ActionNamed(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* action : actions)
        if (action->text() == caption)
            return action;
    return nullptr;
}

// Opens the menus with the mouse as real popups and clicks the entry.
bool ChooseWithMouse(FunctionWindow& w, const QStringList& path)
{
    // The first element of the path names an entry in the menu bar, and each later one an entry in
    // the menu opened before it, so the path must not be empty. False means that an entry was
    // missing or a popup did not open or close in time.
    QMenuBar* bar = w.menuBar();
    QAction* top = ActionNamed(bar->actions(), path.front());
    if (!top)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    if (!QTest::qWaitFor([&] { return menu->isVisible(); }))
        return false;
    for (int i = 1; i < path.size(); ++i) {
        QAction* action = ActionNamed(menu->actions(), path[i]);
        if (!action)
            return false;
        const QPoint at = menu->actionGeometry(action).center();
        // An entry with a submenu is hovered and clicked, and the search goes on in the submenu
        // once it is visible. An entry without one is the goal, and clicking it closes the popups.
        if (QMenu* sub = action->menu()) {
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            if (!QTest::qWaitFor([&] { return sub->isVisible(); }))
                return false;
            menu = sub;
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        }
    }
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
        return false;
    // The offscreen platform leaves the last popup active, where a desktop
    // gives the window its activation back.
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// The pointer off the window, so that nothing in it is lit by hovering. The
// pointer stays where it went to open a submenu; once the window is back at
// 100% that spot may be over a scroll bar's arrow, which shows its hover
// shade in the picture.
bool PointerOffTheWindow(FunctionWindow& w)
{
    // The pointer goes 20 pixels beyond the lower right corner of the frame. The wait is needed
    // because the widgets learn that the pointer has left only when the event is handled.
    QCursor::setPos(w.frameGeometry().bottomRight() + QPoint(20, 20));
    return QTest::qWaitFor([&] {
        const QList<QWidget*> parts = w.findChildren<QWidget*>();
        return !w.underMouse() &&
               std::none_of(parts.begin(), parts.end(), [](QWidget* p) { return p->isVisible() && p->underMouse(); });
    });
}

bool ChooseSize(FunctionWindow& w, int percent)
{
    // The caption is built from the number, so 150 chooses "150%". A size without a menu entry
    // gives false.
    return ChooseWithMouse(
        w, {QStringLiteral("View"), QStringLiteral("Display Size"), QString::number(percent) + QLatin1Char('%')});
}

// Where a point of the plot area is, in the window's coordinates.
QPoint InWindow(QWidget* widget, QPointF local)
{
    return widget->mapTo(widget->window(), local.toPoint());
}

void ClickInWindow(FunctionWindow& w, QPoint at)
{
    // The click goes to the native window and not to a widget, so Qt itself must find the control
    // under the point. A control whose geometry did not follow the display size would be missed.
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
}

int DeviceWidth(double factor, qreal ratio)
{
    // Rounds half up and never goes below one pixel: at a ratio of 1, a factor of 1.25 gives 1,
    // 1.5 gives 2 and 2.5 gives 3.
    return std::max(1, static_cast<int>(std::floor(factor * ratio + 0.5)));
}

// True when a pixel of the colour lies within one device pixel of where a
// point of the plot area is drawn.
bool ColourNear(const ui::Surface& surface, const QImage& image, QPointF user, const QColor& colour)
{
    // ToPixel already includes the display scale. It is divided out so that the half pixel can be
    // added in design units, before scaling to device pixels. At 150% and a ratio of 1, the design
    // point (225, 70) becomes (338.25, 105.75), rounded to (338, 106).
    const double scale = surface.DisplayScale() * image.devicePixelRatio();
    const QPointF design = surface.ToPixel(user) / surface.DisplayScale();
    const QPoint device = ((design + QPointF(0.5, 0.5)) * scale).toPoint();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(device + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

// Every segment of a colour drawn on the plot area shows at its scaled place.
int SegmentsShown(FunctionWindow& w, const std::vector<DrawRecorder::DrawnLine>& lines, const QColor& colour)
{
    const QImage& image = w.plotArea.picPlot->Image();
    // The plot spans 180 units to each side and 120 up and down. The margin of 2 leaves out
    // segments at the edge, which may be cut off.
    const QRectF inside(QPointF(-178, -118), QPointF(178, 118));
    int shown = 0;
    for (const DrawRecorder::DrawnLine& line : lines) {
        const QPointF middle = (line.drawn.p1() + line.drawn.p2()) / 2;
        if (!inside.contains(middle))
            continue;
        // One missing segment makes the result -1, so a caller's test for more than 100 fails for
        // a gap as well as for too few segments.
        if (!ColourNear(*w.plotArea.picPlot, image, middle, colour))
            return -1;
        ++shown;
    }
    return shown;
}

void Store(const QString& key, const QVariant& value)
{
    // A QSettings without arguments uses the organization and application names set in main, so
    // this writes to the same store the window reads. The value is written out at the latest when
    // the object is destroyed.
    QSettings store;
    store.setValue(key, value);
}

void ForgetSettings()
{
    QSettings store;
    store.clear();
    store.sync();
}

} // namespace

// Most tests run once for each display size: their _data slots hand over to sizes_data, which
// fills the percent column.
class DisplaySizeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test and every data row, so a size stored by one row cannot
    // set the starting size of the next.
    void init() { ForgetSettings(); }
    void sizes_data();
    void windowSize();
    void windowSize_data() { sizes_data(); }
    void gridLineWidthEqualAcrossThePicture();
    void gridLineWidthEqualAcrossThePicture_data() { sizes_data(); }
    void curveAtTheScaledPosition();
    void curveAtTheScaledPosition_data() { sizes_data(); }
    void readoutAtAScaledMousePosition();
    void readoutAtAScaledMousePosition_data() { sizes_data(); }
    void overlayKeptThroughAChangeOfSize();
    void overlayKeptThroughAChangeOfSize_data() { sizes_data(); }
    void lightClickAtTheScaledPosition();
    void lightClickAtTheScaledPosition_data() { sizes_data(); }
    void replotAndScrollBarsAtTheScaledPosition();
    void replotAndScrollBarsAtTheScaledPosition_data() { sizes_data(); }
    void screenReaderGeometry();
    void screenReaderGeometry_data() { sizes_data(); }
    void hundredPercentIsTodaysPicture();
    void shortcuts();
    void menuChecksTheSizeShown();
    void fitToScreen();
    void frameResizeFitsTheContent();
    void fullScreenAndEscape();
    void printedAsAtHundredPercent();
    void rememberedBetweenRuns();
    void commandLineOverridesWithoutStoring();
    void badStoredValuesIgnored_data();
    void badStoredValuesIgnored();
    void commandLineSizeChecked_data();
    void commandLineSizeChecked();
    void dialogsFollowTheDisplaySize_data();
    void dialogsFollowTheDisplaySize();
};

void DisplaySizeTest::sizes_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : {100, 125, 150, 200, 300})
        QTest::newRow(qPrintable(QString::number(percent) + "%")) << percent;
}

void DisplaySizeTest::windowSize()
{
    QFETCH(int, percent);
    Shown s;
    FunctionWindow& w = s.w;
    const QSize menuAtHundred = w.menuBar()->size();
    QVERIFY(ChooseSize(w, percent));
    const double f = percent / 100.0;
    // lround rounds halves away from zero: at 125%, 621 becomes 776.25 and so 776, and 414 becomes
    // 517.5 and so 518.
    QCOMPARE(w.Client()->size(), QSize(std::lround(621 * f), std::lround(414 * f)));
    // The frame holds the menu bar above the client area and nothing else, so the window's height
    // is the sum of the two.
    QCOMPARE(w.size(), QSize(w.Client()->width(), w.menuBar()->height() + w.Client()->height()));
    QCOMPARE(w.DisplayScale(), f);
    QCOMPARE(w.plotArea.picPlot->geometry(), ui::ScaledRect(QRect(16, 16, 360, 240), f));
    QCOMPARE(w.titleTheory.picText->geometry(), ui::ScaledRect(QRect(8, 328, 609, 80), f));
    QCOMPARE(w.titleTheory.sclTheory->geometry(), ui::ScaledRect(QRect(592, 0, 17, 80), f));
    // The font follows in whole pixels: 13 pixels become 16 at 125% and 20 at 150%.
    QCOMPARE(w.strip.lblEquationForm->font().pixelSize(), static_cast<int>(std::lround(13 * f)));
    // The size in design units stays the same at every display size, and the drawing code keeps
    // working in those units.
    QCOMPARE(w.plotArea.picPlot->DesignSize(), QSize(360, 240));
    // The menu bar grows with the size.
    QVERIFY(w.menuBar()->height() >= menuAtHundred.height() * (percent == 100 ? 1.0 : f * 0.7));
}

void DisplaySizeTest::gridLineWidthEqualAcrossThePicture()
{
    QFETCH(int, percent);
    Shown s;
    FunctionWindow& w = s.w;
    DrawRecorder recorder;
    // The grid was drawn before the recorder was attached, so it is drawn once more to have its
    // lines recorded. That happens at 100%, and the picture measured below is the one redrawn for
    // the chosen size.
    w.plotArea.picPlot->SetObserver(&recorder);
    DrawGrid(w.plotArea, w.zoomFactor); // what the plot area shows at start-up, recorded
    QVERIFY(ChooseSize(w, percent));
    const QImage& image = w.plotArea.picPlot->Image();
    const qreal ratio = image.devicePixelRatio();
    const int expected = DeviceWidth(percent / 100.0, ratio);
    const double scale = w.plotArea.picPlot->DisplayScale() * ratio;
    // Across every vertical line, in a row between two horizontal ones.
    const int row =
        static_cast<int>((w.plotArea.picPlot->ToPixel(QPointF(0, 5)).y() / w.plotArea.picPlot->DisplayScale()) * scale);
    int measured = 0;
    for (const DrawRecorder::DrawnLine& line : recorder.lines) {
        // Only vertical lines are measured, and those within 5 units of the edges are left out,
        // since their width may be cut off there.
        if (line.drawn.x1() != line.drawn.x2() || std::abs(line.drawn.x1()) > 175)
            continue;
        const double design = w.plotArea.picPlot->ToPixel(line.drawn.p1()).x() / w.plotArea.picPlot->DisplayScale();
        // The search starts just left of the line's scaled place and passes over navy pixels until
        // it meets the line.
        int x = static_cast<int>(std::floor((design - 0.5) * scale)) - 1;
        while (image.pixelColor(x, row) == plot::kNavy)
            ++x;
        // The colour is read from the picture and not assumed, so the grid lines and the axis can
        // be measured in the same way.
        const QColor colour = image.pixelColor(x, row);
        int run = 0;
        while (image.pixelColor(x + run, row) == colour)
            ++run;
        QVERIFY2(
            run == expected,
            qPrintable(QStringLiteral("x = %1: %2 device pixels, not %3").arg(line.drawn.x1()).arg(run).arg(expected)));
        ++measured;
    }
    // Makes sure that the loop above did not pass simply because it found few lines to measure.
    QVERIFY(measured >= 30);
    // The recorder is declared after the window and destroyed before it, so the plot area must let
    // go of it first.
    w.plotArea.picPlot->SetObserver(nullptr);
}

void DisplaySizeTest::curveAtTheScaledPosition()
{
    QFETCH(int, percent);
    Shown s;
    FunctionWindow& w = s.w;
    // The size is chosen before the curve, so this checks plotting at a scaled size.
    // overlayKeptThroughAChangeOfSize covers the other order.
    QVERIFY(ChooseSize(w, percent));
    DrawRecorder recorder;
    w.plotArea.picPlot->SetObserver(&recorder);
    QVERIFY(ChooseWithMouse(w, {QStringLiteral("Function"), QStringLiteral("Trigonometric"), QStringLiteral("Sine")}));
    QVERIFY(SegmentsShown(w, recorder.LinesOf(plot::kCyan), plot::kCyan) > 100);
    // The crest of 5.sin(x) at 90 degrees, in plot units (45, -50).
    const QPointF crest = w.plotArea.picPlot->ToPixel(QPointF(45, -50));
    // The plot's origin is at design pixel (180, 120), so (45, -50) lies at (225, 70); at 150%
    // that is (337.5, 105).
    QCOMPARE(crest, QPointF(225, 70) * (percent / 100.0));
    QVERIFY(ColourNear(*w.plotArea.picPlot, w.plotArea.picPlot->Image(), QPointF(45, -50), plot::kCyan));
    w.plotArea.picPlot->SetObserver(nullptr);
}

void DisplaySizeTest::readoutAtAScaledMousePosition()
{
    QFETCH(int, percent);
    Shown s;
    FunctionWindow& w = s.w;
    QVERIFY(ChooseSize(w, percent));
    // Ten plot units are one unit of the graph, and plot y grows downwards: (50, -30) must read as
    // x = 5.0, y = 3.0.
    for (QPointF user : {QPointF(50, -30), QPointF(-120, 80), QPointF(170, 110)}) {
        const QPoint at = InWindow(w.plotArea.picPlot, w.plotArea.picPlot->ToPixel(user));
        QTest::mouseMove(w.windowHandle(), at);
        // The readout changes only when the mouse event has been handled, so the comparison is
        // repeated until it holds or time runs out.
        QTRY_COMPARE(
            w.plotArea.lblCoord->Caption(),
            QStringLiteral("(x = %1, y = %2)").arg(user.x() / 10.0, 0, 'f', 1).arg(-user.y() / 10.0, 0, 'f', 1));
    }
}

void DisplaySizeTest::overlayKeptThroughAChangeOfSize()
{
    QFETCH(int, percent);
    Shown s;
    FunctionWindow& w = s.w;
    DrawRecorder recorder;
    w.plotArea.picPlot->SetObserver(&recorder);
    QVERIFY(ChooseWithMouse(w, {QStringLiteral("Function"), QStringLiteral("Trigonometric"), QStringLiteral("Sine")}));
    // The first curve's lines are copied here, because the recorder is emptied before the second
    // plot.
    const auto first = recorder.LinesOf(plot::kCyan);
    ClickInWindow(w, InWindow(w.panel.picClrLite, QPointF(8, 8))); // Clear Before Plot off
    QCOMPARE(w.panel.chkClear->Value(), 0);
    recorder.Reset();
    w.panel.txtCoeff[0]->setText(QStringLiteral("11"));
    PressReplot(w);
    const auto second = recorder.LinesOf(plot::kCyan);
    QVERIFY(!second.empty());
    const std::size_t drawn = w.plotArea.picPlot->Drawn().primitives.size();

    // Choosing 100% at 100% would change nothing, so that row goes to 200% and back. The other
    // rows choose their size twice, and the second choice must do no harm.
    QVERIFY(ChooseSize(w, percent == 100 ? 200 : percent));
    QVERIFY(ChooseSize(w, percent));
    // A redraw at another size must neither lose entries nor add the curves to the list a second
    // time.
    QCOMPARE(w.plotArea.picPlot->Drawn().primitives.size(), drawn);
    QVERIFY(SegmentsShown(w, first, plot::kCyan) > 100);
    QVERIFY(SegmentsShown(w, second, plot::kCyan) > 100);
    w.plotArea.picPlot->SetObserver(nullptr);
}

void DisplaySizeTest::lightClickAtTheScaledPosition()
{
    QFETCH(int, percent);
    Shown s;
    FunctionWindow& w = s.w;
    QVERIFY(ChooseSize(w, percent));
    const double f = percent / 100.0;
    // The middle of each light at 100% (480, 208, 17, 17) and (480, 232, 17, 17), scaled.
    ClickInWindow(w, w.Client()->mapTo(&w, (QPointF(488.5, 216.5) * f).toPoint()));
    // The light is 17 pixels square, so its middle is 8.5 in from its corner at (480, 208).
    // Clicking it switches Clear Before Plot off, and the light goes black.
    QCOMPARE(w.panel.chkClear->Value(), 0);
    QCOMPARE(w.panel.picClrLite->Colour(), QColor(Qt::black));
    ClickInWindow(w, w.Client()->mapTo(&w, (QPointF(488.5, 240.5) * f).toPoint()));
    QCOMPARE(w.panel.chkPlot->Value(), 1);
    // Just outside the light and the caption: nothing changes.
    ClickInWindow(w, w.Client()->mapTo(&w, (QPointF(476, 216.5) * f).toPoint()));
    // The value is still 0 from the first click. Had this click, 4 design pixels left of the
    // light, reached it, the value would have gone back to 1.
    QCOMPARE(w.panel.chkClear->Value(), 0);
}

void DisplaySizeTest::replotAndScrollBarsAtTheScaledPosition()
{
    QFETCH(int, percent);
    Shown s;
    FunctionWindow& w = s.w;
    QVERIFY(ChooseWithMouse(w, {QStringLiteral("Examples"), QStringLiteral("Orbits")}));
    QVERIFY(ChooseSize(w, percent));
    const double f = percent / 100.0;
    // The theory scroll bar's down arrow at the foot of its track (592, 0, 17, 80 in the theory box).
    const QPoint arrow = w.titleTheory.picText->mapTo(&w, (QPointF(600.5, 76) * f).toPoint());
    ClickInWindow(w, arrow);
    // Each click on the arrow moves the bar by one step. The second step also changes the topic,
    // so a click that landed in the track would show up here.
    QCOMPARE(w.titleTheory.sclTheory->value(), 1);
    ClickInWindow(w, arrow);
    QCOMPARE(w.titleTheory.sclTheory->value(), 2);
    QCOMPARE(w.currentTopic, QStringLiteral("Orbits1")); // the switch to the hyperbolic orbit
    // A coefficient scroll bar's right arrow (504, 48, 97, 17): one step up.
    const int before = w.panel.sclCoeff[0]->value();
    ClickInWindow(w, w.Client()->mapTo(&w, (QPointF(596, 56.5) * f).toPoint()));
    QCOMPARE(w.panel.sclCoeff[0]->value(), before + 1);
    // Replot (408, 216, 65, 25) plots again.
    DrawRecorder recorder;
    w.plotArea.picPlot->SetObserver(&recorder);
    const QPoint replot = w.Client()->mapTo(&w, (QPointF(440, 228) * f).toPoint());
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, replot);
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, replot);
    // The recorder was attached after the other clicks, so lines in it can only come from this
    // press of Replot.
    QVERIFY(!recorder.lines.empty());
    w.plotArea.picPlot->SetObserver(nullptr);
}

void DisplaySizeTest::screenReaderGeometry()
{
    QFETCH(int, percent);
    Shown s;
    FunctionWindow& w = s.w;
    QVERIFY(ChooseSize(w, percent));
    const double f = percent / 100.0;
    // The rectangles are those of 100%, relative to the client area. Each is scaled and then moved
    // to the client area's place on the screen, because accessible rectangles are given in screen
    // coordinates.
    const struct {
        QWidget* widget;
        QRect design;
    } controls[] = {{w.plotArea.picPlot, QRect(16, 16, 360, 240)}, {w.panel.picClrLite, QRect(480, 208, 17, 17)},
                    {w.panel.txtCoeff[0], QRect(440, 48, 49, 19)}, {w.panel.picReplot, QRect(408, 216, 65, 25)},
                    {w.panel.txtCoeff[1], QRect(440, 72, 49, 19)}, {w.titleTheory.picText, QRect(8, 328, 609, 80)}};
    for (const auto& control : controls) {
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(control.widget);
        QVERIFY(told);
        const QRect expected = ui::ScaledRect(control.design, f).translated(w.Client()->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(told->rect(), expected);
    }
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.titleTheory.sclTheory);
    // Only the size is compared: the bar lies inside the theory box, so its rectangle is not
    // relative to the client area like those above.
    QCOMPARE(bar->rect().size(), ui::ScaledRect(QRect(592, 0, 17, 80), f).size());
    // An option's click area: its light and caption, inside the option.
    const QRect option = ui::ScaledRect(QRect(480, 232, 129, 17), f).translated(w.Client()->mapToGlobal(QPoint(0, 0)));
    const QRect told = QAccessible::queryAccessibleInterface(w.panel.chkPlot)->rect();
    // The area told to a screen reader may be narrower than the option, as it ends with the
    // caption, but it must lie inside it and cover more than half its width.
    QVERIFY(option.contains(told));
    QVERIFY(told.width() > option.width() / 2);
}

void DisplaySizeTest::hundredPercentIsTodaysPicture()
{
    // There and back again: every pixel of the window as before.
    Shown s;
    FunctionWindow& w = s.w;
    QVERIFY(ChooseWithMouse(w, {QStringLiteral("Function"), QStringLiteral("Conic"), QStringLiteral("Ellipse")}));
    QVERIFY(PointerOffTheWindow(w));
    const QImage before = w.grab().toImage();
    const QRect plot = w.plotArea.picPlot->geometry();
    QVERIFY(ChooseSize(w, 250));
    QVERIFY(ChooseSize(w, 100));
    QVERIFY(PointerOffTheWindow(w));
    QCOMPARE(w.plotArea.picPlot->geometry(), plot);
    QCOMPARE(w.grab().toImage(), before);
    // And an untouched window is not resizable at all until the start-up
    // makes it so.
    FunctionWindow fresh;
    // Equal minimum and maximum sizes are what keep the client area fixed.
    QCOMPARE(fresh.Client()->minimumSize(), QSize(621, 414));
    QCOMPARE(fresh.Client()->maximumSize(), QSize(621, 414));
}

void DisplaySizeTest::shortcuts()
{
    Shown s;
    FunctionWindow& w = s.w;
    // Control and Shift together change the display size, while Control with Plus alone changes
    // the zoom, as the last lines check.
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::keyClick(&w, Qt::Key_Plus, both);
    QCOMPARE(w.DisplayScale(), 1.25);
    // With Shift held, a keyboard may report the plus key as Equal or Plus and the minus key as
    // Minus or Underscore, so both forms must work: 100% goes to 125%, 150% and back.
    QTest::keyClick(&w, Qt::Key_Equal, both);
    QCOMPARE(w.DisplayScale(), 1.5);
    QTest::keyClick(&w, Qt::Key_Minus, both);
    QCOMPARE(w.DisplayScale(), 1.25);
    QTest::keyClick(&w, Qt::Key_Underscore, both);
    QCOMPARE(w.DisplayScale(), 1.0);
    QTest::keyClick(&w, Qt::Key_Minus, both); // nothing below 100% in the list
    QCOMPARE(w.DisplayScale(), 1.0);
    // Eight steps are more than the list has above 100%, so the size must stop at the largest,
    // 300%.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(&w, Qt::Key_Plus, both);
    QCOMPARE(w.DisplayScale(), 3.0);
    QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(w.DisplayScale(), 1.0);
    // The zoom keeps its own shortcuts.
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(w.zoomFactor, 0.5);
    QCOMPARE(w.DisplayScale(), 1.0);
}

void DisplaySizeTest::menuChecksTheSizeShown()
{
    Shown s;
    FunctionWindow& w = s.w;
    display::DisplaySize* size = display::Of(w);
    QVERIFY(size);
    // Collects the captions of all checked sizes, so a second check mark left behind would be
    // found as well as a missing one.
    auto checked = [&] {
        QStringList on;
        for (ui::MenuEntry* entry : size->mnSizes)
            if (entry->Action()->isChecked())
                on << entry->Caption();
        return on;
    };
    QCOMPARE(checked(), QStringList{QStringLiteral("100%")});
    QVERIFY(ChooseSize(w, 250));
    QCOMPARE(checked(), QStringList{QStringLiteral("250%")});
    w.resize(900, 700); // any size in between: none
    QCOMPARE(checked(), QStringList());
}

void DisplaySizeTest::fitToScreen()
{
    Shown s;
    FunctionWindow& w = s.w;
    QVERIFY(
        ChooseWithMouse(w, {QStringLiteral("View"), QStringLiteral("Display Size"), QStringLiteral("Fit to Screen")}));
    const QRect area = w.screen()->availableGeometry();
    const double f = w.DisplayScale();
    // When not even 100% fits, 100%, the smallest in the list.
    QVERIFY((w.width() <= area.width() && w.height() <= area.height()) || f == 1.0);
    // The size reached must be one from the menu's list and not a factor made to fill the screen.
    QVERIFY(std::count(display::kMenuSizes.begin(), display::kMenuSizes.end(), std::lround(f * 100)) == 1);
    // The next size in the list would not fit.
    const auto next = std::upper_bound(display::kMenuSizes.begin(), display::kMenuSizes.end(), std::lround(f * 100));
    if (next != display::kMenuSizes.end())
        QVERIFY(std::lround(621 * *next / 100.0) > area.width() || std::lround(414 * *next / 100.0) > area.height());
}

void DisplaySizeTest::frameResizeFitsTheContent()
{
    Shown s;
    FunctionWindow& w = s.w;
    // The client area has a fixed size until Start is called, so without this the resize below
    // could not take effect.
    display::Start(w, std::nullopt);
    QVERIFY(ChooseWithMouse(w, {QStringLiteral("Function"), QStringLiteral("Trigonometric"), QStringLiteral("Sine")}));
    w.resize(1100, 600);
    QTRY_COMPARE(w.Client()->size(), QSize(1100, 600 - w.menuBar()->height()));
    const QSize client = w.Client()->size();
    // The smaller ratio wins, so that the whole content fits. With a client area of 1100 by 576,
    // the width would allow 1.77 but the height only 1.39, and the height decides.
    const double f = std::min(client.width() / 621.0, client.height() / 414.0);
    QCOMPARE(w.DisplayScale(), f);
    // Centred across, the spare area on both sides in the window's grey.
    const int used = std::lround(621 * f);
    // For the same 1100 by 576 the content is 864 wide, which leaves (1100 - 864) / 2 = 118 on
    // each side. Spare height stays below the content.
    const QPoint origin((client.width() - used) / 2, 0);
    QCOMPARE(w.Client()->ContentOrigin(), origin);
    QCOMPARE(w.plotArea.picPlot->geometry(), ui::ScaledRect(QRect(16, 16, 360, 240), f).translated(origin));
    const QImage shown = w.Client()->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    QCOMPARE(shown.pixelColor(QPoint(5, client.height() / 2) * ratio), QColor(192, 192, 192));
    QCOMPARE(shown.pixelColor(QPoint(client.width() - 5, client.height() / 2) * ratio), QColor(192, 192, 192));
    // The curve drawn anew at that factor.
    QVERIFY(ColourNear(*w.plotArea.picPlot, w.plotArea.picPlot->Image(), QPointF(45, -50), plot::kCyan));
}

void DisplaySizeTest::fullScreenAndEscape()
{
    Shown s;
    FunctionWindow& w = s.w;
    QVERIFY(ChooseSize(w, 150));
    QTest::keyClick(&w, Qt::Key_Escape); // not in full screen: nothing
    QCOMPARE(w.DisplayScale(), 1.5);
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    const QSize screen = w.screen()->geometry().size();
    // The window system may report full screen before the new size has arrived, so the size is
    // waited for as well.
    QTRY_COMPARE(w.size(), screen);
    const QSize client = w.Client()->size();
    QCOMPARE(w.DisplayScale(), std::min(client.width() / 621.0, client.height() / 414.0));
    QVERIFY(display::Of(w)->mnFullScreen->Action()->isChecked());
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(!w.isFullScreen());
    QCOMPARE(w.DisplayScale(), 1.5);
    // At 150%, 621 by 414 gives 931.5 by 621, and the width is rounded up to 932. Full screen must
    // not have replaced the size chosen before it.
    QCOMPARE(w.Client()->size(), QSize(932, 621));
    // F11 and the menu entry both toggle it, back to the size the frame had.
    w.resize(1000, 500);
    QTRY_COMPARE(w.size(), QSize(1000, 500));
    // A dragged frame gives a factor outside the menu's list, so it has to be noted here to check
    // that it comes back.
    const double framed = w.DisplayScale();
    QVERIFY(ChooseWithMouse(w, {QStringLiteral("View"), QStringLiteral("Full Screen")}));
    QTRY_VERIFY(w.isFullScreen());
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(!w.isFullScreen());
    QTRY_COMPARE(w.size(), QSize(1000, 500));
    QCOMPARE(w.DisplayScale(), framed);
}

void DisplaySizeTest::printedAsAtHundredPercent()
{
    Shown s;
    FunctionWindow& w = s.w;
    QVERIFY(ChooseWithMouse(w, {QStringLiteral("Function"), QStringLiteral("Trigonometric"), QStringLiteral("Sine")}));
    // Lets outstanding paint and layout events run first, so that the picture grabbed is the
    // finished one.
    QApplication::processEvents();
    const QImage atHundred = w.Client()->grab().toImage();
    QVERIFY(ChooseSize(w, 200));
    {
        // What the print takes its page from.
        ui::DesignScope design(*w.Client());
        // While the scope object lives, the client area is back at its design size, so a grab must
        // equal the one made at 100%. When it ends, the chosen size returns, which the checks
        // after the block confirm.
        QCOMPARE(w.Client()->size(), QSize(621, 414));
        QCOMPARE(w.Client()->grab().toImage(), atHundred);
    }
    QCOMPARE(w.Client()->size(), QSize(1242, 828));
    QCOMPARE(w.DisplayScale(), 2.0);
    QVERIFY(ColourNear(*w.plotArea.picPlot, w.plotArea.picPlot->Image(), QPointF(45, -50), plot::kCyan));
}

void DisplaySizeTest::rememberedBetweenRuns()
{
    {
        Shown s;
        display::Start(s.w, std::nullopt);
        QVERIFY(ChooseSize(s.w, 200));
    }
    // The window is gone by now, so the value comes from the store and not from a running window.
    QCOMPARE(QSettings().value(QStringLiteral("display/sizePercent")).toInt(), 200);
    {
        FunctionWindow w;
        display::Start(w, std::nullopt);
        QCOMPARE(w.DisplayScale(), 2.0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_F11);
        // The window is destroyed while still in full screen, and that is the state the next one
        // must start in.
        QTRY_VERIFY(w.isFullScreen());
    }
    QCOMPARE(QSettings().value(QStringLiteral("display/fullScreen")).toBool(), true);
    FunctionWindow w;
    display::Start(w, std::nullopt);
    // The state is set by Start alone; this window is not shown. The size asked for is kept apart
    // from the factor that full screen leads to, so 200 is still known for the return to the
    // frame.
    QVERIFY(w.windowState() & Qt::WindowFullScreen);
    QCOMPARE(display::Of(w)->AskedPercent(), 200);
}

void DisplaySizeTest::commandLineOverridesWithoutStoring()
{
    Store(QStringLiteral("display/sizePercent"), 125);
    cli::Request request;
    // No value from Parse means that the program should go on; a value is the status to exit with.
    QCOMPARE(
        cli::Parse({QStringLiteral("quillmark"), QStringLiteral("--display-size"), QStringLiteral("300")}, request),
        std::nullopt);
    FunctionWindow w;
    display::Start(w, request.displaySizePercent);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.DisplayScale(), 3.0);
    QCOMPARE(w.Client()->size(), QSize(1863, 1242));
    // The size from the command line holds for this run only, so the 125 stored before must still
    // be there.
    QCOMPARE(QSettings().value(QStringLiteral("display/sizePercent")).toInt(), 125);
    // A size outside the menu's list, from the command line.
    FunctionWindow small;
    display::Start(small, 50);
    small.show();
    QVERIFY(QTest::qWaitForWindowExposed(&small));
    // Half of 621 is 310.5, rounded up to 311. The command line accepts sizes the menu does not
    // offer.
    QCOMPARE(small.Client()->size(), QSize(311, 207));
}

void DisplaySizeTest::badStoredValuesIgnored_data()
{
    // The content is written to the settings file as it stands, and message is a part of the
    // warning expected. An empty message means that only the fallback to 100% is checked.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number") << "[display]\nsizePercent=huge\n"
                                  << "stored display size 'huge'";
    QTest::newRow("too small") << "[display]\nsizePercent=20\n"
                               << "stored display size '20'";
    QTest::newRow("too large") << "[display]\nsizePercent=401\n"
                               << "stored display size '401'";
    QTest::newRow("a fraction") << "[display]\nsizePercent=150.5\n"
                                << "stored display size '150.5'";
    QTest::newRow("full screen garbled") << "[display]\nfullScreen=maybe\n"
                                         << "full screen setting 'maybe'";
    // The escapes in the file are turned into a real line break and escape character when it is
    // read. The warning must show them as escapes again, so that they cannot act on the terminal.
    QTest::newRow("control characters") << "[display]\nsizePercent=\"1\\n2\\x1b[31m\"\n"
                                        << "stored display size '1\\n2\\x1b[31m'";
    QTest::newRow("binary") << QString::fromLatin1("\x01\x02[[[\xff\xfe=\n=\n[display\nsizePercent") << "";
}

void DisplaySizeTest::badStoredValuesIgnored()
{
    QFETCH(QString, content);
    QFETCH(QString, message);
    const QString path = QSettings().fileName();
    // On a first run the directory of the settings file may not exist yet, and opening a file does
    // not create it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.toLatin1());
    // Closing writes out what is still buffered, so that Start reads the whole content.
    file.close();
    FunctionWindow w;
    const QString said = StandardError([&] { display::Start(w, std::nullopt); });
    QCOMPARE(w.DisplayScale(), 1.0);
    QVERIFY(!w.isFullScreen());
    if (!message.isEmpty()) {
        QVERIFY2(said.contains(message), qPrintable(said));
        // Exactly one line is expected, so a line break inside a stored value must not split the
        // warning.
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
    }
}

void DisplaySizeTest::commandLineSizeChecked_data()
{
    // The limits are tried on both sides: 50 and 400 are the last sizes accepted, 49 and 401 the
    // first refused.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("status"); // -1: accepted
    QTest::newRow("50") << "50" << -1;
    QTest::newRow("400") << "400" << -1;
    QTest::newRow("49") << "49" << 2;
    QTest::newRow("401") << "401" << 2;
    QTest::newRow("words") << "large" << 2;
    QTest::newRow("empty") << "" << 2;
}

void DisplaySizeTest::commandLineSizeChecked()
{
    QFETCH(QString, value);
    QFETCH(int, status);
    cli::Request request;
    std::optional<int> result;
    const QString said = StandardError([&] {
        result = cli::Parse({QStringLiteral("quillmark"), QStringLiteral("--display-size"), value}, request);
    });
    if (status < 0) {
        QCOMPARE(result, std::nullopt);
        QCOMPARE(request.displaySizePercent, value.toInt());
    } else {
        QCOMPARE(result, std::optional<int>(status));
        // A refusal must name the option, so that the user can tell which argument was wrong.
        QVERIFY2(said.contains(QStringLiteral("--display-size")), qPrintable(said));
    }
}

namespace {

// What a dialog showed when it came up, read as soon as it is the modal
// window; then it is closed.
struct DialogSeen {
    // The dialog's class name. It stays empty until a dialog has been seen, which makes it the
    // sign of success for OpenDialog and its caller.
    QString kind;
    QSize size;
    double font = 0;
};

DialogSeen OpenDialog(FunctionWindow& w, const QStringList& path)
{
    DialogSeen seen;
    QTimer look;
    // A modal dialog can run its own event loop inside the click that opens it, and
    // ChooseWithMouse then does not return until it closes. The timer also fires in that loop, so
    // it can read the dialog and close it from there.
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Once kind is filled in, later ticks do nothing, so the dialog is measured and rejected
        // only once.
        if (!dialog || !dialog->isVisible() || !seen.kind.isEmpty())
            return;
        seen.kind = QString::fromLatin1(dialog->metaObject()->className());
        seen.size = dialog->size();
        // The font of a text in it, as the user reads it.
        QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        const QFont font = labels.isEmpty() ? dialog->font() : labels.first()->font();
        // A font set in points reports a pixel size of -1, and the point size is used then. Only
        // the ratio of two such values matters, as long as both use the same unit.
        seen.font = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        dialog->reject();
    });
    look.start();
    // Nothing seen, when the entry or the dialog did not come or go.
    if (!ChooseWithMouse(w, path) ||
        !QTest::qWaitFor([&] { return !seen.kind.isEmpty() && !QApplication::activeModalWidget(); }, 10000))
        return {};
    return seen;
}

} // namespace

void DisplaySizeTest::dialogsFollowTheDisplaySize_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("percent");
    const QList<QStringList> paths{{"Help", "About Orrindale"},
                                   {"File", "Export Picture..."},
                                   {"File", "Print Preview..."},
                                   {"File", "Print With Options..."}};
    for (const QStringList& path : paths)
        for (int percent : {200, 300})
            QTest::addRow("%s at %d%%", qPrintable(path.last()), percent) << path << percent;
}

void DisplaySizeTest::dialogsFollowTheDisplaySize()
{
    QFETCH(QStringList, path);
    QFETCH(int, percent);
    Shown s;
    FunctionWindow& w = s.w;
    // The same dialog is measured at 100% first, so the test needs no fixed sizes, which would
    // depend on the fonts of the machine.
    const DialogSeen atHundred = OpenDialog(w, path);
    QVERIFY2(!atHundred.kind.isEmpty(), "no dialog came up");
    QVERIFY(ChooseSize(w, percent));
    const DialogSeen larger = OpenDialog(w, path);
    QCOMPARE(larger.kind, atHundred.kind);
    const double f = percent / 100.0;
    qInfo("%s: %dx%d, font %.2f at 100%%; %dx%d, font %.2f", qPrintable(larger.kind), atHundred.size.width(),
          atHundred.size.height(), atHundred.font, larger.size.width(), larger.size.height(), larger.font);
    // The text must follow the display size closely: at 200% the font has to be between 1.9 and
    // 2.1 times as large.
    QVERIFY(std::abs(larger.font / atHundred.font - f) < 0.1);
    // The frame may fall short by a quarter, since not everything in a dialog grows in proportion.
    // At 200% it must be at least 1.5 times as wide and as high.
    QVERIFY(larger.size.width() >= atHundred.size.width() * f * 0.75);
    QVERIFY(larger.size.height() >= atHundred.size.height() * f * 0.75);
    // And back at 100%, as it was.
    QVERIFY(ChooseSize(w, 100));
    // Opened a third time to show that no enlarged font is left behind after the return to 100%.
    const DialogSeen again = OpenDialog(w, path);
    QCOMPARE(again.kind, atHundred.kind);
    QCOMPARE(again.font, atHundred.font);
}

int main(int argc, char* argv[])
{
    // Settings of this test's own, never the user's.
    QTemporaryDir home;
    configHome = &home;
    // Set before the application and any QSettings exist, since the place of the settings file is
    // taken from this variable. The directory is removed when home is destroyed at the end of
    // main.
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // QSettings without arguments builds its file name from these two names, so they must be set
    // before the first test touches the store.
    QApplication::setOrganizationName(QStringLiteral("QuillmarkTest"));
    QApplication::setApplicationName(QStringLiteral("DisplaySize"));
    DisplaySizeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_display_size.moc"
