/*
 * Drives the six trigonometric functions of the function window as a user would: a test picks one
 * through the menus, sets coefficients by box or scroll bar, replots, and then compares the texts,
 * the slots and the curve segments recorded. A Driver belongs to one test run, so no coefficient
 * or option carries over between data rows. The numbers rest on one scale: a plot unit across is 2
 * degrees, a plot unit up or down is 0.1 of y, and ordinates above the axis are negative. A full
 * curve is 361 segments, with left ends at -180 to 180. Choosing a function already sets its
 * defaults and plots once, so coefficients are entered after the choice.
 */
#include "Driver.h"
#include "TestSupport.h"
#include "app/Topics.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

// Maps a topic key to its menu entry by a linear search. The keys are compared exactly, including
// case, and a key outside the six gives a null pointer, so callers must pass one of these names.
ui::MenuEntry* EntryFor(FunctionWindow& w, const QString& topic)
{
    const std::pair<const char*, ui::MenuEntry*> entries[] = {
        {"Sine", w.menus.mnSine},         {"Cosine", w.menus.mnCosine}, {"Tangent", w.menus.mnTangent},
        {"Cosecant", w.menus.mnCosecant}, {"Secant", w.menus.mnSecant}, {"Cotangent", w.menus.mnCotangent},
    };
    for (const auto& [name, entry] : entries)
        if (topic == QLatin1String(name))
            return entry;
    return nullptr;
}

// Goes through the Function menu and its Trigonometric heading before the entry, the same path a
// user takes. Opening the Function menu sets replotSuppressed to 1, and walkthroughFromTheMenus
// checks that it is back at 0 once Sine has been plotted.
void ChooseTrig(FunctionWindow& w, const QString& topic)
{
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, EntryFor(w, topic)});
}

// The three letters of a function in its result text.
QString Head(const QString& topic)
{
    // Cosecant needs its own case because its first three letters are Cos, which is what Cosine
    // prints. The other five shorten correctly, for example Cotangent to Cot.
    return topic == QLatin1String("Cosecant") ? QStringLiteral("Csc") : topic.left(3);
}

// Fills slots 0 to 2 with the raw text, so a test can also pass words or an empty string. With
// Plot On Change off this draws nothing, and the caller has to call Replot to see the effect.
void TypeCoefficients(Driver& user, const QString& a, const QString& b, const QString& c)
{
    user.Type(0, a);
    user.Type(1, b);
    user.Type(2, c);
}

// The tolerance is absolute and inclusive. A NaN on either side makes the comparison false, so a
// failed sample cannot pass as near.
bool Near(double a, double b, double tolerance = 1e-9)
{
    return std::abs(a - b) <= tolerance;
}

// Counts every curve segment drawn, across clears, and notes the pointer
// shape while each one is drawn.
class CountingRecorder : public DrawRecorder {
public:
    // Hands every line to the base class first, so LinesOf still works for tests using this
    // recorder. Cyan is the colour of the curve; grid lines in other colours are recorded but not
    // counted.
    void Line(const QLineF& requested, const QLineF& drawn, const QColor& colour) override
    {
        DrawRecorder::Line(requested, drawn, colour);
        if (colour != plot::kCyan)
            return;
        ++cyanEver;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // A missing override cursor counts as not busy, just as a wrong shape does.
        if (!cursor || cursor->shape() != Qt::WaitCursor)
            ++drawnWithoutBusyPointer;
    }
    // Resetting the recorder leaves this count alone, since Reset belongs to the base class. A
    // test that wants to count from a later point must set it to 0 itself.
    int cyanEver = 0;
    int drawnWithoutBusyPointer = 0;
};

// Attaches the counting recorder to the plot area for the life of one test. Members are destroyed
// in reverse order, the recorder before the Driver, so the destructor body detaches it first;
// otherwise the plot area would keep a pointer to a dead object. Tests using this fixture read the
// recorder here, not the Driver's own plot.
struct CountingFixture {
    CountingFixture() { f.PlotArea()->SetObserver(&recorder); }
    ~CountingFixture() { f.PlotArea()->SetObserver(nullptr); }
    Driver f;
    CountingRecorder recorder;
    FunctionWindow& w() { return f.w(); }
};

// The two lines are joined by a carriage return, not a line feed, and the caption is compared
// character for character. A division is 10 plot units both ways, so 90 degrees lies at abscissa
// 45 and y = 5 at ordinate -50.
const QString kLegend = QStringLiteral("X: 20 degrees/division") + QChar(13) + QStringLiteral("Y: 1 unit/division");

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a partner ending in _data
// once per row of that partner. Column names and types must match the QFETCH lines of the test, or
// the run stops there.
class TrigonometricTest : public QObject {
    Q_OBJECT
private slots:
    void walkthroughFromTheMenus();
    void firstPlotOfEachFunction_data();
    void firstPlotOfEachFunction();
    void resultText_data();
    void resultText();
    void polesAtTheDefaults_data();
    void polesAtTheDefaults();
    void zeroAmplitudeDrawsTheAxis_data();
    void zeroAmplitudeDrawsTheAxis();
    void failedSampleKeepsTheValueOfThePlotBefore();
    void amplitudeBeyondTheRange();
    void coarseZigzagAtTheLargestFrequency_data();
    void coarseZigzagAtTheLargestFrequency();
    void zeroFrequencyDrawsAHorizontalLine();
    void clearBeforePlot_data();
    void clearBeforePlot();
    void switchingFromMoreSlots_data();
    void switchingFromMoreSlots();
    void choosingAgainKeepsOrRestoresCoefficients_data();
    void choosingAgainKeepsOrRestoresCoefficients();
    void reentranceFromTheDefaults_data();
    void reentranceFromTheDefaults();
    void hostileCoefficients_data();
    void hostileCoefficients();
};

// One continuous session: each step relies on the state left by the one before, so the steps
// cannot be reordered or split without setting that state up again.
void TrigonometricTest::walkthroughFromTheMenus()
{
    CountingFixture cf;
    Driver& user = cf.f;
    FunctionWindow& w = cf.w();
    DrawRecorder& plot = cf.recorder;

    // 1. Opening the Function menu suppresses replots.
    Choose({w.menus.mnSelectFunction});
    QCOMPARE(w.replotSuppressed, 1);

    // 2. The Trigonometric heading: topic, group, theory text; no plot.
    plot.Reset();
    QVERIFY(user.Choose(QStringLiteral("Sinusoid")));
    QCOMPARE(w.currentTopic, QStringLiteral("Sinusoid"));
    QCOMPARE(w.currentGroup, QStringLiteral("Sinusoid"));
    QVERIFY(!PrintedText(user.TheoryText()).isEmpty());
    // No clear and no line means that the heading leaves whatever is on the plot area untouched.
    QCOMPARE(plot.clears, 0);
    QVERIFY(plot.lines.empty());

    // 3. Sine.
    const QString introduction = PrintedText(user.TheoryText());
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    QCOMPARE(w.currentTopic, QStringLiteral("Sine"));
    QCOMPARE(w.currentGroup, QStringLiteral("Sinusoid"));
    QCOMPARE(user.Title(), QStringLiteral("Trig. - Sine"));
    QCOMPARE(user.GeneralForm(), QStringLiteral("y = a.Sin(b.x + c)"));
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), kLegend);
    const char* names[] = {"a =", "b =", "c ="};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(PrintedText(user.SlotName(i)), QLatin1String(names[i]));
    // A scroll bar counts in tenths of its coefficient: 50 stands for 5, 10 for 1.
    QCOMPARE(user.Bar(0)->value(), 50);
    QCOMPARE(user.Bar(1)->value(), 10);
    QCOMPARE(user.Bar(2)->value(), 0);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("1"));
    QCOMPARE(user.Box(2)->text(), QStringLiteral("0"));
    // isVisibleTo tells whether the bar would show if the window did, so the check does not depend
    // on the window being on screen. Only the slots for a, b and c may be visible.
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        QCOMPARE(user.Bar(i)->isVisibleTo(&w), i < 3);
    QVERIFY(PrintedText(user.TheoryText()) != introduction); // the Sine text
    QCOMPARE(user.Result(), QStringLiteral("y = 5.Sin(x)"));
    auto curve = plot.LinesOf(plot::kCyan);
    QCOMPARE(int(curve.size()), 361);
    // LinesOf gives what is left since the last clear, while this count runs across clears. A
    // nested plot wiped by a redrawn grid would therefore show up here as 722 or more.
    QCOMPARE(cf.recorder.cyanEver, 361); // one plot, no nested replot
    QCOMPARE(curve.front().requested.x1(), -180.0);
    // The sine of -360 degrees comes out as a tiny residue rather than exactly 0, and QCOMPARE on
    // doubles is relative, so it would reject any residue against 0.
    QVERIFY(Near(curve.front().requested.y1(), 0, 1e-12));
    QCOMPARE(curve.back().requested.x2(), 181.0);
    // x = 4.5 divisions is 90 degrees: the top of the wave.
    QVERIFY(Near(curve[225].requested.x1(), 45));
    // Index 225 is abscissa -180 + 225 = 45, and 5 times the sine of 90 degrees is 5, or 50 plot
    // units upwards.
    QVERIFY(Near(curve[225].requested.y1(), -50));
    QCOMPARE(cf.recorder.drawnWithoutBusyPointer, 0);
    // Null means that every busy pointer set during the plot has been taken back.
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Sine")), 1);
    QCOMPARE(w.replotSuppressed, 0);

    // 4. Plot On Change on, scroll bar 0 to 60: y = 6 sin x on a fresh grid.
    QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
    QCOMPARE(user.Option(Tick::PlotOnChange)->Value(), 1);
    plot.Reset();
    // Needed besides the Reset above, which does not touch this count; the 361 segments of the
    // first plot would otherwise be added to those of the replot.
    cf.recorder.cyanEver = 0;
    user.Bar(0)->setValue(60);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("6"));
    QCOMPARE(plot.clears, 1); // the grid, redrawn because Clear Before Plot is on
    QCOMPARE(user.Result(), QStringLiteral("y = 6.Sin(x)"));
    curve = plot.LinesOf(plot::kCyan);
    QCOMPARE(int(curve.size()), 361);
    QCOMPARE(cf.recorder.cyanEver, 361);
    QVERIFY(Near(curve[225].requested.y1(), -60));
    // Abscissa 135 is 270 degrees, where the sine is -1, so 6 gives 60 plot units below the axis.
    QVERIFY(Near(curve[315].requested.y1(), 60)); // 270 degrees
    QCOMPARE(user.Title(), QStringLiteral("Trig. - Sine"));
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Sine")), 1);
}

void TrigonometricTest::firstPlotOfEachFunction_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("result");
    QTest::addColumn<double>("ordinateAt30"); // the plot ordinate 30 degrees in
    // The expected ordinate is -10 times the value with a = 5. At 30 degrees that is -25 for Sine,
    // about -43.3 for Cosine and -100 for Cosecant.
    const double s = std::sin(std::numbers::pi / 6);
    const double c = std::cos(std::numbers::pi / 6);
    // The general forms are compared exactly, and they differ in spacing: Sine has a space after
    // the plus sign, the other five have none.
    QTest::newRow("Sine") << "Sine"
                          << "y = a.Sin(b.x + c)"
                          << "y = 5.Sin(x)" << -50 * s;
    QTest::newRow("Cosine") << "Cosine"
                            << "y = a.Cos(b.x +c)"
                            << "y = 5.Cos(x)" << -50 * c;
    QTest::newRow("Tangent") << "Tangent"
                             << "y = a.Tan(b.x +c)"
                             << "y = 5.Tan(x)" << -50 * s / c;
    QTest::newRow("Cosecant") << "Cosecant"
                              << "y = a.Csc(b.x +c)"
                              << "y = 5.Csc(x)" << -50 / s;
    QTest::newRow("Secant") << "Secant"
                            << "y = a.Sec(b.x +c)"
                            << "y = 5.Sec(x)" << -50 / c;
    QTest::newRow("Cotangent") << "Cotangent"
                               << "y = a.Cot(b.x +c)"
                               << "y = 5.Cot(x)" << -50 * c / s;
}

// Takes a fresh window straight to one function and checks everything its first plot sets: title,
// form, legend, slot names, defaults, result text, the flag of the topic that holds the slots, and
// one point of the curve.
void TrigonometricTest::firstPlotOfEachFunction()
{
    QFETCH(QString, topic);
    QFETCH(QString, form);
    QFETCH(QString, result);
    QFETCH(double, ordinateAt30);
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, topic);
    QCOMPARE(w.currentTopic, topic);
    QCOMPARE(user.Title(), QStringLiteral("Trig. - ") + topic);
    QCOMPARE(user.GeneralForm(), form);
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), kLegend);
    QCOMPARE(PrintedText(user.SlotName(0)), QStringLiteral("a ="));
    QCOMPARE(PrintedText(user.SlotName(1)), QStringLiteral("b ="));
    QCOMPARE(PrintedText(user.SlotName(2)), QStringLiteral("c ="));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("1"));
    QCOMPARE(user.Box(2)->text(), QStringLiteral("0"));
    QCOMPARE(user.Result(), result);
    QCOMPARE(w.CoeffsInitialised(topic), 1);
    QVERIFY(!QGuiApplication::overrideCursor());
    // Only this topic holds the slots.
    for (const TopicEntry& other : PlotTopics())
        if (topic != QLatin1String(other.key))
            QCOMPARE(w.CoeffsInitialised(QLatin1String(other.key)), 0);
    // 30 degrees is 1.5 divisions, plot abscissa 15.
    const auto curve = user.plot.LinesOf(plot::kCyan);
    QVERIFY(!curve.empty());
    // Searches by abscissa rather than by index, because functions with poles leave segments out
    // and the indices shift. Abscissae are whole numbers, so the exact comparison holds.
    const auto at30 =
        std::find_if(curve.begin(), curve.end(), [](const auto& line) { return line.requested.x1() == 15.0; });
    // Ordinates of 120 or more lie beyond the plotted range, where a segment need not exist. The
    // largest of the six rows is Cosecant's 100, so each row reaches the checks inside.
    if (std::abs(ordinateAt30) < 120) {
        QVERIFY(at30 != curve.end());
        QVERIFY(Near(at30->requested.y1(), ordinateAt30, 1e-6));
    }
}

// Each row pairs typed coefficient texts with the exact result line. Together they fix how signs,
// zeros, ones and unreadable input are written.
void TrigonometricTest::resultText_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("result");
    QTest::newRow("phase added") << "Sine"
                                 << "5"
                                 << "2"
                                 << "30"
                                 << "y = 5.Sin(2x + 30)";
    // The sign becomes a spaced minus followed by the size of the phase, so -40 is not written as
    // + -40.
    QTest::newRow("phase subtracted") << "Cosine"
                                      << "2"
                                      << "1"
                                      << "-40"
                                      << "y = 2.Cos(x - 40)";
    // With b = 0 the x term goes, and the plus sign with it, leaving the bare phase.
    QTest::newRow("no frequency") << "Sine"
                                  << "5"
                                  << "0"
                                  << "30"
                                  << "y = 5.Sin(30)";
    // A negative phase keeps its spaced minus even with nothing in front of it, hence the blank
    // after the bracket.
    QTest::newRow("no frequency, negative phase") << "Sine"
                                                  << "5"
                                                  << "0"
                                                  << "-30"
                                                  << "y = 5.Sin( - 30)";
    QTest::newRow("no frequency, no phase") << "Sine"
                                            << "5"
                                            << "0"
                                            << "0"
                                            << "y = 5.Sin()";
    QTest::newRow("a = 1 is written") << "Sine"
                                      << "1"
                                      << "1"
                                      << "0"
                                      << "y = 1.Sin(x)";
    // Only b = 1 is shortened to a plain x; -1 is written out in full.
    QTest::newRow("b = -1 is not shortened") << "Sine"
                                             << "5"
                                             << "-1"
                                             << "0"
                                             << "y = 5.Sin(-1x)";
    QTest::newRow("negative b and phase") << "Tangent"
                                          << "-2"
                                          << "-3"
                                          << "-20"
                                          << "y = -2.Tan(-3x - 20)";
    QTest::newRow("fractions") << "Secant"
                               << "0.3"
                               << "0.5"
                               << "2.5"
                               << "y = 0.3.Sec(0.5x + 2.5)";
    // A zero amplitude replaces the whole expression, whatever b and c hold.
    QTest::newRow("a = 0") << "Cosecant"
                           << "0"
                           << "2"
                           << "30"
                           << "y = 0";
    // The number at the start of the text counts and the rest is ignored, so 2.5abc is read as
    // 2.5.
    QTest::newRow("typed text after the number") << "Cotangent"
                                                 << "2.5abc"
                                                 << "1"
                                                 << "0"
                                                 << "y = 2.5.Cot(x)";
    // Text without a number reads as 0, which then takes the same short form as a typed a = 0.
    QTest::newRow("no number gives 0") << "Sine"
                                       << "abc"
                                       << "1"
                                       << "0"
                                       << "y = 0";
    // An empty box also reads as 0, so the x term disappears as it does for b = 0.
    QTest::newRow("empty b") << "Cosine"
                             << "5"
                             << ""
                             << "10"
                             << "y = 5.Cos(10)";
    QTest::newRow("huge a") << "Sine"
                            << "1e20"
                            << "1"
                            << "0"
                            << "y = 1E+20.Sin(x)";
}

// The topic has to be chosen before typing, because its set-up writes 5, 1 and 0 into the boxes.
void TrigonometricTest::resultText()
{
    QFETCH(QString, topic);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QString, result);
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, topic);
    TypeCoefficients(user, a, b, c);
    user.Replot();
    QCOMPARE(user.Result(), result);
}

// Poles are given in plot units, half the degrees: Tangent's pole at 90 degrees is 45. Cosecant
// and Cotangent have theirs at multiples of 180 degrees, Tangent and Secant halfway between.
void TrigonometricTest::polesAtTheDefaults_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QList<int>>("poles"); // plot abscissae of the poles
    // A segment that comes into view from beyond the edge: its left end is
    // outside, its right end inside, and it is drawn all the same.
    QTest::addColumn<int>("entering");
    // 50 / sin 24 degrees is about 122.9, outside the limit of 120, and 50 / sin 26 degrees about
    // 114.1, inside it. The segment that starts at abscissa 12 is therefore the one that enters.
    QTest::newRow("Cosecant") << "Cosecant" << QList<int>{-180, -90, 0, 90, 180} << 12;   // 24 to 26 degrees
    QTest::newRow("Cotangent") << "Cotangent" << QList<int>{-180, -90, 0, 90, 180} << 11; // 22 to 24 degrees
    // The size of 50 tan 112 degrees is about 123.8 and that of 50 tan 114 degrees about 112.3, so
    // the limit is crossed between abscissae 56 and 57.
    QTest::newRow("Tangent") << "Tangent" << QList<int>{-135, -45, 45, 135} << 56;        // 112 to 114 degrees
    QTest::newRow("Secant") << "Secant" << QList<int>{-135, -45, 45, 135} << -33;         // -66 to -64 degrees
}

// Checks that the branches beside a pole stay separate yet still run to the edge of the plot area.
void TrigonometricTest::polesAtTheDefaults()
{
    QFETCH(QString, topic);
    QFETCH(QList<int>, poles);
    QFETCH(int, entering);
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, topic);
    QCOMPARE(w.CoeffsInitialised(topic), 1); // the plot ran to its end
    QVERIFY(!QGuiApplication::overrideCursor());
    const auto curve = user.plot.LinesOf(plot::kCyan);
    bool reachesTop = false;
    bool reachesBottom = false;
    for (const auto& line : curve) {
        const double x = line.requested.x1();
        // A segment that merely ends or starts on a pole is ruled out too. For the pole at 90
        // neither the segment from 89 nor the one from 90 may be there.
        for (int pole : poles)
            QVERIFY2(!(x < pole && pole < x + 1) && x != pole && x + 1 != pole,
                     qPrintable(QStringLiteral("a segment at the pole %1").arg(pole)));
        // Ordinates grow downwards, so the smaller one is the upper end.
        const double top = std::min(line.drawn.y1(), line.drawn.y2());
        const double bottom = std::max(line.drawn.y1(), line.drawn.y2());
        // A segment reaching beyond 100 on both sides would join the two branches across a pole.
        // Near a pole each branch stays on its own side, so no proper segment does this.
        QVERIFY2(!(top < -100 && bottom > 100), "a line crosses the plot area");
        reachesTop = reachesTop || top <= -120;
        reachesBottom = reachesBottom || bottom >= 120;
        // The requested ends are checked as well as the drawn ones, so that an infinite or
        // undefined sample is caught even if it would not show in the picture.
        QVERIFY(std::isfinite(line.requested.y1()) && std::isfinite(line.requested.y2()));
    }
    // The branches run on to the edges.
    QVERIFY(reachesTop);
    QVERIFY(reachesBottom);
    const auto in = std::find_if(curve.begin(), curve.end(),
                                 [entering](const auto& line) { return line.requested.x1() == entering; });
    QVERIFY(in != curve.end());
    // The left end outside and the right end inside prove that the segment found really is the
    // entering one.
    QVERIFY(std::abs(in->requested.y1()) > 120);
    QVERIFY(std::abs(in->requested.y2()) < 120);
}

void TrigonometricTest::zeroAmplitudeDrawsTheAxis_data()
{
    QTest::addColumn<QString>("topic");
    for (const char* topic : {"Sine", "Cosine", "Tangent", "Cosecant", "Secant", "Cotangent"})
        QTest::newRow(topic) << topic;
}

// A curve of zero amplitude has to be complete for the functions with poles too. They leave out no
// segment here, unlike at the defaults.
void TrigonometricTest::zeroAmplitudeDrawsTheAxis()
{
    QFETCH(QString, topic);
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, topic);
    TypeCoefficients(user, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"));
    user.Replot();
    QCOMPARE(user.Result(), QStringLiteral("y = 0"));
    const auto curve = user.plot.LinesOf(plot::kCyan);
    // Also where Cosecant and Cotangent divide 0 by 0: those samples keep
    // the 0 of the sample before.
    QCOMPARE(int(curve.size()), 361);
    for (const auto& line : curve) {
        // Against 0.0 the relative comparison of QCOMPARE accepts only zero itself, plus or minus,
        // so the line must lie exactly on the axis.
        QCOMPARE(line.requested.y1(), 0.0);
        QCOMPARE(line.requested.y2(), 0.0);
    }
}

void TrigonometricTest::failedSampleKeepsTheValueOfThePlotBefore()
{
    // With b = 0 and c = 0 every Cosecant sample divides by zero, so each end
    // keeps the value it had when the plot began: the one the plot before
    // left behind.
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, QStringLiteral("Cosecant"));
    TypeCoefficients(user, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
    // Set after the choice, which draws a plot of its own, and before Replot. The two values
    // differ so that mixed-up ends would be noticed.
    w.y1 = -30; // as an earlier plot would have left them
    w.y2 = 40;
    user.Replot();
    const auto curve = user.plot.LinesOf(plot::kCyan);
    QCOMPARE(int(curve.size()), 361);
    for (const auto& line : curve) {
        QCOMPARE(line.requested.y1(), -30.0);
        QCOMPARE(line.requested.y2(), 40.0);
    }
    QCOMPARE(w.y1, -30.0);
    QCOMPARE(w.y2, 40.0);
    // With both b and c at 0 nothing is left to print inside the brackets, though a still is.
    QCOMPARE(user.Result(), QStringLiteral("y = 1.Csc()"));
}

// Amplitude 15 gives a wave 150 plot units high, which leaves the range of 120 and comes back.
// This pins down which segments at the edge are drawn.
void TrigonometricTest::amplitudeBeyondTheRange()
{
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, QStringLiteral("Sine"));
    TypeCoefficients(user, QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("0"));
    user.Replot();
    const auto curve = user.plot.LinesOf(plot::kCyan);
    std::set<int> drawn;
    for (const auto& line : curve) {
        // Left ends are whole numbers, so the cast loses nothing and the set can be asked for
        // single abscissae.
        drawn.insert(int(line.requested.x1()));
        QVERIFY(std::abs(line.requested.y1()) < 120); // the left end decides
    }
    // Leaving: 52 degrees is inside (-118.2), 54 degrees outside (-121.4);
    // that segment is drawn and runs on to the edge.
    const auto leaving =
        std::find_if(curve.begin(), curve.end(), [](const auto& line) { return line.requested.x1() == 26.0; });
    QVERIFY(leaving != curve.end());
    QVERIFY(leaving->requested.y2() < -120);
    QVERIFY(leaving->drawn.y2() <= -120);
    // Coming back from 126 to 128 degrees, the segment from outside is not
    // drawn: the curve resumes one plot unit inside the edge.
    QVERIFY(!drawn.count(63));
    // Abscissa 64 is 128 degrees, where 150 times the sine is about 118.2 and inside again.
    // Abscissa 63 is 126 degrees, about 121.4 and still outside.
    QVERIFY(drawn.count(64));
    QVERIFY(!drawn.count(27));
    // The same a period earlier, and mirrored below the axis.
    QVERIFY(drawn.count(-154) && !drawn.count(-153));
    // Below the axis the curve comes in at -52 degrees and goes out after -128 degrees, so -26 and
    // -64 are drawn, while -27 and -63 start outside.
    QVERIFY(drawn.count(-26) && !drawn.count(-27) && !drawn.count(-63) && drawn.count(-64));
}

void TrigonometricTest::coarseZigzagAtTheLargestFrequency_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QList<double>>("levels"); // the ordinates the samples take
    QTest::addColumn<QLineF>("second");        // the segment from 60 to 120 degrees
    // The samples fall on multiples of 60 degrees, where the sine is 0 or plus or minus half the
    // root of 3, and the tangent 0 or plus or minus the root of 3. No other ordinate can occur.
    const double h = 50 * std::sqrt(3.0) / 2;  // 43.3
    const double t = 50 * std::sqrt(3.0);      // 86.6
    // The sines of 60 and 120 degrees are equal, so this segment is flat although the wave peaks
    // between them.
    QTest::newRow("Sine") << "Sine" << QList<double>{0, -h, h} << QLineF(1, -h, 2, -h);
    // The left end is visible, so the segment jumps across the pole at 90
    // degrees from the top half to the bottom half.
    QTest::newRow("Tangent") << "Tangent" << QList<double>{0, -t, t} << QLineF(1, -t, 2, t);
}

void TrigonometricTest::coarseZigzagAtTheLargestFrequency()
{
    QFETCH(QString, topic);
    QFETCH(QList<double>, levels);
    QFETCH(QLineF, second);
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, topic);
    // The scroll maximum: a step of one sample is 60 degrees.
    user.Bar(1)->setValue(300);
    QCOMPARE(user.Box(1)->text(), QStringLiteral("30"));
    user.Replot();
    QCOMPARE(user.Result(), QStringLiteral("y = 5.") + Head(topic) + QStringLiteral("(30x)"));
    const auto curve = user.plot.LinesOf(plot::kCyan);
    // Tangent has all its segments here: no sample meets a pole at an odd multiple of 90 degrees,
    // and 86.6 is within the range.
    QCOMPARE(int(curve.size()), 361);
    for (const auto& line : curve) {
        const double y = line.requested.y1();
        QVERIFY2(std::any_of(levels.begin(), levels.end(), [y](double level) { return Near(y, level, 1e-6); }),
                 qPrintable(QString::number(y)));
    }
    const auto at = std::find_if(curve.begin(), curve.end(), [](const auto& l) { return l.requested.x1() == 1.0; });
    QVERIFY(at != curve.end());
    QVERIFY(Near(at->requested.y1(), second.y1(), 1e-6));
    QVERIFY(Near(at->requested.y2(), second.y2(), 1e-6));
}

// With b = 0 each sample has the same argument, the phase of 30 degrees, so 5 times 0.5 gives the
// ordinate -25 across the whole width.
void TrigonometricTest::zeroFrequencyDrawsAHorizontalLine()
{
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, QStringLiteral("Sine"));
    TypeCoefficients(user, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("30"));
    user.Replot();
    QCOMPARE(user.Result(), QStringLiteral("y = 5.Sin(30)"));
    const auto curve = user.plot.LinesOf(plot::kCyan);
    QCOMPARE(int(curve.size()), 361);
    for (const auto& line : curve) {
        QVERIFY(Near(line.requested.y1(), -25, 1e-9)); // 5 sin 30 degrees, upwards
        QVERIFY(Near(line.requested.y2(), -25, 1e-9));
    }
}

// Choosing Sine draws the first curve and two replots follow. Without clearing that makes 3 times
// 361 = 1083 segments, with clearing only the last 361.
void TrigonometricTest::clearBeforePlot_data()
{
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("curvesAfterTwoReplots");
    QTest::newRow("on: each replot starts on a clean grid") << true << 1;
    QTest::newRow("off: the curves pile up") << false << 3;
}

void TrigonometricTest::clearBeforePlot()
{
    QFETCH(bool, clear);
    QFETCH(int, curvesAfterTwoReplots);
    Driver user;
    FunctionWindow& w = user.w();
    // The option starts switched on, so a click is needed only for the row that wants it off; the
    // check below confirms both cases.
    if (!clear)
        QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton);
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), clear ? 1 : 0);
    ChooseTrig(w, QStringLiteral("Sine"));
    user.Type(0, QStringLiteral("3"));
    user.Replot();
    user.Type(0, QStringLiteral("2"));
    user.Replot();
    QCOMPARE(int(user.plot.LinesOf(plot::kCyan).size()), curvesAfterTwoReplots * 361);
    QCOMPARE(user.Result(), QStringLiteral("y = 2.Sin(x)"));
    // Another function is always set up on a clean grid.
    const int clears = user.plot.clears;
    ChooseTrig(w, QStringLiteral("Cosine"));
    QVERIFY(user.plot.clears > clears);
    QCOMPARE(int(user.plot.LinesOf(plot::kCyan).size()), 361);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
}

// Only Sine and Cosine leave the fourth and fifth slots standing, and only with Clear Before Plot
// off. In the other rows these slots are hidden and emptied.
void TrigonometricTest::switchingFromMoreSlots_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<bool>("keeps");
    QTest::newRow("Sine, Clear Before Plot off") << "Sine" << false << true;
    QTest::newRow("Cosine, Clear Before Plot off") << "Cosine" << false << true;
    QTest::newRow("Sine, Clear Before Plot on") << "Sine" << true << false;
    QTest::newRow("Tangent, Clear Before Plot off") << "Tangent" << false << false;
    QTest::newRow("Cosecant, Clear Before Plot off") << "Cosecant" << false << false;
    QTest::newRow("Secant, Clear Before Plot off") << "Secant" << false << false;
    QTest::newRow("Cotangent, Clear Before Plot off") << "Cotangent" << false << false;
}

void TrigonometricTest::switchingFromMoreSlots()
{
    QFETCH(QString, topic);
    QFETCH(bool, clear);
    QFETCH(bool, keeps);
    Driver user;
    FunctionWindow& w = user.w();
    if (!clear)
        QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton);
    // The slots as a five-slot function leaves them.
    const char* names[] = {"p =", "q =", "r =", "s =", "t ="};
    for (int i = 0; i < 5; ++i) {
        PrintCoefficientName(w.panel, i, QLatin1String(names[i]), true);
        // The values 6 to 10 match none of the defaults, so a slot that was left alone can be told
        // from one that was set up.
        user.Type(i, QString::number(i + 6));
    }
    ShowCoefficientSlots(w.panel, 5);
    w.currentTopic = QStringLiteral("Polynomial");
    // Marks Polynomial as the topic holding the slots, as a real plot would. Choosing a
    // trigonometric function must take that mark away, which the last line of the test checks.
    w.CoeffsInitialised(w.currentTopic) = 1;

    ChooseTrig(w, topic);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
    QCOMPARE(PrintedText(user.SlotName(2)), QStringLiteral("c ="));
    // Slots 3 and 4 lie beyond a, b and c. Where they are kept, bar, box and name must all be as
    // they were, with 9 and 10 in the boxes.
    for (int i = 3; i < 5; ++i) {
        QCOMPARE(user.Bar(i)->isVisibleTo(&w), keeps);
        QCOMPARE(user.Box(i)->text(), keeps ? QString::number(i + 6) : QString());
        QCOMPARE(PrintedText(user.SlotName(i)), keeps ? QLatin1String(names[i]) : QString());
    }
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Polynomial")), 0);
}

// The middle column says what happens between the two choices of Sine: an empty text means
// nothing, help, heading and zoom name an action, and anything else is the function chosen.
void TrigonometricTest::choosingAgainKeepsOrRestoresCoefficients_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<QString>("a");
    QTest::newRow("Sine again") << ""
                                << "3";
    QTest::newRow("after a help topic") << "help"
                                        << "3";
    QTest::newRow("after the Trigonometric heading") << "heading"
                                                     << "3";
    QTest::newRow("after Zoom In") << "zoom"
                                   << "3";
    QTest::newRow("after Cosine: defaults again") << "Cosine"
                                                  << "5";
}

// Coefficients last as long as Sine holds the slots. Cosine takes them over and drops Sine's flag,
// so Sine is then set up afresh with a = 5; the other detours leave the flag, and a stays 3.
void TrigonometricTest::choosingAgainKeepsOrRestoresCoefficients()
{
    QFETCH(QString, between);
    QFETCH(QString, a);
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, QStringLiteral("Sine"));
    user.Bar(0)->setValue(30);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("3"));
    if (between == QLatin1String("help"))
        QVERIFY(user.Choose(QStringLiteral("Replot")));
    else if (between == QLatin1String("heading"))
        QVERIFY(user.Choose(QStringLiteral("Sinusoid")));
    else if (between == QLatin1String("zoom"))
        QVERIFY(user.Menu({QStringLiteral("View"), QStringLiteral("Zoom In")}));
    else if (!between.isEmpty())
        ChooseTrig(w, between);
    ChooseTrig(w, QStringLiteral("Sine"));
    QCOMPARE(user.Box(0)->text(), a);
    QCOMPARE(user.Result(), QStringLiteral("y = ") + a + QStringLiteral(".Sin(x)"));
}

void TrigonometricTest::reentranceFromTheDefaults_data()
{
    // The scroll values left before Sine is set up with Plot On Change on
    // and nothing suppressing replots: each default assignment that changes
    // a value replots from inside the set-up, and each nested set-up meets
    // one more slot already at its default.
    QTest::addColumn<int>("s0");
    QTest::addColumn<int>("s1");
    QTest::addColumn<int>("s2");
    QTest::addColumn<int>("plots");
    // The number of plots is one more than the number of slots off their defaults of 50, 10 and 0,
    // since a scroll bar reports only a real change. Here two slots differ: setting the first
    // starts a nested set-up, which sets the second and starts another, and each of the three
    // levels plots once.
    QTest::newRow("all at 0") << 0 << 0 << 0 << 3;
    QTest::newRow("all at the defaults") << 50 << 10 << 0 << 1;
    QTest::newRow("b already at its default") << 0 << 10 << 0 << 2;
    // All three slots differ, so the set-up nests three deep below the outermost one and gives
    // four plots.
    QTest::newRow("every slot off its default") << -3 << 7 << 9 << 4;
}

void TrigonometricTest::reentranceFromTheDefaults()
{
    QFETCH(int, s0);
    QFETCH(int, s1);
    QFETCH(int, s2);
    QFETCH(int, plots);
    CountingFixture cf;
    Driver& user = cf.f;
    FunctionWindow& w = cf.w();
    // The bars are set while Plot On Change is still off, so moving them draws nothing. The
    // segment count is therefore still 0 when Sine is chosen.
    user.Bar(0)->setValue(s0);
    user.Bar(1)->setValue(s1);
    user.Bar(2)->setValue(s2);
    QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
    QCOMPARE(user.Option(Tick::PlotOnChange)->Value(), 1);
    // The submenu stays open and Sine is chosen from it, with the
    // suppression lifted in between: around the popups on purpose.
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid});
    // Must come after the menus were opened, since that turns the suppression on, and before Sine
    // is chosen; otherwise the nested replots under test would not occur.
    w.replotSuppressed = 0; // as after a coefficient scroll bar took the focus
    cf.recorder.Reset();
    Choose({w.menus.mnSine});

    QCOMPARE(cf.recorder.cyanEver, plots * 361);
    // The busy pointer has to last through the outer plots too: a nested plot that ends must not
    // take it away from the one around it.
    QCOMPARE(cf.recorder.drawnWithoutBusyPointer, 0);
    // It ends as a plain first plot does: defaults, one curve on the grid.
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("1"));
    QCOMPARE(user.Box(2)->text(), QStringLiteral("0"));
    QCOMPARE(user.Bar(0)->value(), 50);
    QCOMPARE(user.Bar(1)->value(), 10);
    QCOMPARE(user.Bar(2)->value(), 0);
    const auto curve = cf.recorder.LinesOf(plot::kCyan);
    // Only one curve remains of the up to four drawn, because the grid is redrawn in between.
    QCOMPARE(int(curve.size()), 361);
    QVERIFY(Near(curve[225].requested.y1(), -50));
    QCOMPARE(int(cf.recorder.LinesOf(plot::kWhite).size()), 2);
    QCOMPARE(user.Result(), QStringLiteral("y = 5.Sin(x)"));
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Sine")), 1);
    QCOMPARE(w.replotSuppressed, 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Extreme inputs for each function: values near the limit of a double, numbers too long for one,
// numbers close to zero, and words.
void TrigonometricTest::hostileCoefficients_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    // 400 nines exceed the largest double, about 1.8e308, so reading them overflows.
    const QString digits(400, QLatin1Char('9'));
    for (const char* topic : {"Sine", "Cosine", "Tangent", "Cosecant", "Secant", "Cotangent"}) {
        const QString t = QLatin1String(topic);
        QTest::addRow("%s, a = 1e308", topic) << t << "1e308"
                                              << "1"
                                              << "0";
        QTest::addRow("%s, a = -1e308", topic) << t << "-1e308"
                                               << "1"
                                               << "0";
        QTest::addRow("%s, b = 1e308", topic) << t << "5"
                                              << "1e308"
                                              << "0";
        QTest::addRow("%s, c = -1e308", topic) << t << "5"
                                               << "1"
                                               << "-1e308";
        QTest::addRow("%s, 400 digits", topic) << t << digits << digits << digits;
        // 4.9e-324 is the smallest positive double, so halving it gives 0. The phase is a minus
        // zero.
        QTest::addRow("%s, tiny", topic) << t << "1e-308"
                                         << "4.9e-324"
                                         << "-0";
        // Number parsers commonly accept nan and inf as special values, so these two could reach
        // the arithmetic where an ordinary word would read as 0.
        QTest::addRow("%s, words", topic) << t << "nan"
                                          << "inf"
                                          << "abc";
    }
}

// Asks for no particular curve, only that the plot runs to its end, the result text stays readable
// and the lines stay within the plot area.
void TrigonometricTest::hostileCoefficients()
{
    QFETCH(QString, topic);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    Driver user;
    FunctionWindow& w = user.w();
    ChooseTrig(w, topic);
    TypeCoefficients(user, a, b, c);
    user.Replot();
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(w.CoeffsInitialised(topic), 1);
    QVERIFY(user.Result().startsWith(QStringLiteral("y = ")));
    // None of the printed function names contains nan or inf, Tan and Sin included, so a match can
    // only come from a number.
    QVERIFY(!user.Result().contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    QVERIFY(!user.Result().contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    for (const auto& line : user.plot.LinesOf(plot::kCyan)) {
        QVERIFY(std::isfinite(line.drawn.y1()) && std::isfinite(line.drawn.y2()));
        // Checks the drawn ends, not the requested ones, which may be enormous with a = 1e308. The
        // limit leaves one unit beyond 120.
        QVERIFY(std::abs(line.drawn.y1()) <= 121.0 && std::abs(line.drawn.y2()) <= 121.0);
    }
    // Still answering: a sensible replot afterwards draws the usual curve.
    TypeCoefficients(user, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
    user.Replot();
    QCOMPARE(user.Result(), QStringLiteral("y = 1.") + Head(topic) + QStringLiteral("(x)"));
}

// Supplies the main function with an application object, which the widgets need. The moc output is
// included after it because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TrigonometricTest)
#include "test_trigonometric.moc"
