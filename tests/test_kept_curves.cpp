/*
 * Checks, through a driven application window, that curves kept on the plot stay correct while
 * other curves are drawn over them, and that their legend and the axis numbers find free room. A
 * test starts its own Driver, chooses a topic, types values, keeps the curve by menu and then
 * replots with other values, so that the kept curve and the one on show can be told apart. The
 * results are read back from what the plot recorded as drawn, the session, the accessibility tree,
 * the rendered picture and the exported bytes. The helpers in the unnamed namespace turn those
 * sources into plain lists, colours and equations to compare.
 */
#include "Driver.h"
#include "OutputTesting.h"

#include "app/Topics.h"
#include "kept/AxisNumbers.h"
#include "output/Export.h"
#include "table/ValueTable.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QtTest>

#include <cmath>
#include <set>

using model::KeptCurve;

namespace {

// Radians in one degree, for std::sin, which takes radians.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// What a kept curve's points must satisfy, in plot units (ten to a
// division, y downwards), worked out by hand from the topic's equation.
using OnCurve = std::function<bool(QPointF)>;

// The sign is plus because y runs downwards: a point on the curve has y = -10 a sin, so the sum is
// near zero. With a = 2, x = 45 is 90 degrees and y must be within 0.5 of -20.
OnCurve SineOf(double a)
{
    // One plot unit across is two degrees.
    return [a](QPointF p) { return std::abs(p.y() + 10.0 * a * std::sin(2.0 * p.x() * kDegree)) < 0.5; };
}

// y = a sin(b x), x in units (ten plot units each) and radians.
OnCurve RadianSineOf(double a, double b)
{
    // Dividing by ten turns plot units into units before the sine. With a = 2 and b = 1, x = 15.7
    // is about a quarter turn, so y must be close to -20.
    return [a, b](QPointF p) { return std::abs(p.y() + 10.0 * a * std::sin(b * p.x() / 10.0)) < 0.5; };
}

// The slope needs no factor, as both axes have ten plot units to a unit; only the intercept is
// scaled. With m = 0.5 and b = -1, x = 40 gives 20 - 10, so y must be near -10.
OnCurve LineOf(double m, double b)
{
    return [m, b](QPointF p) { return std::abs(p.y() + (m * p.x() + 10.0 * b)) < 0.5; };
}

OnCurve CircleOf(double r)
{
    // Its outline and the two marks at its centre.
    return [r](QPointF p) {
        // The distance from the centre serves for the whole outline, both halves at once. With r =
        // 3 it must lie between 29.5 and 30.5, or below 2.5 for the marks.
        const double d = std::hypot(p.x(), p.y());
        return std::abs(d - 10.0 * r) < 0.5 || d < 2.5;
    };
}

// The colour of the first kept curve, so tests that keep one curve find it by this colour alone.
// It is #e69f00 in the exported SVG.
const QColor kOrange(230, 159, 0);

// True when the menu path could be followed; tests wrap it in QVERIFY so that a refused keep stops
// them there.
bool Keep(Driver& user) { return user.Menu({QStringLiteral("View"), QStringLiteral("Keep Curve")}); }

// Returns null if the View menu does not open or holds no such entry. The entry is a child of the
// window, which owns it, so the pointer is good only while the Driver lives.
ui::MenuEntry* KeepEntry(Driver& user)
{
    // Its state as the open menu shows it.
    if (!OpenMenuPath(user.w(), {QStringLiteral("View")}))
        return nullptr;
    // Has to be read while the menu is still open: after CloseMenus there is no active popup, and
    // no entry could be matched to the menu.
    QMenu* view = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ui::MenuEntry* found = nullptr;
    // The caption alone is not enough: the entry's action must also belong to the menu that is
    // open.
    for (ui::MenuEntry* entry : user.w().findChildren<ui::MenuEntry*>())
        if (entry->Caption() == QLatin1String("Keep Curve") && view && view->actions().contains(entry->Action()))
            found = entry;
    CloseMenus();
    // Closing a popup may leave the window inactive, and Qt matches window shortcuts against the
    // active window. keepRefusedWithItsReason sends a shortcut right after this.
    user.w().activateWindow();
    return found;
}

// The lines of a colour the plot area shows now, as drawn (after clipping).
std::vector<QLineF> LinesIn(const DrawRecorder& recorder, const QColor& colour)
{
    // Keeps the order of drawing, which coloursStandOutFromNavy needs to join touching pieces into
    // dashes. An empty result means nothing of that colour is visible.
    std::vector<QLineF> lines;
    for (const auto& line : recorder.lines)
        if (line.colour == colour)
            lines.push_back(line.drawn);
    return lines;
}

// Relative luminance of an sRGB colour, 0 for black to 1 for white. The channels are made linear
// first, since their stored values are not proportional to light. Navy, with blue at 128 of 255,
// comes to about 0.216 x 0.0722 = 0.016.
double Luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white. The lighter colour
// goes on top, so the order of the arguments does not matter. Against navy a ratio of 3 needs a
// luminance of about 0.15.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The legend as a screen reader finds it: a list in the plot area.
QAccessibleInterface* LegendList(const Driver& user)
{
    // Null when the area has no accessible interface or no visible list. clearTakesThemAway counts
    // on that null as the sign that the legend is gone, so a hidden list must not be returned.
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(user.PlotArea());
    for (int i = 0; area && i < area->childCount(); ++i) {
        QAccessibleInterface* child = area->child(i);
        if (child && child->role() == QAccessible::List && !child->state().invisible)
            return child;
    }
    return nullptr;
}

// A null list gives no items, so a caller can pass on what LegendList returned and let the
// comparison of the items fail.
QStringList ItemsOf(QAccessibleInterface* list)
{
    QStringList items;
    for (int i = 0; list && i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        if (item && item->role() == QAccessible::ListItem)
            items << item->text(QAccessible::Name);
    }
    return items;
}

bool ShowAtPercent(Driver& user, int percent)
{
    return user.Menu({QStringLiteral("View"), QStringLiteral("Display Size"), QStringLiteral("%1%").arg(percent)});
}

// Counts exact matches of red, green and blue only, so pixels blended with the background by
// smoothing are left out and the count is lower than the area the stroke covers.
int PixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    return count;
}

// Written as a lesson writes it and read back, the session's kept curves
// are those expected, and a fresh window shown it draws the same picture.
void ShowsAgainFromALesson(Driver& first, const model::Session& session, const std::vector<KeptCurve>& expected)
{
    // Goes through the JSON text and not just the object, so that what is lost in writing or
    // parsing the text shows up as well.
    const QByteArray bytes = QJsonDocument(model::WriteSession(session)).toJson();
    const model::SessionReading reading =
        model::ReadSession(QJsonDocument::fromJson(bytes).object(), [](const QString& key) { return FindTopic(key); });
    // Must come before the session is used, as it is empty when reading failed. A failure here
    // returns from this helper only, not from the test that called it; both callers make it their
    // last step.
    QVERIFY2(reading.session, qPrintable(reading.Message()));
    QCOMPARE(reading.session->kept, expected);
    Driver second;
    second.w().ShowSession(*reading.session);
    QCOMPARE(second.Session().kept, expected);
    // The first window must still show what it showed when the session was taken, or the two
    // pictures would differ for no fault of the lesson.
    QCOMPARE(second.Picture(), first.Picture());
}

} // namespace

// Lets a std::function be a column of test data and be fetched with QFETCH. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(OnCurve)

class KeptCurvesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills a table, and its partner then
    // runs once for each row.
    void keptCurveFollowsTheRange_data();
    void keptCurveFollowsTheRange();
    void keepRefusedWithItsReason_data();
    void keepRefusedWithItsReason();
    void coloursStandOutFromNavy();
    void sessionCarriesThem();
    void clearTakesThemAway();
    void typedFunctionKeptAsItsExpression();
    void typedFunctionInDegreesKeptOverTheSine();
    void legendTakesTheEmptiestCorner_data();
    void legendTakesTheEmptiestCorner();
    void legendGoesIntoPictures();
    void legendClearOfTheLabels_data();
    void legendClearOfTheLabels();
    void axisNumbersNeverMeet_data();
    void axisNumbersNeverMeet();
    void axisNumbersInThePicture_data();
    void axisNumbersInThePicture();
};

// The values in "kept" and "then" differ in each row, so that a kept curve redrawn with the new
// values would fail its onCurve check.
void KeptCurvesTest::keptCurveFollowsTheRange_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<OnCurve>("onCurve");
    QTest::addColumn<double>("reach"); // how far across the kept curve goes at zoom 2
    QTest::newRow("sine") << "Sine" << QStringList{"2"} << QStringList{"4"} << SineOf(2.0) << 359.0;
    QTest::newRow("line") << "LineSYI" << QStringList{"0.5", "-1"} << QStringList{"2", "3"} << LineOf(0.5, -1.0)
                          << 359.0;
    // A circle does not run on with the range: radius 3 ends at 30 plot units at whatever zoom, so
    // its reach is 29 where the other rows ask for 359.
    QTest::newRow("circle, drawn by its own procedure")
        << "Circle" << QStringList{"3", "0", "0"} << QStringList{"5", "1", "1"} << CircleOf(3.0) << 29.0;
    QTest::newRow("typed function, drawn from its expression")
        << "OwnFunction" << QStringList{"2", "1"} << QStringList{"4", "2"} << RadianSineOf(2.0, 1.0) << 359.0;
}

// Keeps a curve, plots another over it and checks both ends of the orange pieces against the kept
// equation at three zooms. The recorded points are in plot units, so one equation serves for them
// all.
void KeptCurvesTest::keptCurveFollowsTheRange()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, then);
    QFETCH(OnCurve, onCurve);
    QFETCH(double, reach);
    Driver user;
    QVERIFY(user.Choose(topic));
    user.TypeAndReplot(kept);
    const QString keptResult = user.Result();
    QVERIFY(Keep(user));
    user.TypeAndReplot(then);
    // Makes sure the second plot took effect. If the result were unchanged, the curve on show
    // would be the kept one and the checks below would prove little.
    QVERIFY(user.Result() != keptResult);
    QCOMPARE(user.Session().kept.size(), std::size_t(1));
    QCOMPARE(user.Session().kept[0].topic, topic);

    for (const double zoom : {1.0, 2.0, 0.5}) {
        QVERIFY(user.ZoomTo(zoom));
        // The plot is read afresh at each zoom, since the drawing for the last zoom no longer
        // counts.
        const std::vector<QLineF> lines = LinesIn(user.plot, kOrange);
        QVERIFY2(!lines.empty(), qPrintable(QStringLiteral("zoom %1").arg(zoom)));
        // The farthest end from the vertical axis, on either side. It catches a curve that
        // satisfies its equation but stops short of the edge.
        double widest = 0.0;
        for (const QLineF& line : lines) {
            QVERIFY2(onCurve(line.p1()) && onCurve(line.p2()),
                     qPrintable(QStringLiteral("(%1, %2) at zoom %3").arg(line.x1()).arg(line.y1()).arg(zoom)));
            widest = std::max({widest, std::abs(line.x1()), std::abs(line.x2())});
        }
        // Drawn for the range on show, not the range it was kept at.
        if (zoom == 2.0)
            QVERIFY2(widest >= reach, qPrintable(QString::number(widest)));
        // The curve on show is still its own, over it.
        QCOMPARE(user.Result().isEmpty(), false);
    }
    // Redrawn at a larger display size from what was drawn.
    QVERIFY(user.ZoomTo(1.0));
    // Counted at zoom 1 and the starting display size, as the base for the count at 200 percent.
    // Lines twice as long but no thicker would only about double it, so more than double is asked
    // for. The resize may need some turns of the event loop, hence the retrying check.
    const int atFull = PixelsOf(user.Picture(), kOrange);
    QVERIFY(atFull > 0);
    QVERIFY(ShowAtPercent(user, 200));
    QTRY_VERIFY(PixelsOf(user.Picture(), kOrange) > 2 * atFull);
}

// Each row ends in a state where keeping is refused, and gives the reason together with the number
// of curves that must still be kept.
void KeptCurvesTest::keepRefusedWithItsReason_data()
{
    QTest::addColumn<QStringList>("steps"); // topics chosen, "keep", or texts typed as "=a,b"
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("kept");
    QTest::newRow("nothing plotted") << QStringList{} << "No function is plotted" << 0;
    QTest::newRow("an example") << QStringList{"Globe"} << "No function is plotted" << 0;
    QTest::newRow("typed function kept already")
        << QStringList{"OwnFunction", "keep"} << "This curve is kept already" << 1;
    QTest::newRow("typed function in units after degrees")
        << QStringList{"Sine", "keep", "OwnFunction"}
        << "The kept curves are in degrees: clear them to keep a curve in units" << 1;
    QTest::newRow("kept already") << QStringList{"Sine", "keep"} << "This curve is kept already" << 1;
    QTest::newRow("units after degrees")
        << QStringList{"Sine", "keep", "Polynomial"} << "The kept curves are in degrees: clear them to keep a curve in units"
        << 1;
    QTest::newRow("degrees after units")
        << QStringList{"Ellipse", "keep", "Tangent"} << "The kept curves are in units: clear them to keep a curve in degrees"
        << 1;
    // The amplitudes skip 5 because Sine starts with it: the first "keep" has already kept that
    // curve, and keeping it again would be refused. The last text, 7, puts a curve on show that is
    // not kept, so the reason is the limit and not a repeat.
    QTest::newRow("six kept") << QStringList{"Sine", "keep", "=1", "keep", "=2", "keep", "=3", "keep", "=4", "keep",
                                             "=6", "keep", "=7"}
                              << "Six curves are kept: clear them to keep another" << 6;
}

void KeptCurvesTest::keepRefusedWithItsReason()
{
    // Plays the steps in order: "keep" must succeed, "=1" replots with the one text 1, and
    // anything else is chosen as a topic. Only the keep that would follow the last step is
    // expected to be refused.
    QFETCH(QStringList, steps);
    QFETCH(QString, reason);
    QFETCH(int, kept);
    Driver user;
    for (const QString& step : steps) {
        if (step == QLatin1String("keep"))
            QVERIFY(Keep(user));
        else if (step.startsWith(QLatin1Char('=')))
            user.TypeAndReplot(step.mid(1).split(QLatin1Char(',')));
        else
            QVERIFY(user.Choose(step));
    }
    ui::MenuEntry* entry = KeepEntry(user);
    QVERIFY(entry);
    QVERIFY(!entry->Action()->isEnabled());
    // The tooltip of the disabled entry is where the user learns why, so its exact wording is
    // tested.
    QCOMPARE(entry->Action()->toolTip(), reason);
    // Its key does nothing either.
    QTest::keyClick(&user.w(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // Shows both that the shortcut added nothing and that the earlier keeps are all still there.
    QCOMPARE(static_cast<int>(user.Session().kept.size()), kept);
}

void KeptCurvesTest::coloursStandOutFromNavy()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    // Amplitudes 1, 2, 3 and so on give a different curve each time, as a repeated one would be
    // refused.
    for (int a = 1; a <= model::kMostKept; ++a) {
        user.TypeAndReplot({QString::number(a)});
        QVERIFY(Keep(user));
    }
    // Puts an amplitude on show that is not among those kept.
    user.TypeAndReplot({QStringLiteral("0.5")});
    const QColor navy = user.PlotArea()->BackColor();
    QCOMPARE(navy, QColor(0, 0, 128));
    // The colours the plot area holds now, but the grid's, the axes' and
    // the curve on show's.
    const std::set<QRgb> others = {QColor(0, 0, 255).rgb(), QColor(127, 127, 127).rgb(), QColor(255, 255, 255).rgb(),
                                   QColor(0, 255, 255).rgb()};
    // Whatever colour is not listed above counts as a kept curve's, so a new colour in the plot
    // area has to be added to that list or the count goes wrong.
    std::set<QRgb> kept;
    for (const auto& line : user.plot.lines)
        if (!others.count(line.colour.rgb()))
            kept.insert(line.colour.rgb());
    QCOMPARE(static_cast<int>(kept.size()), model::kMostKept);
    for (const QRgb colour : kept)
        QVERIFY2(Contrast(QColor(colour), navy) >= 3.0,
                 qPrintable(QStringLiteral("%1: %2").arg(QColor(colour).name()).arg(Contrast(QColor(colour), navy))));
    // Each dashed in its own way: the lengths of the dashes and of the gaps
    // between them along the curve, past the first dash (which starts at
    // the edge), differ.
    std::set<std::vector<int>> patterns;
    // Rebuilds the dashes of each curve from its recorded pieces. A piece that starts where the
    // last one ended lengthens the dash; otherwise the gap is added as a negative number and a new
    // dash begins. Pieces of 4 and 2 that touch, then a gap of 3 and a piece of 6, give 6, -3, 6.
    for (const QRgb colour : kept) {
        std::vector<double> runs;
        QPointF end;
        for (const QLineF& line : LinesIn(user.plot, QColor(colour))) {
            if (!runs.empty() && QLineF(end, line.p1()).length() < 1e-6) {
                runs.back() += line.length();
            } else {
                if (!runs.empty())
                    runs.push_back(-QLineF(end, line.p1()).length());
                runs.push_back(line.length());
            }
            end = line.p2();
        }
        // More than ten runs means that entries 2 to 9 are all there and that none of them is the
        // last dash, which the edge may have cut short.
        QVERIFY(runs.size() > 10);
        std::vector<int> pattern;
        // Entries 2 to 9 are four dashes and four gaps in turn. Rounding to whole plot units hides
        // the small differences that come from measuring along a bent curve.
        for (std::size_t i = 2; i < 10; ++i)
            pattern.push_back(static_cast<int>(std::lround(runs[i])));
        patterns.insert(pattern);
    }
    // Equal patterns fall together in the set, so its size reaches the number of curves only if no
    // two are alike.
    QCOMPARE(static_cast<int>(patterns.size()), model::kMostKept);
}

// Keeps curves of two topics that share axes in degrees, since a curve in units would be refused
// beside them.
void KeptCurvesTest::sessionCarriesThem()
{
    Driver first;
    QVERIFY(first.Choose(QStringLiteral("Sine")));
    first.TypeAndReplot({"2", "1", "0"});
    QVERIFY(Keep(first));
    QVERIFY(first.Choose(QStringLiteral("Cosine")));
    // Only two texts are typed; the third slot stays at 0 and is still expected in the kept curve.
    // The text "3 cm" must survive as typed, not as a bare number.
    first.TypeAndReplot({"3 cm", "2"});
    QVERIFY(Keep(first));
    first.TypeAndReplot({"1", "1"});
    const model::Session session = first.Session();
    // In the order of keeping. The curve replotted last is on show but was not kept, so it is not
    // in the list.
    const std::vector<KeptCurve> expected = {{"Sine", {"2", "1", "0"}}, {"Cosine", {"3 cm", "2", "0"}}};
    QCOMPARE(session.kept, expected);
    ShowsAgainFromALesson(first, session, expected);
}

void KeptCurvesTest::clearTakesThemAway()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    // Taken with the topic's starting values. The amplitude typed later, 5, is the starting one,
    // which is why the two pictures can be equal at the end.
    const QImage before = user.Picture();
    user.TypeAndReplot({"2"});
    QVERIFY(Keep(user));
    user.TypeAndReplot({"5"});
    // The orange lines and the legend must be there before clearing, or the checks that they are
    // gone would pass without proving anything.
    QVERIFY(!LinesIn(user.plot, kOrange).empty());
    QVERIFY(LegendList(user));
    QVERIFY(user.Menu({QStringLiteral("View"), QStringLiteral("Clear Kept Curves")}));
    QVERIFY(user.Session().kept.empty());
    QVERIFY(LinesIn(user.plot, kOrange).empty());
    QVERIFY(!LegendList(user));
    // The picture is the one of the curve alone again.
    QCOMPARE(user.Picture(), before);
}

void KeptCurvesTest::typedFunctionKeptAsItsExpression()
{
    Driver first;
    QVERIFY(first.Choose(QStringLiteral("OwnFunction")));
    // The function is typed before its value, as the value belongs to the letter a in it.
    first.TypeFunction(QStringLiteral("a x^2"));
    first.TypeAndReplot({"0.5"});
    const QString keptResult = first.Result();
    QVERIFY(Keep(first));
    // Another function over it: the kept one is its own text and values.
    first.TypeFunction(QStringLiteral("a x + b"));
    first.TypeAndReplot({"1", "-1"});
    const model::Session session = first.Session();
    // One value only, for the letter a, then the expression, then false for axes in units rather
    // than degrees.
    const std::vector<KeptCurve> expected = {{"OwnFunction", {"0.5"}, "a x^2", false}};
    QCOMPARE(session.kept, expected);
    QVERIFY(!LinesIn(first.plot, kOrange).empty());
    // In units y = 0.5 (x / 10)^2, and ten plot units to a unit leave one division by ten. At x =
    // 20 that is 0.5 x 400 / 10 = 20, so y must be near -20.
    for (const QLineF& line : LinesIn(first.plot, kOrange))
        QVERIFY(std::abs(line.y1() + 0.5 * line.x1() * line.x1() / 10.0) < 0.5);
    // The legend says its equation, as the result row did.
    const QStringList items = ItemsOf(LegendList(first));
    // The curve on show comes first and the kept one second, so items[1] is the kept curve's.
    QCOMPARE(items.size(), 2);
    QVERIFY2(items[1].endsWith(": " + keptResult), qPrintable(items[1]));
    // The table has its column: 0.5 x^2 at x = 2 is 2.
    const table::Table values = table::ValuesOf(session);
    QCOMPARE(values.valueHeaders, (QStringList{"y", "kept 1"}));
    QCOMPARE(values.valueNotes.value(1), keptResult);
    const auto two =
        std::find_if(values.rows.begin(), values.rows.end(), [](const table::Row& r) { return r.x == "2.0"; });
    QVERIFY(two != values.rows.end());
    // The curve on show comes first here too: x - 1 at x = 2 is 1.0, and the kept parabola gives
    // 2.0.
    QCOMPARE(two->values, (QStringList{"1.0", "2.0"}));

    // A lesson keeps it, and shows it again as it was.
    ShowsAgainFromALesson(first, session, expected);
}

void KeptCurvesTest::typedFunctionInDegreesKeptOverTheSine()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("OwnFunction")));
    user.TypeFunction(QStringLiteral("a sin x"));
    user.Degrees(true);
    user.TypeAndReplot({"3"});
    QVERIFY(Keep(user));
    QCOMPARE(user.Session().kept.size(), std::size_t(1));
    // Recorded with the curve itself, as an expression alone does not say whether its x is in
    // degrees.
    QVERIFY(user.Session().kept[0].degrees);
    // The sine has axes in degrees as well: the kept curve is drawn under it.
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    const std::vector<QLineF> lines = LinesIn(user.plot, kOrange);
    QVERIFY(!lines.empty());
    // The sine topic's own equation fits the typed one, because both read x in degrees, two to a
    // plot unit.
    for (const QLineF& line : lines)
        QVERIFY(SineOf(3.0)(line.p1()) && SineOf(3.0)(line.p2()));
    // Over a function in units it waits unseen.
    QVERIFY(user.Choose(QStringLiteral("Polynomial")));
    QVERIFY(LinesIn(user.plot, kOrange).empty());
}

// Each row draws two almost equal lines, so both leave the same corners free.
void KeptCurvesTest::legendTakesTheEmptiestCorner_data()
{
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("corner");
    // Lines through the corners they leave: the legend goes where none is,
    // the top right first.
    QTest::newRow("rising") << QStringList{"1", "0"} << QStringList{"1", "0.5"} << "top left";
    // Falling lines leave the top right and the bottom left free, and the top right wins. The
    // rising ones above leave the top left and the bottom right, and the top left wins.
    QTest::newRow("falling") << QStringList{"-1", "0"} << QStringList{"-1", "0.5"} << "top right";
    // A level line near the top takes both upper corners. Of the two left below, the right one is
    // preferred.
    QTest::newRow("high") << QStringList{"0", "6"} << QStringList{"0", "5.5"} << "bottom right";
}

void KeptCurvesTest::legendTakesTheEmptiestCorner()
{
    QFETCH(QStringList, kept);
    QFETCH(QStringList, shown);
    QFETCH(QString, corner);
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("LineSYI")));
    user.TypeAndReplot(kept);
    const QString keptResult = user.Result();
    QVERIFY(Keep(user));
    user.TypeAndReplot(shown);
    QAccessibleInterface* list = LegendList(user);
    QVERIFY(list);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Legend"));
    const QStringList items = ItemsOf(list);
    QCOMPARE(items, (QStringList{QStringLiteral("Curve on show, cyan, solid: ") + user.Result(),
                                 QStringLiteral("Kept curve 1, orange, dashed: ") + keptResult}));
    const QRect area = QAccessible::queryAccessibleInterface(user.PlotArea())->rect();
    // Accessible rectangles are in screen coordinates, so the area's corner is taken off before
    // the centre is compared with half its width and height.
    const QPoint middle = list->rect().center() - area.topLeft();
    const QString got = QStringLiteral("%1 %2").arg(middle.y() < area.height() / 2 ? "top" : "bottom",
                                                    middle.x() < area.width() / 2 ? "left" : "right");
    QCOMPARE(got, corner);
    // Its rows lie inside it, one under the other.
    for (int i = 0; i < list->childCount(); ++i)
        QVERIFY(list->rect().contains(list->child(i)->rect()));
    // On the screen it is there: its grey frame where the reader says.
    const QImage picture = user.Picture();
    // From screen to client coordinates, in which the picture's pixels are looked up. The point
    // tested is four pixels along the top edge.
    const QPoint frame = list->rect().topLeft() - user.w().Client()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(picture.pixelColor(frame + QPoint(4, 0)), QColor(127, 127, 127));
}

void KeptCurvesTest::legendGoesIntoPictures()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    user.TypeAndReplot({"2"});
    QVERIFY(Keep(user));
    user.TypeAndReplot({"4"});
    const QString svg = QString::fromUtf8(output::PictureBytes(user.w(), output::Format::Svg, {}));
    // The kept equation is nowhere else but in the legend; the one on show
    // is in the equation strip as well.
    QCOMPARE(svg.count(QLatin1String(">y = 2.Sin(x)</text>")), 1);
    QCOMPARE(svg.count(QLatin1String(">y = 4.Sin(x)</text>")), 2);
    QVERIFY(svg.contains(QLatin1String("#e69f00")));
    const QImage png = output::PictureImage(user.w(), {});
    QVERIFY(PixelsOf(png, kOrange) > 0);
    // Stands after the SVG and PNG checks, so that those run even where the tool is not installed.
    if (!HaveTool("pdftotext"))
        QSKIP("pdftotext (poppler-utils) is needed");
    QTemporaryDir folder;
    const QString pdf = folder.filePath("kept.pdf");
    // The result tests false when the file was written, hence the negation.
    QVERIFY(!output::WriteWholeFile(pdf, output::PictureBytes(user.w(), output::Format::Pdf, {})));
    // The dash makes pdftotext write to standard output instead of a file.
    const std::optional<QString> text = RunTool("pdftotext", {pdf, "-"});
    QVERIFY(text);
    QVERIFY(text->contains(QLatin1String("y = 2.Sin(x)")));
    QCOMPARE(text->count(QLatin1String("y = 4.Sin(x)")), 2);
}

void KeptCurvesTest::legendClearOfTheLabels_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("slot"); // the first slot's texts: six kept, the last on show
    QTest::addColumn<bool>("axisNumbers");
    const QStringList amplitudes{"1", "2", "3", "4", "5", "6", "0.5"};
    QTest::newRow("sines") << "Sine" << amplitudes << false;
    QTest::newRow("sines, axis numbers") << "Sine" << amplitudes << true;
    QTest::newRow("slopes") << "LineSYI" << QStringList{"-3", "-2", "-1", "1", "2", "3", "0.2"} << false;
    QTest::newRow("parabolas") << "Parabola" << QStringList{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "1"} << false;
}

void KeptCurvesTest::legendClearOfTheLabels()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, slot);
    QFETCH(bool, axisNumbers);
    Driver user;
    QVERIFY(user.Choose(topic));
    // Seven texts give six kept curves: each one but the last is kept before the next is typed.
    // Only the first slot changes; the others stay as the topic set them.
    for (int i = 0; i < slot.size(); ++i) {
        user.TypeAndReplot({slot[i]});
        if (i + 1 < slot.size())
            QVERIFY(Keep(user));
    }
    QCOMPARE(user.Session().kept.size(), std::size_t(6));
    if (axisNumbers)
        QVERIFY(user.Menu({QStringLiteral("View"), QStringLiteral("Axis Numbers")}));
    for (const int percent : {100, 125, 150, 200, 250, 300}) {
        QVERIFY(ShowAtPercent(user, percent));
        QAccessibleInterface* list = LegendList(user);
        QVERIFY(list);
        // One row for each of the six kept curves and one for the curve on show.
        QCOMPARE(list->childCount(), 7);
        const QRect legend = list->rect();
        // Mapped to the screen, like the legend's accessible rectangle, so that the two can be
        // compared directly.
        const QRect area(user.PlotArea()->mapToGlobal(QPoint(0, 0)), user.PlotArea()->size());
        QVERIFY(area.contains(legend));
        const QString where = QStringLiteral("%1% at (%2, %3) %4 x %5")
                                  .arg(percent)
                                  .arg(legend.x() - area.x())
                                  .arg(legend.y() - area.y())
                                  .arg(legend.width())
                                  .arg(legend.height());
        // Above the axis-end labels at the sides or below them, never
        // across their height; and on none of the other labels.
        for (const ui::Label* label : {user.Label(ShownText::MinusX), user.Label(ShownText::PlusX)}) {
            // QRect's bottom is its last row, top + height - 1, so strict comparison still allows
            // the two to touch. For a label from 100 to 119 the legend may end at 99 or begin at
            // 120.
            const QRect at(label->mapToGlobal(QPoint(0, 0)), label->size());
            QVERIFY2(legend.bottom() < at.top() || legend.top() > at.bottom(), qPrintable(where));
        }
        for (const ui::Label* label : {user.Label(ShownText::PlusY), user.Label(ShownText::MinusY),
                                       user.Label(ShownText::Title), user.Label(ShownText::Scale)}) {
            const QRect at(label->mapToGlobal(QPoint(0, 0)), label->size());
            QVERIFY2(!legend.intersects(at), qPrintable(where + QStringLiteral(" on ") + label->Caption()));
        }
        // Every row's equation is in it whole or elided, inside its frame.
        for (int i = 0; i < list->childCount(); ++i)
            QVERIFY(legend.contains(list->child(i)->rect()));
    }
}

void KeptCurvesTest::axisNumbersNeverMeet_data()
{
    QTest::addColumn<QString>("topic");
    QTest::newRow("units") << "Polynomial";
    QTest::newRow("degrees") << "Sine";
}

// Works out the numbers' places from the window's own scale and size, at each display size and
// zoom, and looks for overlaps in the rectangles rather than in pixels.
void KeptCurvesTest::axisNumbersNeverMeet()
{
    QFETCH(QString, topic);
    Driver user;
    QVERIFY(user.Choose(topic));
    QVERIFY(user.Menu({QStringLiteral("View"), QStringLiteral("Axis Numbers")}));
    for (const int percent : {100, 125, 150, 200, 250, 300}) {
        QVERIFY(ShowAtPercent(user, percent));
        for (const double zoom : model::kZooms) {
            QVERIFY(user.ZoomTo(zoom));
            const ui::Surface& area = *user.PlotArea();
            const ui::DisplayList::Scale scale{area.ScaleLeft(), area.ScaleTop(), area.ScaleWidth(),
                                               area.ScaleHeight()};
            const auto numbers = kept::AxisNumbers(scale, area.DesignSize(), zoom, topic == QLatin1String("Sine"),
                                                   area.DisplayScale());
            const QString where = QStringLiteral("%1% at zoom %2").arg(percent).arg(zoom);
            // Both axes numbered, and never two on one another.
            QVERIFY2(numbers.size() >= 4, qPrintable(where));
            // Nor on the labels at the axes' ends.
            for (const ShownText axisEnd : {ShownText::PlusY, ShownText::MinusX, ShownText::PlusX, ShownText::MinusY}) {
                const ui::Label* end = user.Label(axisEnd);
                // The label's geometry is in pixels at the current display size, while the
                // numbers' places are in design units. Dividing by the scale brings them together:
                // with s = 2, a label at 300 and 40 wide becomes 150 and 20.
                const QRectF g = end->geometry();
                const double s = area.DisplayScale();
                const QRectF label(g.x() / s, g.y() / s, g.width() / s, g.height() / s);
                for (const kept::AxisNumber& n : numbers)
                    QVERIFY2(!n.place.intersects(label),
                             qPrintable(where + QStringLiteral(": ") + n.text + QStringLiteral(" on ") + end->Caption()));
            }
            // Starting j after i tests each pair once and never a number against itself.
            for (std::size_t i = 0; i < numbers.size(); ++i)
                for (std::size_t j = i + 1; j < numbers.size(); ++j)
                    QVERIFY2(!numbers[i].place.intersects(numbers[j].place),
                             qPrintable(where + QStringLiteral(": ") + numbers[i].text + QStringLiteral(" and ") +
                                        numbers[j].text));
        }
    }
}

void KeptCurvesTest::axisNumbersInThePicture_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("number"); // one that must be written at zoom 1
    // The brackets and the closing tag pin down the whole text, so ">2</text>" is not found in a
    // number such as 12.
    QTest::newRow("units") << "Polynomial" << ">2</text>";
    QTest::newRow("degrees") << "Cosine" << ">60\u00B0</text>";
}

void KeptCurvesTest::axisNumbersInThePicture()
{
    QFETCH(QString, topic);
    QFETCH(QString, number);
    Driver user;
    QVERIFY(user.Choose(topic));
    const QByteArray before = output::PictureBytes(user.w(), output::Format::Svg, {});
    // The number must be absent at first, or finding it later would not show that the menu entry
    // had put it there.
    QVERIFY(!QString::fromUtf8(before).contains(number));
    QVERIFY(user.Menu({QStringLiteral("View"), QStringLiteral("Axis Numbers")}));
    const QString svg = QString::fromUtf8(output::PictureBytes(user.w(), output::Format::Svg, {}));
    QVERIFY(svg.contains(number));
    const ui::Surface& area = *user.PlotArea();
    const ui::DisplayList::Scale scale{area.ScaleLeft(), area.ScaleTop(), area.ScaleWidth(), area.ScaleHeight()};
    // The numbers are worked out again here at zoom 1 and display scale 1, and each of them must
    // be in the SVG, not just the one named in the row.
    for (const kept::AxisNumber& n :
         kept::AxisNumbers(scale, area.DesignSize(), 1.0, topic == QLatin1String("Cosine"), 1.0))
        QVERIFY2(svg.contains(QStringLiteral(">%1</text>").arg(n.text)), qPrintable(n.text));
    // Off again, the picture is as before.
    QVERIFY(user.Menu({QStringLiteral("View"), QStringLiteral("Axis Numbers")}));
    // The same menu entry switches the numbers on and off. Comparing the bytes also requires that
    // the export writes the same picture the same way each time.
    QCOMPARE(output::PictureBytes(user.w(), output::Format::Svg, {}), before);
}

// Supplies main with an application object for widgets. As the class with Q_OBJECT is declared in
// a .cpp, its moc output has to be included after it.
QTEST_MAIN(KeptCurvesTest)
#include "test_kept_curves.moc"
