// Globe, Planet X and Parabolic Mirror, driven through the Examples menu, the
// coefficient boxes, the scroll bars and the Replot button.
#include "Driver.h"
#include "TestSupport.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <set>

namespace {

// True when all four axis labels are hidden together, so its negation proves just that at least
// one label shows, not that all four do.
bool AxisLabelsHidden(Driver& user)
{
    return user.Label(ShownText::PlusY)->isHidden() && user.Label(ShownText::MinusX)->isHidden() &&
           user.Label(ShownText::PlusX)->isHidden() && user.Label(ShownText::MinusY)->isHidden();
}

// A grid counts as present when the recorder holds both white and blue lines. The negated check
// therefore passes as soon as one of the two colours is absent.
bool HasGrid(const DrawRecorder& r) { return !r.LinesOf(plot::kWhite).empty() && !r.LinesOf(plot::kBlue).empty(); }

// Signed width, second end minus first. The tests compare it exactly with 0, 1 or the zoom; the
// steps involved are whole numbers or quarters, which a double holds without rounding.
double Dx(const QLineF& l) { return l.x2() - l.x1(); }

// The tolerance is absolute, in the unit of the arguments. A NaN compares false, so an undefined
// coordinate fails the check.
bool Near(double a, double b, double tolerance = 1e-6) { return std::abs(a - b) <= tolerance; }

// The pieces of a globe as the recorder saw them.
struct GlobeParts {
    std::vector<QLineF> chords;    // the latitude lines: long and level
    std::vector<QLineF> axis;      // vertical through the centre
    std::vector<QLineF> meridians; // one plot unit across, off the equator
    std::vector<QLineF> equator;   // one plot unit across, on the equator
};

// Sorts the cyan lines by their geometry alone, since the recorder does not say which part of the
// picture a line belongs to. Recording order is kept inside each group, so the chords can be
// checked by index. A line that fits no group is dropped.
GlobeParts GlobeOf(const std::vector<DrawRecorder::DrawnLine>& lines)
{
    GlobeParts parts;
    for (const auto& line : lines) {
        // The requested line is the one the plot asked for; the drawn one may have been clipped to
        // the area, which would spoil the exact comparisons below.
        const QLineF& l = line.requested;
        if (line.colour != plot::kCyan)
            continue;
        // The order of the tests matters. A chord of zero width has both ends at x = 0 and lands
        // in the axis group, and the one-unit test must precede the level test, or the equator's
        // level segments would be counted as chords.
        if (l.x1() == 0 && l.x2() == 0)
            parts.axis.push_back(l);
        else if (Dx(l) == 1.0)
            (l.y1() == 0 && l.y2() == 0 ? parts.equator : parts.meridians).push_back(l);
        else if (l.y1() == l.y2())
            parts.chords.push_back(l);
    }
    return parts;
}

// The half-widths (plot units) of the meridians through the left ends of
// their segments, x²/A² + y²/b² = 1 with b in plot units.
std::vector<double> MeridianHalfWidths(const std::vector<QLineF>& segments, double b)
{
    std::vector<double> widths;
    for (const QLineF& l : segments) {
        // A left end at x = 0 carries no width, and one on the equator may lie beyond the end of
        // the ellipse, where the formula below would return the sample's own x instead of the
        // half-width.
        if (l.x1() == 0 || l.y1() == 0)
            continue;
        // The ellipse solved for A: A = |x| / sqrt(1 - (y/b)²). With b = 80 and a left end at (48,
        // -64), t is -0.8, the root is 0.6 and the half-width 48 / 0.6 = 80.
        const double t = l.y1() / b;
        widths.push_back(std::abs(l.x1()) / std::sqrt(1 - t * t));
    }
    return widths;
}

// One-directional: each value needs a target nearby, but a target without a value goes unnoticed
// and an empty list of values passes. Comparing two lists takes a call each way.
bool EveryNear(const std::vector<double>& values, const std::vector<double>& targets, double tolerance)
{
    for (double v : values)
        if (std::none_of(targets.begin(), targets.end(), [&](double t) { return Near(v, t, tolerance); }))
            return false;
    return true;
}

} // namespace

// QtTest runs the private slots as tests and calls the slot with the same name plus _data first,
// to fill the rows that QFETCH reads. The tests build their own Driver, so a new one must make its
// own choice of example, zoom and options.
class ExamplesGlobeMirrorTest : public QObject {
    Q_OBJECT
private slots:
    void globe_data();
    void globe();
    void globeSlotZeroDrivesBoth();
    void globeReplotRedrawsGrid();
    void globeWithoutDisc_data();
    void globeWithoutDisc();

    void planetX();
    void planetXReplotGivesTheSamePicture();

    void mirrorSetUp();
    void mirrorFocus_data();
    void mirrorFocus();
    void mirrorWithoutFocus();
    void mirrorSamplingAndRays_data();
    void mirrorSamplingAndRays();
    void mirrorMinimumLastsUntilTheNextReset();

    void typedValuesComplete_data();
    void typedValuesComplete();
};

// --- Globe --------------------------------------------------------------------

void ExamplesGlobeMirrorTest::globe_data()
{
    QTest::addColumn<QStringList>("typed"); // a, b; empty: the defaults
    QTest::addColumn<double>("b");
    QTest::addColumn<QPointF>("inDisc"); // a point inside the disc clear of its lines
    // With b = 8 the chords lie 8 plot units apart, so y = -3.5 falls between the one at -8 and
    // the equator.
    QTest::newRow("defaults") << QStringList() << 8.0 << QPointF(23.5, -3.5);
    // This point is about 64 from the centre, inside the disc of radius 80 but above the ellipse,
    // whose top is at -40. It shows that the disc does not shrink with b.
    QTest::newRow("b = 4 typed") << QStringList{"8", "4"} << 4.0 << QPointF(20.5, -60.5);
}

void ExamplesGlobeMirrorTest::globe()
{
    QFETCH(QStringList, typed);
    QFETCH(double, b);
    QFETCH(QPointF, inDisc);
    Driver user;
    QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton); // off: the globe turns it on
    QVERIFY(user.Choose(QStringLiteral("Globe")));
    if (!typed.isEmpty())
        user.TypeAndReplot(typed);
    // Both rows have a = 8, by default or typed, so it is a constant here and b alone varies.
    const double a = 8;
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), 1);
    QCOMPARE(user.Title(), QStringLiteral("Shape - Globe"));
    QCOMPARE(user.Result(), QString());
    QVERIFY(HasGrid(user.plot));
    QVERIFY(!AxisLabelsHidden(user));

    // The disc keeps radius 10 a, filled, over the grid.
    QCOMPARE(int(user.plot.circles.size()), 1);
    // One coefficient unit is 10 plot units: a = 8 gives a radius of 80.
    QCOMPARE(user.plot.circles[0].radius, 10 * a);
    QCOMPARE(user.plot.circles[0].centre, QPointF(0, 0));
    QVERIFY(user.plot.circles[0].filled);
    QCOMPARE(user.plot.circles[0].colour, plot::kCyan);
    QVERIFY(!user.PlotArea()->FillSolid());
    QCOMPARE(user.PlotArea()->ColourAt(inDisc), plot::kBlue);

    // 19 chords across the ellipse x²/a² + y²/b², from -0.9 b to 0.9 b.
    const GlobeParts parts = GlobeOf(user.plot.lines);
    QCOMPARE(int(parts.chords.size()), 19);
    // For b = 8 the chords run from y = -72 to 72 in steps of 8. The first has half-width 80 ·
    // sqrt(1 - 0.81), about 34.9, and so satisfies the ellipse equation: 0.19 + 0.81 = 1. The
    // index ties each chord to its height, so the drawing order is tested too.
    for (int k = 0; k < 19; ++k) {
        const QLineF& chord = parts.chords[k];
        QVERIFY(Near(chord.y1(), 10 * (-0.9 * b + 0.1 * b * k)));
        QCOMPARE(chord.x1(), -chord.x2());
        QVERIFY(Near(std::pow(chord.x2() / (10 * a), 2) + std::pow(chord.y1() / (10 * b), 2), 1));
    }
    QCOMPARE(int(parts.axis.size()), 1);
    QCOMPARE(parts.axis[0], QLineF(0, -10 * b, 0, 10 * b));

    // Eleven meridians with half-widths b.cos(9k degrees); the middle one is
    // the one-unit stub at the centre. They reach only as high as b.
    std::vector<double> expected;
    // k stops at 9, that is 81 degrees and a half-width of about 12.5 for b = 8. At 90 degrees the
    // width is 0 and there is nothing to recover from a left end, so that meridian is checked by
    // its stub instead.
    for (int k = 0; k < 10; ++k)
        expected.push_back(10 * b * std::cos(9 * k * std::numbers::pi / 180));
    const std::vector<double> widths = MeridianHalfWidths(parts.meridians, 10 * b);
    // The first call rejects a meridian of unexpected width, the second a missing one. The
    // tolerance is wider than the default because near the poles the root in the divisor is small
    // and magnifies rounding.
    QVERIFY(EveryNear(widths, expected, 1e-3));
    QVERIFY(EveryNear(expected, widths, 1e-3));
    for (const QLineF& l : parts.meridians)
        QVERIFY(std::abs(l.y1()) <= 10 * b + 1e-9 && std::abs(l.y2()) <= 10 * b + 1e-9);
    QVERIFY(std::count(parts.equator.begin(), parts.equator.end(), QLineF(0, 0, 1, 0)) >= 2);
    // The outer meridian's samples run to 1.1 b: the equator extends past it.
    double left = 0;
    // Both extremes start at 0, so with no equator segments at all the two checks on them would
    // fail instead of passing unnoticed.
    double right = 0;
    for (const QLineF& l : parts.equator) {
        left = std::min(left, l.x1());
        right = std::max(right, l.x2());
    }
    QVERIFY(Near(left, -11 * b));
    // The last sample starts at 11 b and its segment is one unit wide, hence the extra 1: for b =
    // 8 the equator spans -88 to 89.
    QVERIFY(Near(right, 11 * b + 1));
    QCOMPARE(user.PlotArea()->ForeColor(), plot::kCyan);
}

// Both coefficients have a box, but just slot 0 has a scroll bar, and moving it must write the
// same value into both boxes.
void ExamplesGlobeMirrorTest::globeSlotZeroDrivesBoth()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Globe")));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("8"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("8"));
    QVERIFY(!user.Bar(0)->isHidden());
    QVERIFY(user.Bar(1)->isHidden());
    QVERIFY(!user.Box(1)->isHidden());
    // With this option on, moving the bar plots at once, so no Replot is needed before the circle
    // is read.
    QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
    // The bar counts tenths: position 25 is 2.5, which gives a radius of 25 plot units.
    user.Bar(0)->setValue(25);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("2.5"));
    QCOMPARE(user.Box(1)->text(), QStringLiteral("2.5"));
    // The last circle is the one from the latest plot, whatever was recorded before it.
    QCOMPARE(user.plot.circles.back().radius, 25.0);
}

void ExamplesGlobeMirrorTest::globeReplotRedrawsGrid()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Globe")));
    // A deep copy, so that the replot cannot paint into the picture kept for comparison.
    const QImage first = user.PlotArea()->Image().copy();
    // Emptied first, so that the grid found below can come from the replot alone and not from the
    // choice in the menu.
    user.plot.Reset();
    user.Replot();
    QVERIFY(HasGrid(user.plot));
    QCOMPARE(user.PlotArea()->Image(), first);
}

// Rows with a zero or negative half-axis, and which parts of the globe are still expected. The
// disc takes a as its radius and needs a > 0; the chords follow an ellipse in which a appears
// squared.
void ExamplesGlobeMirrorTest::globeWithoutDisc_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("disc");
    QTest::addColumn<bool>("chords");
    QTest::newRow("b = 0") << "8" << "0" << true << false;
    // Latitude lines of no width are only points.
    QTest::newRow("a = 0") << "0" << "8" << false << false;
    // A negative radius gives no disc, but (-5)² is 25, so the latitude lines remain.
    QTest::newRow("a < 0") << "-5" << "8" << false << true;
    QTest::newRow("a = b = 0 (slot 0 scrolled to 0)") << "0" << "0" << false << false;
}

void ExamplesGlobeMirrorTest::globeWithoutDisc()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, disc);
    QFETCH(bool, chords);
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(QStringLiteral("Globe")));
    user.TypeAndReplot({a, b});
    // Choosing Globe has already drawn a disc with the defaults, so the rows without one rely on
    // the recorder holding just the replot by now.
    QCOMPARE(!user.plot.circles.empty(), disc);
    const GlobeParts parts = GlobeOf(user.plot.lines);
    QCOMPARE(!parts.chords.empty(), chords);
    // A zero half-axis is a divisor in x²/a² + y²/b², and a division carried through would show up
    // as an infinite or NaN coordinate.
    for (const auto& line : user.plot.lines)
        QVERIFY(std::isfinite(line.drawn.x1()) && std::isfinite(line.drawn.y2()));
    // Degenerate values must leave the window in its normal state: the example still counts as set
    // up and no combined drawing is left pending.
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Globe")), 1);
    QCOMPARE(w.combinedDrawing, 0);
}

// --- Planet X -----------------------------------------------------------------

void ExamplesGlobeMirrorTest::planetX()
{
    Driver user;
    FunctionWindow& w = user.w();
    // Switched off beforehand, so that finding the option at 1 later proves that choosing the
    // example turned it on.
    QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton); // off
    QVERIFY(user.Choose(QStringLiteral("Combo1")));
    QCOMPARE(w.currentTopic, QStringLiteral("Combo1"));
    QCOMPARE(w.currentGroup, QStringLiteral("Examples"));
    QCOMPARE(user.Title(), QStringLiteral("Converging Lines") + QChar(13) + QStringLiteral("and Globe"));
    QCOMPARE(user.Result(), QStringLiteral("y = m.x"));
    QCOMPARE(user.GeneralForm(), QString());
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), QString());
    QVERIFY(AxisLabelsHidden(user));
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), 1);
    QCOMPARE(w.combinedDrawing, 0);
    // The picture uses the drawings of both examples but must not mark their coefficients as
    // initialised, because the slots are blank here.
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("LinA")), 0);
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Globe")), 0);
    for (int i = 0; i < FunctionWindow::kSlots; ++i) {
        QVERIFY(user.Bar(i)->isHidden());
        QCOMPARE(user.Box(i)->text(), QString());
        QCOMPARE(PrintedText(user.SlotName(i)), QString());
    }
    QVERIFY(PrintedText(user.TheoryText()).startsWith(QStringLiteral("     This picture combines")));
    QVERIFY(!HasGrid(user.plot));

    // First the fan through the origin, then the globe of radius 50 over it.
    std::size_t firstChord = 0;
    // Fan segments are one unit wide and the globe's first chord is much wider, so the first line
    // wider than 1 marks the end of the fan. If it is not found, the index reaches the end of the
    // list and the next check fails.
    while (firstChord < user.plot.lines.size() && Dx(user.plot.lines[firstChord].requested) <= 1.0)
        ++firstChord;
    QVERIFY(firstChord < user.plot.lines.size());
    std::set<long> slopes;
    for (std::size_t n = 0; n < firstChord; ++n) {
        const QLineF& l = user.plot.lines[n].requested;
        // A vertical line would give an infinite or NaN slope and fail the check below, so no part
        // of the globe's axis can pass as part of the fan.
        const double s = (l.y2() - l.y1()) / Dx(l);
        QVERIFY(Near(l.y1(), s * l.x1(), 1e-9));
        // Slopes are kept as whole hundredths, which merges the many segments of a line despite
        // rounding. The sign is turned because plot y grows downwards. From -300 to 300 in steps
        // of 15 makes 41 values.
        slopes.insert(std::lround(-s * 100));
    }
    QCOMPARE(int(slopes.size()), 41);
    QCOMPARE(*slopes.begin(), -300L);
    QCOMPARE(*slopes.rbegin(), 300L);
    QCOMPARE(int(user.plot.circles.size()), 1);
    QCOMPARE(user.plot.circles[0].radius, 50.0);
    QVERIFY(user.plot.circles[0].filled);
    // Just the chords are counted: the fan's one-unit segments are cyan as well and fall into the
    // meridian and equator groups.
    QCOMPARE(int(GlobeOf(user.plot.lines).chords.size()), 19);
    // The disc hides the fan inside it; outside the fan shows.
    QCOMPARE(user.PlotArea()->ColourAt(QPointF(30, -90)), plot::kCyan);
    // Both points lie on the same steepest line, y = -3x in plot units. The first is about 95 from
    // the centre, outside the disc of radius 50; this one is about 38 from it, inside.
    QCOMPARE(user.PlotArea()->ColourAt(QPointF(12, -36)), plot::kBlue);
}

void ExamplesGlobeMirrorTest::planetXReplotGivesTheSamePicture()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(QStringLiteral("Combo1")));
    const QImage first = user.PlotArea()->Image().copy();
    const auto lines = user.plot.lines.size();
    user.TheoryBar()->setValue(1); // a replot prints its text from the top again
    user.Replot();
    QCOMPARE(user.PlotArea()->Image(), first);
    // The same count shows that the replot neither leaves out a part nor draws one twice, which
    // equal images alone would not reveal.
    QCOMPARE(user.plot.lines.size(), lines);
    QCOMPARE(w.currentTopic, QStringLiteral("Combo1"));
    QCOMPARE(user.TheoryBar()->value(), 0);
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        QVERIFY(user.Bar(i)->isHidden());
}

// --- Parabolic Mirror ---------------------------------------------------------

void ExamplesGlobeMirrorTest::mirrorSetUp()
{
    Driver user;
    FunctionWindow& w = user.w();
    QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton); // off
    QVERIFY(user.Choose(QStringLiteral("Mirror")));
    QCOMPARE(w.currentTopic, QStringLiteral("Mirror"));
    QCOMPARE(user.Title(), QStringLiteral("Parabolic Mirror"));
    QCOMPARE(user.GeneralForm(), QStringLiteral("Focal Length, f = 1/4a"));
    QCOMPARE(user.Label(ShownText::Scale)->Caption(), QString());
    QCOMPARE(PrintedText(user.SlotName(0)), QStringLiteral("a ="));
    // Bar steps are 0.0002 here: position 80 stands for a = 0.016.
    QCOMPARE(user.Bar(0)->value(), 80);
    QCOMPARE(user.Bar(0)->minimum(), 0);
    QVERIFY(!user.Bar(0)->isHidden());
    QVERIFY(user.Bar(1)->isHidden());
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), 1);
    QVERIFY(AxisLabelsHidden(user));
    QVERIFY(!HasGrid(user.plot));
    QCOMPARE(user.PlotArea()->ForeColor(), plot::kWhite);

    // The surface, the back and 121 body lines between them.
    int body = 0;
    int surface = 0;
    for (const auto& line : user.plot.LinesOf(plot::kCyan)) {
        const QLineF& l = line.requested;
        // The back of the mirror is the one long level line; it is skipped so that the two counts
        // hold the body and the surface alone.
        if (l == QLineF(-150, 90, 150, 90))
            continue;
        if (Dx(l) == 0) {
            ++body;
            QCOMPARE(l.y1(), 90.0);
            // The surface is y = a·x² - 7 in units, turned over and scaled by 10. At x = 0 a body
            // line ends at 70, at x = 150 at -10 · (3.6 - 7) = 34.
            QVERIFY(Near(l.y2(), -10 * (0.016 * std::pow(l.x1() / 10, 2) - 7)));
        } else {
            ++surface;
        }
    }
    QCOMPARE(body, 121);
    // Samples from -150 to 150, one unit apart with both ends included.
    QCOMPARE(surface, 301);
}

void ExamplesGlobeMirrorTest::mirrorFocus_data()
{
    QTest::addColumn<QString>("how"); // "defaults", "scroll", "typed"
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<double>("focus"); // plot ordinate of the focus
    // f = 1 / (4 · 0.016) = 15.625 units, or 156.25 plot units. Measured upwards from the vertex
    // at 70 that gives 70 - 156.25 = -86.25, while the text shows f to one decimal.
    QTest::newRow("a = 0.016") << "defaults" << "" << "0.016" << "f = 15.6" << -86.25;
    QTest::newRow("scroll bar 0 to 100") << "scroll" << "100" << "0.02" << "f = 12.5" << -55.0;
    // Opening downwards: the focus lies below the vertex, off the area.
    QTest::newRow("typed a = -0.016") << "typed" << "-0.016" << "-0.016" << "f = -15.6" << 226.25;
}

void ExamplesGlobeMirrorTest::mirrorFocus()
{
    QFETCH(QString, how);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(double, focus);
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Mirror")));
    if (how == QLatin1String("scroll")) {
        QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
        user.Bar(0)->setValue(value.toInt());
    } else if (how == QLatin1String("typed")) {
        user.TypeAndReplot({value});
    }
    QCOMPARE(user.Box(0)->text(), text);
    QCOMPARE(user.Result(), result);
    const double a = text.toDouble();
    const double vertex = 70;
    // Halfway between focus and vertex, where the dimension line is interrupted for its letter:
    // (-86.25 + 70) / 2 = -8.125 for the defaults.
    const double middle = (focus + vertex) / 2;

    std::vector<QLineF> incoming;
    std::vector<QLineF> reflected;
    // The middle ray is reflected straight back and is vertical too, so width alone cannot tell
    // the groups apart. Incoming rays also start at the top edge, -120, whereas reflected ones
    // start on the mirror.
    for (const auto& line : user.plot.LinesOf(plot::kYellow))
        (Dx(line.requested) == 0 && line.requested.y1() == -120 ? incoming : reflected).push_back(line.requested);
    QCOMPARE(int(incoming.size()), 15);
    QCOMPARE(int(reflected.size()), 15);
    for (int k = 0; k < 15; ++k) {
        // Rays stand 2 units apart from -14 to 14. For u = -14 and a = 0.016 the hit is at (-140,
        // -10 · (3.136 - 7)) = (-140, 38.64).
        const double u = -14 + 2 * k;
        const QPointF hit(10 * u, -10 * (a * u * u - 7));
        QCOMPARE(incoming[k].p1(), QPointF(10 * u, -120));
        QVERIFY(Near(incoming[k].y2(), hit.y()));
        QVERIFY(Near(reflected[k].x1(), hit.x()) && Near(reflected[k].y1(), hit.y()));
        QCOMPARE(reflected[k].x2(), 0.0);
        QVERIFY(Near(reflected[k].y2(), focus));
    }

    // The dimension, red, drawn from the vertex height towards the focus.
    const auto red = user.plot.LinesOf(plot::kRed);
    QVERIFY(!red.empty());
    for (const auto& line : red) {
        const QLineF& l = line.requested;
        // Red lines are of two kinds: level ones at the height of the focus or the vertex, and
        // vertical pieces at x = 164.
        const bool level = l.y1() == l.y2();
        if (level)
            QVERIFY(Near(l.y1(), focus) || l.y1() == vertex);
        else
            QVERIFY(l.x1() == 164 && l.x2() == 164);
    }
    // The full dimension is expected when the focus lies within the area's height at zoom 1.
    if (focus > -120 && focus < 120) {
        QCOMPARE(int(red.size()), 4);
        QVERIFY(Near(red[0].requested.y1(), focus));
        QCOMPARE(red[0].requested.x1(), 10.0);
        QCOMPARE(red[0].requested.x2(), 168.0);
        QCOMPARE(red[1].requested, QLineF(0, vertex, 168, vertex));
        // The two vertical pieces leave a gap of 20 around the middle, -18.125 to 1.875 for the
        // defaults, and the letter f stands in it. The lines are read by index, so their drawing
        // order is part of the test.
        QVERIFY(Near(red[2].requested.y2(), middle - 10));
        QVERIFY(Near(red[3].requested.y1(), middle + 10));
        QCOMPARE(int(user.plot.texts.size()), 1);
        QCOMPARE(user.plot.texts[0].text, QStringLiteral("f"));
        QCOMPARE(user.plot.texts[0].colour, plot::kYellow);
        QVERIFY(Near(user.plot.texts[0].at.x(), 162) && Near(user.plot.texts[0].at.y(), middle - 10));
    } else {
        // Below the vertex: only what lies inside the area shows.
        for (const auto& line : red)
            QVERIFY(line.requested.y1() >= vertex && line.requested.y2() >= vertex);
    }
}

void ExamplesGlobeMirrorTest::mirrorWithoutFocus()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(QStringLiteral("Mirror")));
    // Scrolled to the minimum: a = 0 and below is out of reach.
    user.Bar(0)->setValue(-40);
    QCOMPARE(user.Bar(0)->value(), 0);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("0"));
    // Plot On Change has not been switched on here, so the picture for a = 0 is requested
    // explicitly.
    user.Replot();
    // 1/4a has no value at a = 0, so the text ends after the equals sign.
    QCOMPARE(user.Result(), QStringLiteral("f ="));
    const auto yellow = user.plot.LinesOf(plot::kYellow);
    // Incoming rays alone: without a focus there is no point to draw the reflected ones to.
    QCOMPARE(int(yellow.size()), 15);
    for (const auto& line : yellow)
        QCOMPARE(line.requested.y2(), 70.0); // down to the flat mirror
    QVERIFY(user.plot.LinesOf(plot::kRed).empty());
    QVERIFY(user.plot.texts.empty());
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Mirror")), 1);
}

void ExamplesGlobeMirrorTest::mirrorSamplingAndRays_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("a");
    // -1 means that the exact number is not tested, just that some segments are there.
    QTest::addColumn<int>("surfaceSegments"); // those that pass the range test
    QTest::addColumn<int>("raysInView");
    QTest::newRow("zoom 1") << 1.0 << "0.016" << 301 << 15;
    // -150 to 150 in steps of 4, whatever the width of the view.
    QTest::newRow("zoom 4") << 4.0 << "0.016" << 76 << 15;
    // The magnified view ends at 30, below the whole surface, and shows the
    // rays from -40 to 40 only.
    QTest::newRow("zoom 0.25") << 0.25 << "0.016" << 0 << 5;
    // Steeper, so that part of it shows: samples 0.25 apart.
    QTest::newRow("zoom 0.25, a = 0.3") << 0.25 << "0.3" << -1 << 5;
}

void ExamplesGlobeMirrorTest::mirrorSamplingAndRays()
{
    QFETCH(double, zoom);
    QFETCH(QString, a);
    QFETCH(int, surfaceSegments);
    QFETCH(int, raysInView);
    Driver user;
    QVERIFY(user.ZoomTo(zoom));
    QVERIFY(user.Choose(QStringLiteral("Mirror")));
    user.TypeAndReplot({a});
    std::vector<double> starts;
    for (const auto& line : user.plot.LinesOf(plot::kCyan)) {
        const QLineF& l = line.requested;
        // Surface segments are as wide as the sample step, which equals the zoom. The body lines
        // have width 0 and the back 300, so neither is picked up.
        if (Dx(l) == zoom)
            starts.push_back(l.x1());
    }
    if (surfaceSegments >= 0)
        QCOMPARE(int(starts.size()), surfaceSegments);
    else
        QVERIFY(!starts.empty());
    for (double x : starts) {
        QVERIFY(x >= -150 && x <= 150);
        // All samples lie a whole number of steps from -150. The exact remainder is dependable
        // because 0.25, 1 and 4 are powers of two.
        QCOMPARE(std::fmod(x + 150, zoom), 0.0);
    }
    if (zoom == 4) {
        QCOMPARE(*std::min_element(starts.begin(), starts.end()), -150.0);
        QCOMPARE(*std::max_element(starts.begin(), starts.end()), 150.0);
    }
    // The rays start at the top of the view.
    int incoming = 0;
    // Adds 1 for each ray that starts at the top edge: -480 at zoom 4, -30 at zoom 0.25. At the
    // latter the view is 45 wide on either side, which leaves the rays at -40, -20, 0, 20 and 40.
    for (const auto& line : user.plot.LinesOf(plot::kYellow))
        incoming += Dx(line.requested) == 0 && line.requested.y1() == -120 * zoom;
    QCOMPARE(incoming, raysInView);
}

void ExamplesGlobeMirrorTest::mirrorMinimumLastsUntilTheNextReset()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Mirror")));
    user.Replot();
    // A replot keeps the mirror's minimum of 0; choosing another example puts back the usual -300.
    QCOMPARE(user.Bar(0)->minimum(), 0);
    QVERIFY(user.Choose(QStringLiteral("Globe")));
    QCOMPARE(user.Bar(0)->minimum(), -300);
}

// --- Whatever is typed ----------------------------------------------------------

void ExamplesGlobeMirrorTest::typedValuesComplete_data()
{
    QTest::addColumn<int>("example"); // 0 globe, 1 mirror, 2 Planet X after typing
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<double>("zoom");
    // 400 digits are beyond the range of a double, which ends near 1.8e308.
    const QString digits400 = QString(400, QLatin1Char('7'));
    // 1e308 still fits a double, but ten times that, as the change to plot units requires, does
    // not. 4.9e-324 is the smallest positive double, and halving it gives 0.
    const QStringList values = {"1e308", "-1e308", "1e-300", "4.9e-324", "-0", "nan", "abc", digits400};
    for (const QString& v : values) {
        // Cut to 12 characters to keep the row name readable for the 400-digit value; the
        // shortened names are still distinct.
        const QByteArray name = v.left(12).toLatin1();
        QTest::newRow(("globe a " + name).constData()) << 0 << QStringList{v, "8"} << 1.0;
        QTest::newRow(("globe b " + name).constData()) << 0 << QStringList{"8", v} << 0.25;
        QTest::newRow(("globe both " + name).constData()) << 0 << QStringList{v, v} << 4.0;
        QTest::newRow(("mirror " + name).constData()) << 1 << QStringList{v} << 1.0;
        QTest::newRow(("Planet X " + name).constData()) << 2 << QStringList{v, v, v} << 1.0;
    }
}

void ExamplesGlobeMirrorTest::typedValuesComplete()
{
    QFETCH(int, example);
    QFETCH(QStringList, typed);
    QFETCH(double, zoom);
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.ZoomTo(zoom));
    // Indexed by the example column, so the order must match the numbers used in the rows.
    const char* keys[] = {"Globe", "Mirror", "Combo1"};
    QVERIFY(user.Choose(QLatin1String(keys[example])));
    user.TypeAndReplot(typed);
    QCOMPARE(w.replotSuppressed, 0);
    QCOMPARE(w.combinedDrawing, 0);
    QVERIFY(LinesDrawnWithinView(user.plot, zoom));
    // Typed values must not reach Planet X: a point other than the origin would change this text
    // to one with x1 and y1 in it.
    if (example == 2)
        QCOMPARE(user.Result(), QStringLiteral("y = m.x"));
}

// Supplies main() and runs the slots. The .moc include has to follow because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(ExamplesGlobeMirrorTest)
#include "test_examples_globe_mirror.moc"
