// Animate: the ping-pong of a slot's scroll bar, each step through the bar's
// own change handling; frames paced by time (a slow replot skips steps, never
// queues them); every way of stopping it; the family of curves left on
// screen with Clear Before Plot off.
#include "Driver.h"
#include "TestSupport.h"

#include "plot/PlotArea.h"
#include "teach/TeachingTools.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QThread>

#include <vector>

using teach::Animator;
using teach::Sweep;

namespace {

// Counts the presses of one key that reach an object.
class KeyCounter : public QObject {
public:
    KeyCounter(QObject* target, Qt::Key key) : target_(target), key_(key) { target->installEventFilter(this); }
    ~KeyCounter() override { target_->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_)
            ++count;
        return false;
    }

private:
    QObject* target_;
    Qt::Key key_;
};

QWidget* Focused(FunctionWindow& w)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &w;
}

} // namespace

class AnimationTest : public QObject {
    Q_OBJECT
private slots:
    void sweepOrder_data();
    void sweepOrder();
    void init();
    void cleanup();
    void stepsGoThroughTheScrollBar_data();
    void stepsGoThroughTheScrollBar();
    void pingPongAtBothEnds();
    void slowReplotSkipsStepsNeverQueues();
    void stopping_data();
    void stopping();
    void ctrlSpaceAnimatesTheFocusedSlot();
    void fasterAndSlowerKeepItRunning();
    void entriesNamedAsTheSlots_data();
    void entriesNamedAsTheSlots();
    void familyStaysWithClearBeforePlotOff();
    void examplesAnimate();

private:
    std::unique_ptr<Driver> f_;
    FunctionWindow& w() { return f_->w(); }
    Driver& user() { return *f_; }
    teach::TeachingTools& tools() { return *teach::TeachingToolsOf(w()); }
    // Starts the sine's slot a through View > Animate and waits for a step.
    void StartSine();
};

void AnimationTest::sweepOrder_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<std::vector<int>>("steps");
    QTest::addColumn<std::vector<int>>("values");
    QTest::newRow("one at a time, both ends")
        << -3 << 3 << 1 << std::vector<int>(12, 1) << std::vector<int>{2, 3, 2, 1, 0, -1, -2, -3, -2, -1, 0, 1};
    // A jump never passes an end: it stops there, and turns.
    QTest::newRow("jumps stop at the ends")
        << -3 << 3 << 1 << std::vector<int>{2, 2, 2, 2, 2, 5} << std::vector<int>{3, 1, -1, -3, -1, 3};
    QTest::newRow("from the maximum, down first") << 0 << 5 << 5 << std::vector<int>{1, 1} << std::vector<int>{4, 3};
    QTest::newRow("from the minimum, up") << 0 << 5 << 0 << std::vector<int>{1, 1} << std::vector<int>{1, 2};
    QTest::newRow("a range of one value") << 4 << 4 << 4 << std::vector<int>{1, 3} << std::vector<int>{4, 4};
}

void AnimationTest::sweepOrder()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(std::vector<int>, steps);
    QFETCH(std::vector<int>, values);
    Sweep sweep;
    sweep.Begin(minimum, maximum, start);
    std::vector<int> seen;
    for (int n : steps)
        seen.push_back(sweep.Advance(n));
    QCOMPARE(seen, values);
}

void AnimationTest::init()
{
    f_ = std::make_unique<Driver>();
    ShowAndActivate(w());
}

void AnimationTest::cleanup()
{
    f_.reset();
}

void AnimationTest::StartSine()
{
    QVERIFY(ClickMenuPath(w(), {"Function", "Trigonometric", "Sine"}));
    QVERIFY(ClickMenuPath(w(), {"View", "Animate", "a"}));
    QVERIFY(tools().animator.Running());
    QCOMPARE(tools().animator.Slot(), 0);
    QVERIFY(QTest::qWaitFor([this] { return user().Bar(0)->value() != 50; }, 3000));
}

void AnimationTest::stepsGoThroughTheScrollBar_data()
{
    QTest::addColumn<int>("plotOnChange");
    QTest::newRow("Plot On Change off") << 0;
    QTest::newRow("Plot On Change on") << 1;
}

void AnimationTest::stepsGoThroughTheScrollBar()
{
    QFETCH(int, plotOnChange);
    QVERIFY(ClickMenuPath(w(), {"Function", "Trigonometric", "Sine"}));
    if (plotOnChange == 1)
        QTest::mouseClick(user().Light(Tick::PlotOnChange), Qt::LeftButton);
    QCOMPARE(user().Option(Tick::PlotOnChange)->Value(), plotOnChange);
    Animator& animator = tools().animator;
    animator.Start(2); // c, in steps of 2 degrees
    animator.Stop();
    f_->plot.Reset();
    std::vector<int> reported;
    QObject::connect(user().Bar(2), &ui::ScrollBar::Changed, [&](int v) { reported.push_back(v); });
    for (int i = 0; i < 3; ++i)
        animator.StepBy(1);
    QCOMPARE(reported, (std::vector<int>{1, 2, 3}));
    // Each step replotted once, as a click on the arrow does with Plot On
    // Change on: the text box, the equation and the curve follow.
    QCOMPARE(f_->plot.clears, 3);
    QCOMPARE(user().Box(2)->text(), QStringLiteral("6"));
    QCOMPARE(user().Result(), QStringLiteral("y = 5.Sin(x + 6)"));
    // The option itself is as it was.
    QCOMPARE(user().Option(Tick::PlotOnChange)->Value(), plotOnChange);
}

void AnimationTest::pingPongAtBothEnds()
{
    QVERIFY(ClickMenuPath(w(), {"Function", "Trigonometric", "Sine"}));
    // The fastest sweep: 600 steps in a second, about ten a frame.
    for (int i = 0; i < 4; ++i)
        QVERIFY(ClickMenuPath(w(), {"View", "Animate", "Faster"}));
    QCOMPARE(tools().animator.SweepSeconds(), 1.0);
    user().Bar(0)->setValue(280);
    std::vector<int> values;
    QObject::connect(user().Bar(0), &ui::ScrollBar::Changed, [&](int v) { values.push_back(v); });
    QVERIFY(ClickMenuPath(w(), {"View", "Animate", "a"}));
    auto upAgain = [&] {
        const auto bottom = std::find(values.begin(), values.end(), -300);
        return bottom != values.end() && values.back() > -300;
    };
    QVERIFY(QTest::qWaitFor(upAgain, 5000));
    QVERIFY(tools().animator.Running());
    tools().animator.Stop();
    // Up to 300, down to -300, up again; both ends shown, no value twice in
    // a row, each move one way until an end.
    const auto top = std::find(values.begin(), values.end(), 300);
    const auto bottom = std::find(values.begin(), values.end(), -300);
    QVERIFY(top != values.end());
    QVERIFY(bottom != values.end());
    QVERIFY(top < bottom);
    for (auto v = values.begin(); v + 1 != values.end(); ++v) {
        if (v < top)
            QVERIFY(v[1] > v[0]);
        else if (v < bottom)
            QVERIFY(v[1] < v[0]);
        else
            QVERIFY(v[1] > v[0]);
    }
    QCOMPARE(user().Result(), QStringLiteral("y = ") + user().Box(0)->text() + ".Sin(x)");
}

void AnimationTest::slowReplotSkipsStepsNeverQueues()
{
    QVERIFY(ClickMenuPath(w(), {"Function", "Trigonometric", "Sine"}));
    user().Bar(0)->setValue(-300);
    // A replot of 60 ms, almost four frames: 60 steps a second cannot be
    // taken one by one.
    std::vector<int> values;
    QObject::connect(user().Bar(0), &ui::ScrollBar::Changed, [&](int v) {
        values.push_back(v);
        QThread::msleep(60);
    });
    QElapsedTimer clock;
    clock.start();
    tools().animator.Start(0);
    QTest::qWait(800);
    tools().animator.Stop();
    const double seconds = clock.elapsed() / 1000.0;
    const std::size_t steps = values.size();
    QVERIFY(steps >= 2);
    // Fewer steps than frames or small steps, each a jump over the ones
    // missed, and the position kept up with the time: nothing was queued.
    QVERIFY2(steps <= static_cast<std::size_t>(seconds / 0.060) + 2, qPrintable(QString::number(steps)));
    const int advance = values.back() - (-300);
    QVERIFY2(advance >= 0.5 * 60.0 * seconds, qPrintable(QString::number(advance)));
    QVERIFY(advance > static_cast<int>(steps));
    // Stopped, it takes no step that was waiting.
    QTest::qWait(200);
    QCOMPARE(values.size(), steps);
}

void AnimationTest::stopping_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how :
         {"click in the plot area", "click on another scroll bar", "click on the form", "Esc", "a typed value",
          "a key shortcut", "a menu choice", "another topic", "Stop Animation", "Ctrl+Space"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void AnimationTest::stopping()
{
    QFETCH(QString, how);
    StartSine();
    std::vector<int> later;
    QObject::connect(user().Bar(0), &ui::ScrollBar::Changed, [&](int v) { later.push_back(v); });
    if (how == QLatin1String("click in the plot area")) {
        QTest::mouseClick(user().PlotArea(), Qt::LeftButton, {}, QPoint(30, 30));
    } else if (how == QLatin1String("click on another scroll bar")) {
        QTest::mouseClick(user().Bar(1), Qt::LeftButton, {}, QPoint(50, 8));
    } else if (how == QLatin1String("click on the form")) {
        QTest::mouseClick(w().Client(), Qt::LeftButton, {}, QPoint(500, 190));
    } else if (how == QLatin1String("Esc")) {
        // Esc stops it and goes on to the control with the focus.
        user().Bar(0)->setFocus();
        KeyCounter esc(user().Bar(0), Qt::Key_Escape);
        QTest::keyClick(Focused(w()), Qt::Key_Escape);
        QCOMPARE(esc.count, 1);
    } else if (how == QLatin1String("a typed value")) {
        user().Box(1)->setFocus();
        QTest::keyClick(Focused(w()), Qt::Key_7);
        QCOMPARE(user().Box(1)->text(), QStringLiteral("17"));
    } else if (how == QLatin1String("a key shortcut")) {
        QTest::keyClick(Focused(w()), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(w().zoomFactor, 2.0);
    } else if (how == QLatin1String("a menu choice")) {
        QVERIFY(ClickMenuPath(w(), {"View", "Zoom In"}));
        QCOMPARE(w().zoomFactor, 0.5);
    } else if (how == QLatin1String("another topic")) {
        QVERIFY(ClickMenuPath(w(), {"Function", "Trigonometric", "Cosine"}));
        QCOMPARE(w().currentTopic, QStringLiteral("Cosine"));
        later.clear();
    } else if (how == QLatin1String("Stop Animation")) {
        QVERIFY(ClickMenuPath(w(), {"View", "Animate", "Stop Animation"}));
    } else if (how == QLatin1String("Ctrl+Space")) {
        QTest::keyClick(Focused(w()), Qt::Key_Space, Qt::ControlModifier);
    }
    QVERIFY(!tools().animator.Running());
    // Nothing moves afterwards: the value stays where the stop found it.
    const int stoppedAt = user().Bar(0)->value();
    const std::size_t stepsSoFar = later.size();
    QTest::qWait(100);
    QCOMPARE(later.size(), stepsSoFar);
    QCOMPARE(user().Bar(0)->value(), stoppedAt);
}

void AnimationTest::ctrlSpaceAnimatesTheFocusedSlot()
{
    QVERIFY(ClickMenuPath(w(), {"Function", "Conic", "Ellipse"}));
    user().Box(1)->setFocus();
    QTest::keyClick(Focused(w()), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(tools().animator.Running());
    QCOMPARE(tools().animator.Slot(), 1);
    // The text box did not take the key as a typed space.
    QCOMPARE(user().Box(1)->text(), QStringLiteral("5"));
    QTest::keyClick(Focused(w()), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(!tools().animator.Running());
    user().Bar(3)->setFocus();
    QTest::keyClick(Focused(w()), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(tools().animator.Slot(), 3);
    QVERIFY(QTest::qWaitFor([this] { return user().Bar(3)->value() > 0; }, 3000));
    QTest::keyClick(Focused(w()), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(!tools().animator.Running());
}

void AnimationTest::fasterAndSlowerKeepItRunning()
{
    StartSine();
    QVERIFY(ClickMenuPath(w(), {"View", "Animate", "Faster"}));
    QVERIFY(tools().animator.Running());
    QCOMPARE(tools().animator.SweepSeconds(), 5.0);
    for (int i = 0; i < 6; ++i)
        ClickMenuPath(w(), {"View", "Animate", "Slower"});
    QCOMPARE(tools().animator.SweepSeconds(), 40.0);
    // At the slowest the entry is greyed out.
    QVERIFY(!MenuAction(w(), {"View", "Animate", "Slower"})->isEnabled());
    QVERIFY(tools().animator.Running());
}

void AnimationTest::entriesNamedAsTheSlots_data()
{
    QTest::addColumn<QStringList>("topic");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("circle") << QStringList{"Function", "Conic", "Circle"} << QStringList{"R", "x1", "y1"};
    QTest::newRow("polynomial") << QStringList{"Function", "Polynomial"} << QStringList{"a0", "a1", "a2", "a3", "a4"};
    QTest::newRow("point slope") << QStringList{"Function", "Line", "Point Slope Form"} << QStringList{"m", "x1", "y1"};
    QTest::newRow("globe") << QStringList{"Examples", "Globe"} << QStringList{"a"};
    QTest::newRow("orbits") << QStringList{"Examples", "Orbits"} << QStringList{"a", "b"};
}

void AnimationTest::entriesNamedAsTheSlots()
{
    QFETCH(QStringList, topic);
    QFETCH(QStringList, names);
    QVERIFY(ClickMenuPath(w(), topic));
    // Opening the submenu names its entries.
    QVERIFY(ClickMenuPath(w(), {"View", "Animate", "Faster"}));
    // The entries before the separator, hidden ones included: only the
    // slots in use are there at all.
    QStringList shown;
    for (QAction* action : tools().mnAnimate->Menu()->actions()) {
        if (action->isSeparator())
            break;
        shown << action->text();
    }
    QCOMPARE(shown, names);
    QVERIFY(ClickMenuPath(w(), {"View", "Animate", names.last()}));
    QVERIFY(tools().animator.Running());
    QCOMPARE(tools().animator.Slot(), static_cast<int>(names.size()) - 1);
}

void AnimationTest::familyStaysWithClearBeforePlotOff()
{
    QVERIFY(ClickMenuPath(w(), {"Function", "Trigonometric", "Sine"}));
    QTest::mouseClick(user().Light(Tick::ClearBeforePlot), Qt::LeftButton);
    QCOMPARE(user().Option(Tick::ClearBeforePlot)->Value(), 0);
    f_->plot.Reset();
    tools().animator.Start(0);
    tools().animator.Stop();
    std::vector<int> amplitudes;
    for (int i = 0; i < 12; ++i) {
        tools().animator.StepBy(5);
        amplitudes.push_back(user().Bar(0)->value());
    }
    QCOMPARE(amplitudes.back(), 110);
    // Nothing was cleared: every member of the family is still there, its
    // crest at 90 degrees (plot x 45) at the height of its amplitude.
    QCOMPARE(f_->plot.clears, 0);
    for (int a : {50, 55, 80, 110})
        QVERIFY2(user().PlotArea()->ColourAt(QPointF(45, -a)) == plot::kCyan, qPrintable(QString::number(a)));

    // With it on, only the last one stays.
    QTest::mouseClick(user().Light(Tick::ClearBeforePlot), Qt::LeftButton);
    tools().animator.StepBy(5);
    QVERIFY(user().PlotArea()->ColourAt(QPointF(45, -115)) == plot::kCyan);
    QVERIFY(user().PlotArea()->ColourAt(QPointF(45, -80)) != plot::kCyan);
}

void AnimationTest::examplesAnimate()
{
    QVERIFY(ClickMenuPath(w(), {"Examples", "Globe"}));
    const QImage before = user().PlotArea()->Image();
    f_->plot.Reset();
    tools().animator.Start(0);
    tools().animator.Stop();
    tools().animator.StepBy(20);
    QVERIFY(f_->plot.lines.size() + f_->plot.circles.size() > 0);
    QVERIFY(user().PlotArea()->Image() != before);
}

QTEST_MAIN(AnimationTest)
#include "test_teach_animation.moc"
