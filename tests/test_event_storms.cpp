// Storms of real input: thousands of scroll-bar steps with Plot On Change
// on, and menus and Replot in rapid alternation. Whatever the order, the
// program ends consistent: its picture is the one a single plot of the final
// values draws, the set-up flags name the topic on show, and plots nest no
// deeper than the set-up's scroll assignments allow.
#include "TestSupport.h"
#include "TopicPaths.h"
#include "app/Topics.h"
#include "core/Numbers.h"

#include <QtTest>

#include <QRandomGenerator>

#include <algorithm>

namespace {

// The busy pointer is the one thing every plot procedure holds from its
// first step to its last, so the depth of the override-cursor stack while a
// stroke is drawn is the depth of nested plots (one more inside a zoom).
// It is read by unwinding the stack and winding it up again.
int BusyDepth()
{
    int depth = 0;
    while (QGuiApplication::overrideCursor() && depth < 64) {
        QGuiApplication::restoreOverrideCursor();
        ++depth;
    }
    for (int i = 0; i < depth; ++i)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return depth;
}

// Notes how deep plots are nested whenever drawing starts afresh (the first
// stroke after a clear), and counts clears.
class DepthProbe : public DrawRecorder {
public:
    void Line(const QLineF& requested, const QLineF& drawn, const QColor& colour) override
    {
        Note();
        DrawRecorder::Line(requested, drawn, colour);
    }
    void Circle(const QPointF& centre, double radius, const QColor& colour, bool filled) override
    {
        Note();
        DrawRecorder::Circle(centre, radius, colour, filled);
    }
    void Cleared() override
    {
        ++clearCount;
        fresh_ = true;
        DrawRecorder::Cleared();
    }
    void Restart()
    {
        maxDepth = 0;
        clearCount = 0;
        strokes = 0;
        fresh_ = true;
    }

    int maxDepth = 0;
    int clearCount = 0;
    long strokes = 0;

private:
    void Note()
    {
        ++strokes;
        if (fresh_) {
            maxDepth = std::max(maxDepth, BusyDepth());
            fresh_ = false;
        }
    }
    bool fresh_ = true;
};

bool HasProcedure(const QString& topic)
{
    const int index = PlotTopicIndex(topic);
    return index >= 0 && PlotTopics()[index].plot != nullptr;
}

QStringList TopicsWithProcedures()
{
    QStringList topics;
    for (const TopicEntry& topic : PlotTopics())
        if (topic.plot)
            topics << QString::fromLatin1(topic.key);
    return topics;
}

// Plots nest only where a set-up assigns its default scroll positions while
// nothing suppresses the replot: the Orbits figures, switched by the theory
// scroll bar, and the elliptical figure's coupling of its two bars. Every
// level leaves one more slot at its default, so two slots allow three levels.
// Planet X is no re-entrance: it runs its two stages as procedures of their
// own, one level below it.
int AllowedDepth(const QString& topic)
{
    if (topic.startsWith(QLatin1String("Orbits")))
        return 3;
    return topic == QLatin1String("Combo1") ? 2 : 1;
}

// Only the elliptical orbit moves a bar the user did not touch: the other
// one follows to keep a >= b.
bool CouplesBars(const QString& topic)
{
    return topic == QLatin1String("Orbits");
}

// A plot of the same topic with the same values in a window of its own: the
// picture every storm must end with.
struct SinglePlot {
    QImage picture;
    QImage title;
    QString result;
};

SinglePlot PlotAlone(const Driver& from, const QString& topic)
{
    const model::Session shown = from.Session();
    Driver user;
    if (!user.ZoomTo(shown.zoom) || !user.Choose(topic))
        return {};
    // Plot On Change is off here: the positions only write their texts.
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        user.Bar(i)->setValue(shown.coefficients[i].position);
    // Typed into the boxes a user reaches; the others keep what the
    // positions wrote.
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        if (shown.coefficients[i].inUse)
            user.Type(i, shown.coefficients[i].text);
    user.Replot();
    return {user.PlotArea()->Image().copy(), user.TitleStrip()->Image().copy(), user.Result()};
}

// Exactly the flag of the topic on show is set; Planet X sets none of its own.
QString FlagFault(const FunctionWindow& w)
{
    const int current = PlotTopicIndex(w.currentTopic);
    for (int i = 0; i < static_cast<int>(w.coeffsInitialised.size()); ++i) {
        const int expected = (i == current && w.currentTopic != QLatin1String("Combo1")) ? 1 : 0;
        if (w.coeffsInitialised[i] != expected)
            return QStringLiteral("flag of %1 is %2 with %3 on show")
                .arg(QLatin1String(PlotTopics()[i].key))
                .arg(w.coeffsInitialised[i])
                .arg(w.currentTopic);
    }
    return {};
}

QPoint LeftArrow(const ui::ScrollBar* bar)
{
    return QPoint(4, bar->height() / 2);
}
QPoint RightArrow(const ui::ScrollBar* bar)
{
    return QPoint(bar->width() - 5, bar->height() / 2);
}

} // namespace

class EventStormTest : public QObject {
    Q_OBJECT
private slots:
    void scrollStormEndsInASinglePlot_data();
    void scrollStormEndsInASinglePlot();
    void theoryScrollStormSwitchingTheOrbits();
    void menusAndReplotInRapidAlternation();
};

void EventStormTest::scrollStormEndsInASinglePlot_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("changes");
    // The full storm on a trigonometric function, whose slot 2 maps to
    // degrees; shorter ones on the other slot mappings and the five-slot
    // polynomial.
    QTest::newRow("Sine") << QStringLiteral("Sine") << 2000;
    QTest::newRow("Polynomial") << QStringLiteral("Polynomial") << 500;
    QTest::newRow("Parabola") << QStringLiteral("Parabola") << 500;
    QTest::newRow("Ellipse") << QStringLiteral("Ellipse") << 500;
    QTest::newRow("Globe") << QStringLiteral("Globe") << 500;
    QTest::newRow("Mirror") << QStringLiteral("Mirror") << 500;
    QTest::newRow("Orbits") << QStringLiteral("Orbits") << 500;
}

void EventStormTest::scrollStormEndsInASinglePlot()
{
    QFETCH(QString, topic);
    QFETCH(int, changes);
    if (!HasProcedure(topic))
        QSKIP(qPrintable(QStringLiteral("%1 has no plot procedure yet").arg(topic)));
    Driver user;
    FunctionWindow& w = user.w();
    DepthProbe probe;
    user.PlotArea()->SetObserver(&probe);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(user.Choose(topic));
    QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
    QCOMPARE(user.Option(Tick::PlotOnChange)->Value(), 1);

    std::vector<ui::ScrollBar*> bars;
    for (ui::ScrollBar* bar : w.panel.sclCoeff)
        if (bar->isVisible())
            bars.push_back(bar);
    QVERIFY(!bars.empty());

    std::vector<int> changed(bars.size(), 0);
    for (std::size_t k = 0; k < bars.size(); ++k)
        connect(bars[k], &ui::ScrollBar::Changed, this, [&changed, k] { ++changed[k]; });
    int seen = 0; // changes of the bar each event was aimed at

    QRandomGenerator random(4177 ^ qHash(topic));
    const Qt::Key keys[] = {Qt::Key_Right,  Qt::Key_Left,     Qt::Key_Right, Qt::Key_Left,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
    ui::ScrollBar* focused = nullptr;
    int events = 0;
    int deepest = 0;
    // Each event changes the value at most once; at a limit it changes
    // nothing. The attempts are bounded in any case.
    while (seen < changes && events < 4 * changes) {
        ++events;
        const std::size_t target = random.bounded(static_cast<int>(bars.size()));
        ui::ScrollBar* bar = bars[target];
        const std::vector<int> before = changed;
        probe.Restart();
        if (bar != focused || random.bounded(8) == 0) {
            // A click on an arrow steps the value, one in the trough pages
            // it (or, on the thumb, changes nothing); either takes the focus.
            const int where = random.bounded(4);
            const QPoint at = where == 0   ? LeftArrow(bar)
                              : where == 1 ? RightArrow(bar)
                                           : QPoint(20 + random.bounded(bar->width() - 40), bar->height() / 2);
            QTest::mouseClick(bar, Qt::LeftButton, {}, at);
            focused = bar;
        } else {
            QTest::keyClick(bar, keys[random.bounded(static_cast<int>(std::size(keys)))]);
        }
        const QString what = QStringLiteral("event %1 on %2").arg(events).arg(topic);
        const int aimed = changed[target] - before[target];
        QVERIFY2(aimed <= 1, qPrintable(what + QStringLiteral(": one event changed a value twice")));
        for (std::size_t k = 0; k < bars.size(); ++k)
            QVERIFY2(k == target || CouplesBars(topic) || changed[k] == before[k],
                     qPrintable(what + QStringLiteral(": a bar that was not touched moved")));
        seen += aimed;
        QVERIFY2(probe.maxDepth <= AllowedDepth(topic),
                 qPrintable(what + QStringLiteral(": plots nested %1 deep").arg(probe.maxDepth)));
        deepest = std::max(deepest, probe.maxDepth);
        // A change replots at once; no change, no plot.
        if (aimed == 0)
            QVERIFY2(probe.clearCount == 0 && probe.strokes == 0,
                     qPrintable(what + QStringLiteral(": plotted without a change")));
        else
            QVERIFY2(probe.strokes > 0, qPrintable(what + QStringLiteral(": a change did not replot")));
        QVERIFY2(!QGuiApplication::overrideCursor(), qPrintable(what + QStringLiteral(": busy pointer left on")));
    }
    QCOMPARE(seen, changes);
    QCOMPARE(w.replotSuppressed, 0);
    const QString flags = FlagFault(w);
    QVERIFY2(flags.isEmpty(), qPrintable(flags));

    const SinglePlot alone = PlotAlone(user, w.currentTopic);
    QVERIFY2(user.PlotArea()->Image() == alone.picture,
             "the storm's picture differs from a single plot of its values");
    QVERIFY(user.TitleStrip()->Image() == alone.title);
    QCOMPARE(user.Result(), alone.result);
    user.PlotArea()->SetObserver(&user.plot);
    qInfo("%s: %d changes from %d events, plots nested at most %d deep", qPrintable(topic), seen, events, deepest);
}

void EventStormTest::theoryScrollStormSwitchingTheOrbits()
{
    // Scrolling the theory text across its second line switches the Orbits
    // figure, whose set-up then assigns its default positions with Plot On
    // Change on and nothing suppressing it: the one place where plots nest.
    if (!HasProcedure(QStringLiteral("Orbits")))
        QSKIP("Orbits has no plot procedure yet");
    Driver user;
    FunctionWindow& w = user.w();
    DepthProbe probe;
    user.PlotArea()->SetObserver(&probe);
    QVERIFY(user.Choose(QStringLiteral("Orbits")));
    QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
    QCOMPARE(user.Option(Tick::PlotOnChange)->Value(), 1);
    QRandomGenerator random(5501);
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp};
    int deepest = 0;
    int switches = 0;
    for (int n = 0; n < 600; ++n) {
        const QString before = w.currentTopic;
        probe.Restart();
        QTest::keyClick(user.TheoryBar(), keys[random.bounded(static_cast<int>(std::size(keys)))]);
        const QString what =
            QStringLiteral("theory step %1 at position %2").arg(n).arg(user.TheoryBar()->value());
        QVERIFY2(probe.maxDepth <= AllowedDepth(w.currentTopic),
                 qPrintable(what + QStringLiteral(": plots nested %1 deep").arg(probe.maxDepth)));
        deepest = std::max(deepest, probe.maxDepth);
        QVERIFY2(!QGuiApplication::overrideCursor(), qPrintable(what + QStringLiteral(": busy pointer left on")));
        QVERIFY2(w.currentTopic.startsWith(QLatin1String("Orbits")), qPrintable(what));
        // The figure follows the position whenever it was plotted.
        if (w.currentTopic != before) {
            ++switches;
            QCOMPARE(w.currentTopic,
                     user.TheoryBar()->value() >= 2 ? QStringLiteral("Orbits1") : QStringLiteral("Orbits"));
            QCOMPARE(w.replotSuppressed, 0);
        }
        const QString flags = FlagFault(w);
        QVERIFY2(flags.isEmpty(), qPrintable(what + QStringLiteral(": ") + flags));
    }
    QVERIFY(switches > 20);
    const SinglePlot alone = PlotAlone(user, w.currentTopic);
    QVERIFY2(user.PlotArea()->Image() == alone.picture, "the picture differs from a single plot of its values");
    QCOMPARE(user.Result(), alone.result);
    user.PlotArea()->SetObserver(&user.plot);
    qInfo("Orbits: %d switches in 600 theory steps, plots nested at most %d deep", switches, deepest);
}

void EventStormTest::menusAndReplotInRapidAlternation()
{
    Driver user;
    FunctionWindow& w = user.w();
    DepthProbe probe;
    user.PlotArea()->SetObserver(&probe);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QStringList topics = TopicsWithProcedures();
    QVERIFY(!topics.isEmpty());
    const std::vector<ui::MenuEntry*> titles = {w.menus.mnSinusoid, w.menus.mnConic, w.menus.mnLine, w.menus.mnExpLog};
    const std::vector<ui::MenuEntry*> helps = {w.menus.mnTheory,    w.menus.mnSetCoeff, w.menus.mnClrBefPlot,
                                               w.menus.mnPlotOnChg, w.menus.mnReplot,   w.menus.mnEqnFormRes};

    QRandomGenerator random(9902);
    int plotted = 0;
    int deepest = 0;
    for (int n = 0; n < 1500; ++n) {
        probe.Restart();
        const QString before = w.currentTopic;
        bool plots = false;      // the action runs the plot procedure of the topic it leaves on show
        bool suppresses = false; // the action leaves a menu opened without a choice
        bool zooming = false;
        QString action;
        switch (random.bounded(10)) {
        case 0:
            action = QStringLiteral("Function opened and closed");
            w.menus.mnSelectFunction->Click();
            suppresses = true;
            break;
        case 1:
            action = QStringLiteral("a Function submenu opened");
            Choose({w.menus.mnSelectFunction, titles[random.bounded(static_cast<int>(titles.size()))]});
            suppresses = true;
            break;
        case 2:
        case 3: {
            const QString topic = topics[random.bounded(static_cast<int>(topics.size()))];
            action = QStringLiteral("chose ") + topic;
            QVERIFY(user.Choose(topic));
            plots = true;
            break;
        }
        case 4:
        case 5:
            action = QStringLiteral("Replot");
            user.Replot();
            plots = HasProcedure(w.currentTopic);
            break;
        case 6:
            action = QStringLiteral("a help topic");
            Choose({w.menus.mnHelp, helps[random.bounded(static_cast<int>(helps.size()))]});
            break;
        case 7:
            action = QStringLiteral("Examples opened and closed");
            w.menus.mnExamples->Click();
            suppresses = true;
            break;
        case 8:
            action = QStringLiteral("zoom");
            zooming = true;
            Choose({w.menus.mnView, random.bounded(2) ? w.menus.mnZoomIn : w.menus.mnZoomOut});
            plots = HasProcedure(w.currentTopic);
            break;
        default: {
            // Plot On Change switched, or a coefficient typed, or an arrow of
            // a visible scroll bar clicked.
            const int kind = random.bounded(3);
            if (kind == 0) {
                action = QStringLiteral("Plot On Change switched");
                QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
            } else if (kind == 1) {
                action = QStringLiteral("a value typed");
                user.Box(random.bounded(FunctionWindow::kSlots))->setText(
                    QString::fromStdString(NumberText(0.1 * random.bounded(-300, 301))));
            } else {
                std::vector<ui::ScrollBar*> bars;
                for (ui::ScrollBar* bar : w.panel.sclCoeff)
                    if (bar->isVisible())
                        bars.push_back(bar);
                if (!bars.empty()) {
                    action = QStringLiteral("an arrow clicked");
                    ui::ScrollBar* bar = bars[random.bounded(static_cast<int>(bars.size()))];
                    const int value = bar->value();
                    // Taking the focus lifts a suppression left by a menu; a
                    // bar that had the focus already keeps it.
                    const bool lifts = w.replotSuppressed == 0 || !bar->hasFocus();
                    QTest::mouseClick(bar, Qt::LeftButton, {}, random.bounded(2) ? LeftArrow(bar) : RightArrow(bar));
                    QVERIFY(bar->hasFocus());
                    plots =
                        bar->value() != value && user.Option(Tick::PlotOnChange)->Value() == 1 && lifts && HasProcedure(w.currentTopic);
                }
            }
            break;
        }
        }
        const QString what = QStringLiteral("action %1 (%2, from %3 to %4)").arg(n).arg(action, before, w.currentTopic);
        QVERIFY2(!QGuiApplication::overrideCursor(), qPrintable(what + QStringLiteral(": busy pointer left on")));
        const int allowed = AllowedDepth(w.currentTopic) + (zooming ? 1 : 0);
        QVERIFY2(probe.maxDepth <= allowed, qPrintable(what + QStringLiteral(": nested %1 deep").arg(probe.maxDepth)));
        deepest = std::max(deepest, probe.maxDepth);
        plotted += plots ? 1 : 0;
        if (suppresses)
            QVERIFY2(w.replotSuppressed == 1, qPrintable(what + QStringLiteral(": the opened menu did not suppress")));
        if (plots) {
            QVERIFY2(w.replotSuppressed == 0, qPrintable(what + QStringLiteral(": replotSuppressed stayed set")));
            const QString flags = FlagFault(w);
            QVERIFY2(flags.isEmpty(), qPrintable(what + QStringLiteral(": ") + flags));
        }
        int set = 0;
        for (int flag : w.coeffsInitialised)
            set += flag;
        QVERIFY2(set <= 1, qPrintable(what + QStringLiteral(": %1 set-up flags at once").arg(set)));
    }

    // At the end a topic and ordinary values; the picture is that of a
    // single plot of them.
    const QString last = topics[random.bounded(static_cast<int>(topics.size()))];
    QVERIFY(user.Choose(last));
    for (ui::TextBox* box : w.panel.txtCoeff)
        box->setText(QString::fromStdString(NumberText(0.1 * random.bounded(-300, 301))));
    user.Replot();
    QCOMPARE(w.replotSuppressed, 0);
    const QString flags = FlagFault(w);
    QVERIFY2(flags.isEmpty(), qPrintable(flags));
    const SinglePlot alone = PlotAlone(user, last);
    QVERIFY2(user.PlotArea()->Image() == alone.picture,
             qPrintable(last + QStringLiteral(": the picture differs from a single plot of its values")));
    QVERIFY(user.TitleStrip()->Image() == alone.title);
    QCOMPARE(user.Result(), alone.result);
    user.PlotArea()->SetObserver(&user.plot);
    qInfo("1500 actions, %d of them plots; busy pointers nested at most %d deep; ended on %s", plotted, deepest,
          qPrintable(last));
}

QTEST_MAIN(EventStormTest)
#include "test_event_storms.moc"
